// Leaving the table: the leave frame and the clearing of the table and the link.
#include "connection/leaving.h"

#include "client/client.h"
#include "connection/connection_attempt.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection/reconnect_window.h"
#include "connection/scheduler.h"
#include "connection/seat_list.h"
#include "platform/clock.h"
#include "results/chat_log.h"
#include "results/hand_record.h"
#include "results/side_windows.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"

namespace yx {

namespace {

constexpr double kCloseWaitStep = 0.01;
// Together with the step above this bounds the wait for the socket to close: 100 steps of 0.01 s,
// about one second.
constexpr int kCloseWaitSteps = 100;

void stopAllBlocks(Client& c) {
    for (int k : {BlockSend, BlockReceive, BlockLogin, BlockBlink, BlockLinkCheck, BlockAnswerCountdown,
                  BlockReadyCountdown})
        StopBlock(c, k);
    c.conn.TickCount[BlockLinkCheck] = 0;
    StopBlock(c, BlockBubble);
}

}  // namespace

// Byte 3 is the low byte of the big-endian type and byte 6 the seat. The seat bit is read from the
// table, so the frame must be built before LeaveTable sets it to 0.
MessageFrame LeaveFrame(const Client& c) {
    MessageFrame f;
    f[3] = MsgSeatStatus;
    f[6] = static_cast<std::uint8_t>(c.table.Seats[0].SeatBit);
    return f;
}

bool MayTellServerOfLeave(const Client& c) { return LinkReady(c); }

void SendQuitTable(Client& c) {
    c.os.socket->send(FrameBytes(LeaveFrame(c)));
    stopAllBlocks(c);
    EnableTimerBong(c, false);
    EnableTimerKeepAlive(c, false);
    WaitSeconds(c, c.conn.Reconnected ? 0.8 : 0.4);
}

void LeaveTable(Client& c) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    c.advanceEpoch();
    CancelConnectionAttempt(c);
    UnloadReconnectWindow(c);

    c.flags.HandRunning = false;
    c.win.ButtonOff[2] = true;
    // SendQuitTable has already stopped these when it ran, but callers skip it when the server
    // can't be told, so the stops are repeated here.
    stopAllBlocks(c);
    EnableTimerBong(c, false);
    EnableTimerKeepAlive(c, false);
    f.Sysmsg[0].clear();
    f.Sysmsg[1].clear();

    c.os.socket->close();
    // A forced leave from the lobby gets here even during a login; left set, this flag would make
    // LobbyWindowProc turn down later leave requests as still logging in.
    c.flags.LoginPending = false;
    // Ends as soon as the socket is no longer connected; if it still is after the last step, the
    // clearing goes on regardless.
    for (int i = 0; i < kCloseWaitSteps && c.os.socket->state() == platform::kSocketConnected; ++i)
        WaitSeconds(c, kCloseWaitStep);

    for (int i = 0; i < 4; ++i) {
        if (f.Tou.contains(i)) f.Tou[i].clearPicture();
        if (f.Nid.contains(i)) f.Nid[i].setCaption(QString());
        if (f.Cash.contains(i)) f.Cash[i].setCaption(QString());
        if (f.Level.contains(i)) f.Level[i].setCaption(QString());
        // logInAgain relies on the empty name: only then does it put the local account name back
        // at seat 0.
        c.table.Seats[i].Name.clear();
        c.table.Seats[i].SeatBit = 0;
        // Cleared field by field: Account, Title, PlayerId and the voice fields keep their values
        // here.
        PlayerInfo& p = s.Players[i];
        p.Nickname.clear();
        p.Avatar.clear();
        p.Place.clear();
        p.LevelText.clear();
        p.Gender = 0;
        p.Points = p.Credit = p.Coins = 0;
        p.Logins = p.Drops = p.Wins = p.Losses = 0;
        if (f.imgTing.contains(i)) f.imgTing[i].setVisible(false);
    }
    ClearSideBoards(c);
    Talk(c).Text1->clear();
    for (int i = 0; i < f.OK.count(); ++i) f.OK[i].setVisible(false);
    for (int i = 0; i < f.Speak.count(); ++i) f.Speak[i].setVisible(false);
    f.Words->setVisible(false);

    EmptyRings(c);
    s.OthersSeated = 0;
    c.flags.HandRunning = false;
    // A new seat list is read afresh when the lobby seats the client again.
    for (QString& name : s.SeatNames) name.clear();
    s.SeriesCount = 0;

    f.WL_Image->setVisible(false);
    s.TimeoutStreak = 0;
    // HandleLoginReply sets this and HandNo to the same starting values.
    s.FirstStart = true;
    DeleteHandRecord(c);
    s.TableCleared = false;
    s.HandNo = 0;
    f.window.minimize();
}

}  // namespace yx
