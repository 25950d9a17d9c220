// The reconnect window frmReconnect: loaded, never shown, it drives the automatic reconnection after a
// link lost during a hand with its two timers.
#include "connection/reconnect_window.h"

#include "client/client.h"
#include "connection/connection_attempt.h"
#include "connection/leaving.h"
#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection/socks5_proxy.h"
#include "platform/message_boxes.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

// Positions and sizes below are written in pixels and multiplied by this to give twips.
constexpr double kTw = platform::kTwipsPerPixel;
constexpr int kMaxTries = 16;

// The window is made on first use and then kept for the client's lifetime; frmReconnect_Form_Load
// resets its state for each reconnection.
ReconnectWindow& Window(Client& c) {
    if (!c.conn.frmReconnect) c.conn.frmReconnect = std::make_unique<ReconnectWindow>(c);
    return *c.conn.frmReconnect;
}

void ShowWait(ReconnectWindow& w) { w.lbTime->setCaption(QString::number(w.ReconnectWait) + QStringLiteral(" 秒后自动重连")); }

// The countdown is over (or the player asked for it): the attempts begin.
void BeginAttempts(ReconnectWindow& w) {
    w.TimerReconnect->setEnabled(false);
    w.ReconnectWait = 1;
    ShowWait(w);
    // The first attempt comes with this timer's first tick, 3 seconds from here, not at once.
    w.TimerCount->setEnabled(true);
    w.window.hide();
}

// The link is back: the socket is connected and, through a proxy, the tunnel is open.
bool LinkBack(const Client& c) {
    // Through a proxy the socket counts as connected once the proxy itself is reached, so its
    // state alone would end the reconnection too early.
    return c.os.socket->state() == platform::kSocketConnected && c.conn.TunnelOpen;
}

// The timer is handed over disabled, so no handler can run while the window is still being
// constructed.
std::unique_ptr<platform::Timer> NewTimer(Client& c, int ms, void (*handler)(Client&)) {
    std::unique_ptr<platform::Timer> t = c.os.clock->createTimer();
    t->setInterval(ms);
    t->setEnabled(false);
    t->onTimer = Guarded(c, std::function<void()>([&c, handler] { handler(c); }));
    return t;
}

}  // namespace

ReconnectWindow::ReconnectWindow(Client& c) {
    window.setOwner(&c.form().window);
    window.setCaption(QStringLiteral("重连"));
    window.setBackColor(platform::Rgb{236, 233, 216});
    window.placeTwips(0, 0, 260 * kTw, 140 * kTw);
    lbReconnect = &window.addLabel();
    lbTime = &window.addLabel();
    for (platform::Label* l : {lbReconnect, lbTime}) {
        l->setTransparent(true);
        l->setFont(platform::Font{QStringLiteral("宋体"), 10.5, false});
        l->setAlignment(platform::Alignment::Center);
    }
    lbReconnect->setCaption(QStringLiteral("网络断开，需要重连吗？"));
    lbReconnect->move(20 * kTw, 20 * kTw, 220 * kTw, 20 * kTw);
    lbTime->setCaption(QStringLiteral("30 秒后自动重连"));
    lbTime->move(20 * kTw, 50 * kTw, 220 * kTw, 20 * kTw);
    pbReconnect = &window.addImage();
    pbCancel = &window.addImage();
    pbReconnect->move(50 * kTw, 92 * kTw, 65 * kTw, 30 * kTw);
    pbCancel->move(145 * kTw, 92 * kTw, 65 * kTw, 30 * kTw);
    pbReconnect->onClick = [&c] { RunGuarded(c, [&c] { frmReconnect_pbReconnect_Click(c); }); };
    pbCancel->onClick = [&c] { RunGuarded(c, [&c] { frmReconnect_pbCancel_Click(c); }); };
    TimerReconnect = NewTimer(c, 1000, frmReconnect_TimerReconnect_Timer);
    TimerCount = NewTimer(c, 3000, frmReconnect_TimerCount_Timer);
}

// Once the attempts have stopped because the hand ended, both timers are off, so a later lost link
// passes this check and starts again with a count of 0.
void StartReconnection(Client& c) {
    if (Reconnecting(c)) return;
    Window(c);
    frmReconnect_Form_Load(c);
}

bool Reconnecting(const Client& c) {
    const ReconnectWindow* w = c.conn.frmReconnect.get();
    // loaded alone is not enough, as the window stays loaded with both timers off when a hand ends
    // during the attempts.
    return w && w->loaded && (w->TimerReconnect->enabled() || w->TimerCount->enabled());
}

bool ReconnectWindowLoaded(const Client& c) { return c.conn.frmReconnect && c.conn.frmReconnect->loaded; }

