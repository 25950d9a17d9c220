// The 50 ms scheduler TimerBong with its blocks, and the keep-alive timer.
#include "connection/scheduler.h"

#include "client/client.h"
#include "connection/connection_attempt.h"
#include "connection/dispatcher.h"
#include "connection/frame_rings.h"
#include "connection/leaving.h"
#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "connection/ready_message.h"
#include "connection/reconnect_window.h"
#include "platform/clock.h"
#include "results/result_window.h"
#include "results/sound_player.h"
#include "table/auto_play.h"
#include "table/game_reset.h"
#include "window/hot_keys.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

constexpr int kTickMs = 50;
constexpr int kKeepAliveMs = 5000;
constexpr long kWatchdogTicks = 5000;

platform::Timer& timerBong(Client& c) {
    ConnectionState& s = c.conn;
    if (!s.TimerBong) {
        s.TimerBong = c.os.clock->createTimer();
        s.TimerBong->setInterval(kTickMs);
        s.TimerBong->onTimer = [&c] {
            if (c.ended()) return;
            RunGuarded(c, [&c] { TimerBong_Timer(c); });
        };
        s.WakeScheduler = [&c] {
            ConnectionState& st = c.conn;
            if (!st.SchedulerAsleep) return;
            st.SchedulerAsleep = false;
            if (st.TimerBongOn && st.TimerBong) st.TimerBong->setEnabled(true);
        };
    }
    return *s.TimerBong;
}

platform::Timer& timerKeepAlive(Client& c) {
    if (!c.conn.TimerKeepAlive) {
        c.conn.TimerKeepAlive = c.os.clock->createTimer();
        c.conn.TimerKeepAlive->setInterval(kKeepAliveMs);
        c.conn.TimerKeepAlive->onTimer = [&c] {
            if (c.ended()) return;
            RunGuarded(c, [&c] { TimerKeepAlive_Timer(c); });
        };
    }
    return *c.conn.TimerKeepAlive;
}

bool socketConnected(const Client& c) { return c.os.socket->state() == platform::kSocketConnected; }

// Block 0: one queued frame goes to the server once this connection's login is out.
void sendBlock(Client& c) {
    ConnectionState& s = c.conn;
    if (SendRingWaiting(c) < kFrameSize) {
        StopBlock(c, BlockSend);
        return;
    }
    if (!LinkReady(c)) return;
    QByteArray bytes(kFrameSize, '\0');
    for (int i = 0; i < kFrameSize; ++i) {
        bytes[i] = static_cast<char>(s.SendRing[s.SendReadPos]);
        s.SendReadPos = (s.SendReadPos + 1) % kRingSize;
    }
    c.os.socket->send(bytes);
}

// Block 1: the silent-hand watchdog, then one received frame.
void receiveBlock(Client& c) {
    ConnectionState& s = c.conn;
    if (c.flags.HandRunning) {
        s.IdleTicks += 1;
        if (s.IdleTicks >= kWatchdogTicks) {
            s.LobbyWnd = FindLobbyWindow(c);
            if (!s.LobbyWnd) EndProgram(c, EndCause::LobbyGone);
            MainForm& f = c.form();
            f.Sysmsg[0].clear();
            f.Sysmsg[0].addItem(QStringLiteral("已经与服务器断开连接，请重新入座！"));
            f.window.minimize();
            RestoreLobbyWindow(c);
            s.TableCleared = false;
            LeaveTable(c);
            ResetGameState(c);
            ResetTableView(c);
            s.IdleTicks = 0;
        }
    }
    if (ReceiveRingWaiting(c) >= kFrameSize) {
        ReadServerMessage(c);
        if (c.flags.HandRunning) s.IdleTicks = 0;
        DispatchServerMessage(c, s.RecvHeader);
    }
    s.TickCount[BlockReceive] = ReceiveRingWaiting(c) >= kFrameSize ? 1 : 0;
}

// Block 2: tell the lobby, wait for the connection, send the login frame, start the link check.
void loginBlock(Client& c) {
    ConnectionState& s = c.conn;
    const unsigned long long attempt = s.ConnectAttempt;
    PostToLobby(c, 0x16);
    switch (WaitForConnection(c, attempt)) {
        case ConnectWait::Superseded:
            return;
        case ConnectWait::Failed:
            StopBlock(c, BlockLogin);
            s.TickCount[BlockLogin] = 0;
            // During a hand or a reconnection the reconnect window's timers try again; otherwise the
            // client leaves.
            if (!c.flags.HandRunning && !ReconnectWindowLoaded(c)) LeaveAfterLostLink(c);
            return;
        case ConnectWait::Connected:
            break;
    }
    c.flags.LoginPending = true;
    WriteLoginFrame(c);
    ArmBlock(c, BlockLinkCheck);
    StopBlock(c, BlockLogin);
    s.TickCount[BlockLogin] = 0;
}

