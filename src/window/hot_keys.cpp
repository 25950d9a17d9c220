// The table window's hot keys, the click on the empty board, and away mode (F1) with its end.
#include "window/hot_keys.h"

#include "client/client.h"
#include "connection/exit_window.h"
#include "connection/lobby_window.h"
#include "results/chat_log.h"
#include "results/history_window.h"
#include "results/player_card.h"
#include "results/quick_phrases.h"
#include "results/result_window.h"
#include "results/sound_settings.h"
#include "window/main_form.h"

namespace yx {

namespace {

// A step whose failure is skipped: the handler goes on with its next step. Ending the program is no
// failure and still leaves the handler.
template <class F>
void Skipping(F&& step) {
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

void HideExitWindow(Client& c) {
    if (c.conn.frmExit) c.conn.frmExit->window.hide();
}

// Alt and C, in either order with no other key between them, open the chat log. Esc does not take part.
void AltThenC(Client& c, int keyCode) {
    if (TakeAltThenC(c, keyCode)) Skipping([&] { ShowOnLowerBoard(c, Talk(c).window); });
}

void BoardKeyDown(Client& c, int keyCode) {
    if (keyCode == kKeyF1) EnterAwayMode(c);
    if (keyCode == kKeyEsc) {
        Skipping([&] { ToggleExitWindow(c); });
        return;
    }
    AltThenC(c, keyCode);
}

void FocusChatLine(Client& c) {
    Skipping([&] { c.form().Chat->setFocus(); });
}

void HidePopUps(Client& c) {
    Talk(c).window.hide();
    huifu(c).window.hide();
    Score(c).window.hide();
    Hero(c).window.hide();
    VosSet(c).window.hide();
    HideExitWindow(c);
}

}  // namespace

void EnterAwayMode(Client& c) {
    c.win.AwayMode = true;
    Skipping([&] { Information(c).window.hide(); });
    Skipping([&] { Talk(c).window.hide(); });
    Skipping([&] { VosSet(c).window.hide(); });
    Skipping([&] { HideExitWindow(c); });
    Skipping([&] { Hero(c).window.hide(); });
    Skipping([&] { Score(c).window.hide(); });
    // Every offer now starts its countdown at 0: the scheduler plays the turn at its next second.
    c.flags.TurnSecs = 0;
    Skipping([&] { c.form().window.minimize(); });
    Skipping([&] { MinimizeLobbyWindow(c); });
}

void Pic1_KeyDown(Client& c, int keyCode, int) { BoardKeyDown(c, keyCode); }

void Pic2_KeyDown(Client& c, int keyCode, int) {
    BoardKeyDown(c, keyCode);
    if (keyCode != kKeyEsc) FocusChatLine(c);
}

void Chat_KeyDown(Client& c, int keyCode, int) {
    if (keyCode == kKeyF1) EnterAwayMode(c);
}

void Pic1_Click(Client& c) { HidePopUps(c); }

void Pic2_Click(Client& c) { HidePopUps(c); }

void Form_Resize(Client& c) {
    platform::Form& w = c.form().window;
    if (w.minimized()) return;
    // To the front without moving or sizing it.
    Skipping([&] {
        if (!w.isVisible()) return;
        w.raise();
        w.activateWindow();
    });
    if (c.win.AwayMode) {
        // Back to the login reply's answer time, so the countdown keeps in step with the server's.
        c.flags.TurnSecs = c.flags.RobotMode ? 0 : c.conn.LoginTurnSecs;
        c.win.AwayMode = false;
    }
    FocusChatLine(c);
    Skipping([&] { MinimizeLobbyWindow(c); });
    c.conn.TimeoutStreak = 0;
}

void ConnectHotKeys(Client& c) {
    MainForm& f = c.form();
    using Key = std::function<void(int, int)>;
    f.Pic1->onKeyDown = Guarded(c, Key([&c](int k, int s) { Pic1_KeyDown(c, k, s); }));
    f.Pic2->onKeyDown = Guarded(c, Key([&c](int k, int s) { Pic2_KeyDown(c, k, s); }));
    f.Chat->onKeyDown = Guarded(c, Key([&c](int k, int s) { Chat_KeyDown(c, k, s); }));
    f.Pic1->onClick = Guarded(c, std::function<void()>([&c] { Pic1_Click(c); }));
    f.Pic2->onClick = Guarded(c, std::function<void()>([&c] { Pic2_Click(c); }));
    f.window.onResize = Guarded(c, std::function<void()>([&c] { Form_Resize(c); }));
}

bool TakeAltThenC(Client& c, int keyCode) {
    platform::CheckedArray<int, 2>& seq = c.win.KeySeq;
    if (keyCode == kKeyAlt) {
        seq[0] = 1;
    } else if (keyCode == kKeyC) {
        seq[1] = 1;
    } else {
        seq[0] = 0;
        seq[1] = 0;
    }
    if (seq[0] != 1 || seq[1] != 1) return false;
    seq[0] = 0;
    seq[1] = 0;
    return true;
}

}  // namespace yx