// Hides and stops the window but keeps the object: TimerCount's own handler calls this, and
// destroying the window there would destroy the timer whose callback is still running.
void UnloadReconnectWindow(Client& c) {
    ReconnectWindow* w = c.conn.frmReconnect.get();
    if (!w) return;
    w->TimerReconnect->setEnabled(false);
    w->TimerCount->setEnabled(false);
    w->window.hide();
    w->loaded = false;
}

void StopReconnecting(Client& c) {
    ReconnectWindow* w = c.conn.frmReconnect.get();
    if (!w) return;
    w->TimerReconnect->setEnabled(false);
    w->TimerCount->setEnabled(false);
}

void frmReconnect_Form_Load(Client& c) {
    ReconnectWindow& w = Window(c);
    w.loaded = true;
    for (platform::Image* b : {w.pbReconnect, w.pbCancel}) {
        b->setStretch(true);
        b->setWidth(65 * kTw);
        b->setHeight(30 * kTw);
    }
    LoadTablePicture(c, *w.pbReconnect, c.win.PicDialog[0]);
    LoadTablePicture(c, *w.pbCancel, c.win.PicDialog[2]);
    w.ReconnectTries = 0;
    // With a wait of 1 the first tick of TimerReconnect brings it to 0 and starts the attempts.
    // The first attempt thus comes about 4 seconds after loading: 1 for the countdown and 3 for
    // TimerCount.
    w.ReconnectWait = 1;
    ShowWait(w);
    w.TimerReconnect->setEnabled(true);
    w.TimerCount->setEnabled(false);
}

void frmReconnect_TimerReconnect_Timer(Client& c) {
    ReconnectWindow& w = Window(c);
    w.ReconnectWait -= 1;
    ShowWait(w);
    if (w.ReconnectWait < 1) BeginAttempts(w);
}

void frmReconnect_TimerCount_Timer(Client& c) {
    ReconnectWindow& w = Window(c);
    if (LinkBack(c)) {
        UnloadReconnectWindow(c);
        return;
    }
    if (w.ReconnectTries >= kMaxTries) {
        // Given up: nothing of the reconnection may run while the box waits for its answer (the box's
        // event loop keeps the timers going), so it is shown once and the lobby and the end follow. The
        // last attempt is dropped too (its login wait, its proxy steps, its socket): it must not log in
        // under the box.
        StopReconnecting(c);
        StopBlock(c, BlockLogin);
        CancelConnectionAttempt(c);
        c.os.socket->close();
        ShowMessageBox(c, QStringLiteral("重连失败，请检查您的网络！"));
        RestoreLobbyAndEnd(c, EndCause::ReconnectFailed);
    }
    if (c.flags.HandRunning) {
        w.ReconnectTries += 1;
        ReconnectServer(c, c.conn.LoginFrame);
        return;
    }
    // The hand ended meanwhile: no further attempt. The window stays loaded and hidden; the lobby's
    // leave or log-in request decides what comes next.
    w.TimerCount->setEnabled(false);
}

void ReconnectServer(Client& c, MessageFrame& frame) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    f.Sysmsg[0].clear();
    f.Sysmsg[1].clear();
    f.Sysmsg[0].addItem(QStringLiteral("正在重新连接服务器..."));
    // The frame is the stored login frame, changed in place. Later attempts find the type already
    // set, but the token bytes are copied again because LinkToken may have changed since.
    frame[3] = MsgRelogin;
    frame[kTokenPos] = s.LinkToken[0];
    frame[kTokenPos + 1] = s.LinkToken[1];
    s.TunnelOpen = true;
    // Ends whatever an earlier attempt left on the socket before a new connection is started.
    c.os.socket->close();
    if (s.ConnectMode == 0) {
        StartDirectConnection(c);
    } else if (s.ConnectMode == 5) {
        StopBlock(c, BlockLogin);
        ConnectViaProxy(c);
    }
}

// Skips the rest of the countdown. ReconnectTries is left as it is, so a click during the attempts
// does not win extra ones.
void frmReconnect_pbReconnect_Click(Client& c) { BeginAttempts(Window(c)); }

void frmReconnect_pbCancel_Click(Client& c) {
    // If the socket is connected again, the player keeps the table and only the window is
    // unloaded. Otherwise the table is given up with the same steps as in LeaveAfterLostLink.
    if (c.os.socket->state() != platform::kSocketConnected) {
        c.form().window.minimize();
        RestoreLobbyWindow(c);
        c.conn.TableCleared = false;
        LeaveTable(c);
        ResetGameState(c);
        ResetTableView(c);
    }
    // Needed in both cases: it stops the timers, which would otherwise go on making attempts after
    // the player gave up.
    UnloadReconnectWindow(c);
}

}  // namespace yx