// Block 3: the last filed discard blinks, and the chat-log button flashes.
void blinkBlock(Client& c) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    const int last = c.flags.LastDiscardImage;
    if (s.BlinkCount > 0) {
        s.BlinkCount -= 1;
        if (s.BlinkPrevImage != -1 && s.BlinkPrevImage != last) f.MJ_Image[s.BlinkPrevImage].setVisible(true);
        if (last != -1) f.MJ_Image[last].setVisible(!f.MJ_Image[last].visible());
        s.BlinkPrevImage = last;
    } else if (last != -1) {
        f.MJ_Image[last].setVisible(true);
    }
    if (s.ChatFlash < 1) {
        LoadTablePicture(c, f.AnNiu[1], c.win.PicButton[2]);
    } else {
        const int before = s.ChatFlash;
        s.ChatFlash -= 1;
        LoadTablePicture(c, f.AnNiu[1], c.win.PicButton[before % 2 == 1 ? 3 : 2]);
    }
}

void showCountdown(Client& c) {
    platform::Label& n = *c.form().Number;
    n.setCaption(QString::number(c.flags.Countdown));
    n.setForeColor(c.flags.Countdown < 6 ? platform::Rgb{255, 0, 0} : platform::Rgb{0, 255, 0});
}

// Block 6: the answer countdown; at zero the turn is played automatically.
void answerCountdownBlock(Client& c) {
    SharedFlags& g = c.flags;
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    if (g.Countdown > 0) {
        g.Countdown -= 1;
        showCountdown(c);
        if (g.Countdown < 6 && g.SoundOn) {
            PlaySoundFile(c, c.results.SoundFile[6], 0, 0);
            SetSoundVolume(c, 3000);
        }
        return;
    }
    if (g.ActionState >= 2) return;
    g.ActionState = 3;
    if (!c.win.AwayMode) s.TimeoutStreak += 1;
    if (!c.win.AwayMode && s.AutoAfter > 0 && s.TimeoutStreak >= s.AutoAfter) Pic1_KeyDown(c, kKeyF1, 0);
    f.Time_Img->setVisible(false);
    f.Number->setVisible(false);
    g.Countdown = g.TurnSecs;
    StopBlock(c, BlockAnswerCountdown);
    if (g.RobotMode)
        AutoPlaySmart(c);
    else
        AutoPlaySimple(c);
}

// Block 7: the ready countdown; at zero it does what the start button does: the result board goes
// (it would cover the coming hand), the table is cleared and the ready frame queued.
void readyCountdownBlock(Client& c) {
    SharedFlags& g = c.flags;
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    if (g.Countdown > 0) {
        g.Countdown -= 1;
        showCountdown(c);
        return;
    }
    f.Number->setVisible(false);
    f.Time_Img->setVisible(false);
    if (platform::Form& board = Score(c).window; board.isVisible()) board.hide();
    if (!s.TableCleared) {
        LoadTablePicture(c, f.AnNiu[2], c.win.PicButton[6]);
        c.win.ButtonOff[2] = true;
        ClearTableForComingHand(c);
    }
    QueueReadyMessage(c);
    StopBlock(c, BlockReadyCountdown);
}

// Block 5: the link check.
void linkCheckBlock(Client& c) {
    if (socketConnected(c)) return;
    ConnectionState& s = c.conn;
    s.LobbyWnd = FindLobbyWindow(c);
    if (!s.LobbyWnd) EndProgram(c, EndCause::LobbyGone);
    if (c.flags.HandRunning) {
        c.flags.LoginOk = false;
        StopBlock(c, BlockLinkCheck);
        s.TickCount[BlockLinkCheck] = 0;
        StartReconnection(c);
        return;
    }
    LeaveAfterLostLink(c);
}

// Block 9: the announcement bubble is hidden.
void bubbleBlock(Client& c) {
    MainForm& f = c.form();
    f.Speak[c.conn.BubbleSeat].setVisible(false);
    f.tsSpeak[c.conn.BubbleSeat].setVisible(false);
    f.Words->setVisible(false);
}

struct Block {
    int number;
    int period;
    void (*run)(Client&);
};

