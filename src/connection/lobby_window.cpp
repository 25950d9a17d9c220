// The lobby window link: finding the lobby window, restoring, minimising and posting to it, and the
// window procedure that answers the lobby's messages.
#include "connection/lobby_window.h"

#include "client/client.h"
#include "connection/connection_attempt.h"
#include "connection/leaving.h"
#include "connection/message_types.h"
#include "connection/reconnect_window.h"
#include "connection/scheduler.h"
#include "connection/socks5_proxy.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

constexpr std::uint32_t kStatusQuery = 0x465;
constexpr std::uint32_t kLeaveRequest = 0x303;
constexpr std::uint32_t kForcedLeave = 0x400;
constexpr std::uint32_t kLogInAgain = 0x16;
constexpr std::uint32_t kHandRunningAnswer = 0x465;
constexpr std::uint32_t kLoginPendingAnswer = 0x466;
constexpr std::uint32_t kLeftAnswer = 0x400;

// A robot launched without a lobby title (or with the client's own caption as that title) has no lobby
// to talk to: its messages would come back to the client itself, which would then leave, log in again
// and answer itself without end. Such a lobby counts as present and hears nothing.
bool NoLobbyToTalkTo(Client& c) {
    return c.conn.LobbyTitle.isEmpty() || c.conn.LobbyTitle == c.form().window.caption();
}

void sendSysCommand(Client& c, std::uint32_t command) {
    if (!FindLobbyWindow(c)) EndProgram(c, EndCause::LobbyGone);
    if (NoLobbyToTalkTo(c)) return;
    c.os.lobby->send(c.conn.LobbyTitle, platform::kWmSysCommand, command, 0);
}

// Tells the server (when it can be told) and leaves the table.
void leaveWithFrame(Client& c) {
    if (MayTellServerOfLeave(c)) {
        StopBlock(c, BlockLinkCheck);
        c.conn.TickCount[BlockLinkCheck] = 0;
        SendQuitTable(c);
    }
    LeaveTable(c);
}

void logInAgain(Client& c) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    s.TunnelOpen = true;
    c.flags.LoginPending = true;
    // A reconnection that stopped when its hand ended gives way to the new login.
    UnloadReconnectWindow(c);
    // Leaving emptied every seat's name; the new seat list is matched against the local account.
    if (c.table.Seats[0].Name.isEmpty()) c.table.Seats[0].Name = s.AccountName;
    if (s.ConnectMode == 0 || s.ConnectMode == 5) {
        // A fresh login: type 18 and no token of an earlier connection.
        s.LoginFrame[3] = MsgLogin;
        SetFrameToken(s.LoginFrame, 0, 0);
        s.LinkToken.fill(0);
    }
    if (s.ConnectMode == 0) {
        StartDirectConnection(c);
    } else if (s.ConnectMode == 5) {
        StopBlock(c, BlockLogin);
        ConnectViaProxy(c);
    }
    c.win.ButtonOff[2] = false;
    LoadTablePicture(c, f.AnNiu[2], c.win.PicButton[4]);
    f.Time_Img->setVisible(false);
    f.Number->setVisible(false);
}

}  // namespace

void RestoreLobbyWindow(Client& c) { sendSysCommand(c, platform::kScRestore); }

void MinimizeLobbyWindow(Client& c) { sendSysCommand(c, platform::kScMinimize); }

void PostToLobby(Client& c, std::uint32_t msg) {
    if (NoLobbyToTalkTo(c)) return;
    c.os.lobby->post(c.conn.LobbyTitle, msg);
}

bool FindLobbyWindow(Client& c) { return NoLobbyToTalkTo(c) || c.os.lobby->find(c.conn.LobbyTitle); }

void StartDirectConnection(Client& c) {
    platform::Socket& sock = *c.os.socket;
    sock.remoteHost = c.conn.ServerHost.Addr;
    sock.remotePort = c.conn.ServerHost.Port;
    if (sock.state() != platform::kSocketClosed) sock.close();
    BeginConnectionAttempt(c);
    sock.connectToHost();
    EnableTimerBong(c, true);
    ArmBlock(c, BlockLogin);
}

std::uint32_t LobbyWindowProc(Client& c, std::uint32_t msg, std::uint32_t, std::uint32_t) {
    switch (msg) {
        case kStatusQuery:
            if (!FindLobbyWindow(c)) return 0;
            PostToLobby(c, c.flags.HandRunning ? kHandRunningAnswer : kLeftAnswer);
            return 0;
        case kLeaveRequest:
            if (!FindLobbyWindow(c)) return 0;
            if (c.flags.LoginPending) {
                PostToLobby(c, kLoginPendingAnswer);
                return 0;
            }
            if (c.flags.HandRunning) {
                PostToLobby(c, kHandRunningAnswer);
                return 0;
            }
            leaveWithFrame(c);
            ResetTableView(c);
            PostToLobby(c, kLeftAnswer);
            return 0;
        case kForcedLeave:
            leaveWithFrame(c);
            PostToLobby(c, kLeftAnswer);
            return 0;
        case kLogInAgain:
            logInAgain(c);
            return 0;
        default:
            return 0;
    }
}

}  // namespace yx
