// The start of the program (the main window's load handler) and its end (the unload handler).
#include "connection/program_start.h"

#include "client/client.h"
#include "connection/command_line.h"
#include "connection/lobby_window.h"
#include "connection/frame_rings.h"
#include "connection/scheduler.h"
#include "connection/socks5_proxy.h"
#include "platform/program_env.h"
#include "results/sound_player.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"
#include "window/table_layout.h"

namespace yx {

namespace {

// Overwrites the characters before letting the buffer go, since clear alone would leave them in
// freed memory. This reaches only the string's own buffer: a QString still sharing its data would
// detach first and the other copy keep the text.
void wipe(QString& secret) {
    secret.fill(QChar(u'\0'));
    secret.clear();
}

// The result travels through the captured variable and stays 0 when LobbyWindowProc does not
// finish. The link is opened under the caption the window has at this moment, so a robot launch
// must have set its caption before.
void listenToLobby(Client& c) {
    c.os.lobby->listen(c.form().window.caption(), [&c](const platform::WindowMessage& m) -> std::uint32_t {
        std::uint32_t result = 0;
        RunGuarded(c, [&] { result = LobbyWindowProc(c, m.message, m.wParam, m.lParam); });
        return result;
    });
}

}  // namespace

void AttachConnectionEvents(Client& c) {
    platform::Socket& sock = *c.os.socket;
    sock.onDataArrival = [&c](qint64) { RunGuarded(c, [&c] { Winsock1_DataArrival(c); }); };
    sock.onClose = [&c] { RunGuarded(c, [&c] { Winsock1_Close(c); }); };
    // A failed or broken connection: the link check and the login block's wait look at the state.
    sock.onError = [&c](const QString&) { RunGuarded(c, [&c] { WakeScheduler(c); }); };
    // A sleeping scheduler has its timer off and would not notice the new state by itself; when it
    // is awake this call changes nothing.
    sock.onConnected = [&c] { RunGuarded(c, [&c] { WakeScheduler(c); }); };
    c.form().window.onClose = [&c] { RunGuarded(c, [&c] { Form_Unload(c); }); };
    // The timers are made here so that they exist, disabled, from the start.
    EnableTimerBong(c, false);
    EnableTimerKeepAlive(c, false);
}

void Form_Load(Client& c, const QString& commandLine) {
    ConnectionState& s = c.conn;
    SharedFlags& g = c.flags;
    MainForm& f = c.form();
    AttachConnectionEvents(c);
    try {
        // A second copy is refused.
        s.Instance = std::make_unique<platform::SingleInstance>(c.os.programFolder, c.os.userFolder);
        if (!s.Instance->acquire()) {
            ShowMessageBox(c, QStringLiteral("云岫麻将游戏已经运行！"), QStringLiteral("警告"));
            RestoreLobbyAndEnd(c, EndCause::AlreadyRunning);
        }

        s.FirstStart = true;
        g.RobotMode = false;
        g.TurnSecs = 8;
        s.LoginTurnSecs = 8;
        c.win.CaptionNormal = true;

        SizeMainWindow(c);

        // StopBlock clears a block's flag but not its tick count, so the link check's count is
        // zeroed separately. The bubble block has no flag here: BubbleShown takes that role.
        for (int k : {BlockSend, BlockReceive, BlockLogin, BlockBlink, BlockLinkCheck, BlockAnswerCountdown,
                      BlockReadyCountdown})
            StopBlock(c, k);
        s.TickCount[BlockLinkCheck] = 0;
        s.BubbleShown = false;
        g.LoginPending = false;

        StartUpSound(c);

        s.TableCleared = false;
        s.IdleTicks = 0;
        s.ChatFlash = 0;
        s.OthersSeated = 0;
        s.HandStarted = 0;
        LoadPictureTables(c);
        s.RobotLaunch = false;
        InitTableLayout(c);
        s.HandNo = 0;
        s.ResultPending = false;
        // -1 stands for no image; blinkBlock tests for it before indexing MJ_Image.
        g.LastDiscardImage = -1;
        s.BlinkPrevImage = -1;

        QString verification;
        // Declared after the string, so destroyed before it: the text is wiped on every way out of
        // the block, also when a step below throws. A second wipe of the emptied string does no
        // harm.
        struct Forget {
            QString& text;
            ~Forget() { wipe(text); }
        } forget{verification};
        ReadCommandLine(c, commandLine, verification);

        f.Sysmsg[0].clear();
        f.Sysmsg[0].addItem(QStringLiteral("正在连接服务器..."));
        EnableTimerBong(c, false);
        // LinkBack asks for this flag as well as a connected socket, and a direct connection has
        // no tunnel to open.
        s.TunnelOpen = true;

        FillLoginFrame(c, verification);
        wipe(verification);  // the login frame is the only copy from here on

        if (s.ConnectMode == 0) {
            StartDirectConnection(c);
        } else if (s.ConnectMode == 5) {
            StopBlock(c, BlockLogin);
            ConnectViaProxy(c);
        }

        ShowMainWindow(c);

        if (s.RobotLaunch) {
            f.window.setCaption(s.WindowCaption);
            // Replaces the 8 set above. The answer countdown runs every 20 ticks of 50 ms, so from
            // 1 it reaches 0 after a second and AutoPlaySmart plays on the following run.
            g.TurnSecs = 1;
            g.RobotMode = true;
        } else {
            s.LobbyTitle = QStringLiteral("闻洛山庄");
        }

        InitTableLayout2(c);

        c.table.Seats[0].SeatBit = 0;
        s.Reconnected = false;
        s.GameClosed = false;

        // Last: from now on the lobby's messages are answered.
        listenToLobby(c);
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::StartUpError, e.what());
    }
}

void Form_Unload(Client& c) {
    // Comes first so that no lobby message is handled while the sound and the program are shutting
    // down.
    c.os.lobby->stopListening();
    if (c.flags.SoundOn) StopSound(c);
    EndProgram(c, EndCause::Unloaded);
}

}  // namespace yx