// In the order in which a tick runs them.
constexpr Block kBlocks[] = {
    {BlockSend, 1, sendBlock},
    {BlockReceive, 2, receiveBlock},
    {BlockLogin, 4, loginBlock},
    {BlockBlink, 8, blinkBlock},
    {BlockAnswerCountdown, 20, answerCountdownBlock},
    {BlockReadyCountdown, 20, readyCountdownBlock},
    {BlockLinkCheck, 1, linkCheckBlock},
    {BlockBubble, 40, bubbleBlock},
};

// No block would do anything on the next ticks: nothing to send or receive, no watchdog, no login,
// blink, countdown or bubble, and the link (if checked) still up. The scheduler then sleeps until a
// block is armed, bytes arrive or the socket reports a change; skipping ticks that would change
// nothing keeps an idle table from waking the processor twenty times a second.
bool schedulerIdle(Client& c) {
    const ConnectionState& s = c.conn;
    if (SendRingWaiting(c) >= kFrameSize) return false;
    if (s.TickFlag[BlockReceive] && (ReceiveRingWaiting(c) >= kFrameSize || c.flags.HandRunning)) return false;
    for (int k : {BlockLogin, BlockBlink, BlockAnswerCountdown, BlockReadyCountdown})
        if (s.TickFlag[k]) return false;
    if (s.TickFlag[BlockLinkCheck] && !socketConnected(c)) return false;
    if (s.BubbleShown) {
        const MainForm& f = c.form();
        const int b = s.BubbleSeat;
        if (!f.Speak.contains(b) || !f.tsSpeak.contains(b)) return false;
        if (f.Speak[b].visible() || f.tsSpeak[b].visible() || f.Words->visible()) return false;
    }
    return true;
}

bool blockEnabled(const Client& c, int k) {
    if (k == BlockBubble) return c.conn.BubbleShown;
    if (k == BlockAnswerCountdown) return c.conn.TickFlag[k] && c.flags.LoginOk;
    return c.conn.TickFlag[k];
}

}  // namespace

void ArmBlock(Client& c, int k) {
    if (k == BlockBubble)
        c.conn.BubbleShown = true;
    else
        c.conn.TickFlag[k] = true;
    c.conn.TickCount[k] = 0;
}

void StopBlock(Client& c, int k) {
    if (k == BlockBubble)
        c.conn.BubbleShown = false;
    else
        c.conn.TickFlag[k] = false;
}

void EnableTimerBong(Client& c, bool on) {
    platform::Timer& t = timerBong(c);
    c.conn.TimerBongOn = on;
    c.conn.SchedulerAsleep = false;
    t.setEnabled(on);
}

bool TimerBongEnabled(const Client& c) { return c.conn.TimerBongOn; }
void EnableTimerKeepAlive(Client& c, bool on) { timerKeepAlive(c).setEnabled(on); }

void TimerBong_Timer(Client& c) {
    ConnectionState& s = c.conn;
    // Ticks never nest: a tick that a wait inside a running tick would start does nothing.
    if (s.InTick) return;
    struct TickGuard {
        bool& flag;
        ~TickGuard() { flag = false; }
    } guard{s.InTick};
    s.InTick = true;

    EnableTimerBong(c, false);
    for (const Block& b : kBlocks) s.TickCount[b.number] += 1;
    for (const Block& b : kBlocks) {
        if (s.TickCount[b.number] >= b.period && blockEnabled(c, b.number)) {
            s.TickCount[b.number] = 0;
            b.run(c);
            if (c.ended()) return;
        }
        if (s.TickCount[b.number] >= b.period) s.TickCount[b.number] = 0;
    }
    EnableTimerBong(c, true);
    if (schedulerIdle(c)) {
        s.SchedulerAsleep = true;
        s.TimerBong->setEnabled(false);
    }
}

void WakeScheduler(Client& c) {
    timerBong(c);
    c.conn.WakeScheduler();
}

void TimerKeepAlive_Timer(Client& c) {
    MessageHeader keepAlive;
    keepAlive.MsgType = MsgKeepAlive;
    keepAlive.Seat = static_cast<std::uint8_t>(c.table.Seats[0].SeatBit);
    QueueMessage(c, keepAlive);
}

void LeaveAfterLostLink(Client& c) {
    ConnectionState& s = c.conn;
    s.LobbyWnd = FindLobbyWindow(c);
    if (!s.LobbyWnd) EndProgram(c, EndCause::LobbyGone);
    c.form().window.minimize();
    RestoreLobbyWindow(c);
    s.TableCleared = false;
    LeaveTable(c);
    ResetGameState(c);
    ResetTableView(c);
}

}  // namespace yx
