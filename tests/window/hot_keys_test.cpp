// The hot keys, the board click and away mode: F1 from the board, the chat line and the scheduler, the
// restore that ends it, Esc and the exit window, the Alt-C pair.
#include "window/hot_keys.h"

#include <QApplication>
#include <gtest/gtest.h>


#include "connection/exit_window.h"
#include "connection/scheduler.h"
#include "results/history_window.h"
#include "results/player_card.h"
#include "results/result_window.h"
#include "results/side_windows.h"
#include "platform/wait_until.h"
#include "platform/widget_events.h"
#include "results/chat_log.h"
#include "support/hand_table.h"
#include "window/main_form.h"
#include "window/tool_buttons.h"

using testing_support::HandTable;

namespace {

class HotKeys : public ::testing::Test {
  protected:
    HotKeys() {
        f.window.show();
        c.flags.TurnSecs = 5;  // as a login reply set it
        c.conn.LoginTurnSecs = 5;
    }
    // The system commands sent to the lobby window since the last call.
    std::vector<std::uint32_t> takeSysCommands() {
        std::vector<std::uint32_t> out;
        for (const auto& r : h.t.lobby.received)
            if (r.message.kind == 1) out.push_back(r.message.wParam);
        h.t.lobby.received.clear();
        return out;
    }
    void showPopUps() {
        yx::Score(c).window.show();
        yx::Hero(c).window.show();
        yx::Information(c).window.show();
        yx::ShowExitWindow(c);
    }
    bool anyPopUpShown() {
        return yx::Score(c).window.isVisible() || yx::Hero(c).window.isVisible() ||
               yx::Information(c).window.isVisible() || yx::ExitWindowVisible(c);
    }

    HandTable h;
    yx::Client& c = h.c;
    yx::MainForm& f = c.form();
};

// F1 on the board, the small-screen background or the chat line: pop-ups hidden, no answer time, the
// table and the lobby minimised. Restoring the window ends it: the login reply's answer time again (0 in
// robot mode), the streak starts again and the lobby is minimised again.
TEST_F(HotKeys, AwayModeFromEveryF1AndBackByRestoring) {
    const std::vector<std::pair<const char*, std::function<void(int, int)>*>> entries = {
        {"board", &f.Pic1->onKeyDown}, {"background", &f.Pic2->onKeyDown}, {"chat line", &f.Chat->onKeyDown}};
    for (const bool robot : {false, true}) {
        for (const auto& [name, hook] : entries) {
            SCOPED_TRACE(testing::Message() << name << (robot ? " robot" : ""));
            c.flags.RobotMode = robot;
            c.flags.TurnSecs = 5;
            c.conn.TimeoutStreak = 2;
            showPopUps();
            takeSysCommands();

            (*hook)(yx::kKeyF1, 0);
            EXPECT_TRUE(c.win.AwayMode);
            EXPECT_EQ(c.flags.TurnSecs, 0);
            EXPECT_FALSE(anyPopUpShown());
            EXPECT_TRUE(f.window.minimized());
            EXPECT_EQ(takeSysCommands(), std::vector<std::uint32_t>{platform::kScMinimize});
            EXPECT_EQ(c.conn.TimeoutStreak, 2);

            f.window.restore();  // the window's resize handler runs
            EXPECT_FALSE(c.win.AwayMode);
            EXPECT_EQ(c.flags.TurnSecs, robot ? 0 : 5);
            EXPECT_EQ(c.conn.TimeoutStreak, 0);
            EXPECT_EQ(takeSysCommands(), std::vector<std::uint32_t>{platform::kScMinimize});
            EXPECT_FALSE(c.ended());
        }
    }
}

// A resize without away mode keeps the answer time but still minimises the lobby and resets the streak;
// while the window is minimised nothing happens.
TEST_F(HotKeys, ResizeWithoutAwayMode) {
    c.conn.TimeoutStreak = 3;
    takeSysCommands();
    yx::Form_Resize(c);
    EXPECT_EQ(c.flags.TurnSecs, 5);
    EXPECT_EQ(c.conn.TimeoutStreak, 0);
    EXPECT_EQ(takeSysCommands(), std::vector<std::uint32_t>{platform::kScMinimize});
    EXPECT_FALSE(f.window.topmost());

    f.window.minimize();
    takeSysCommands();
    c.conn.TimeoutStreak = 3;
    yx::Form_Resize(c);
    EXPECT_EQ(c.conn.TimeoutStreak, 3);
    EXPECT_TRUE(takeSysCommands().empty());
}

// Without a lobby window the F1 ends the program.
TEST_F(HotKeys, AwayModeWithoutALobbyEndsTheProgram) {
    h.t.lobby.windows.clear();
    f.Pic1->onKeyDown(yx::kKeyF1, 0);
    EXPECT_TRUE(c.ended());
}

// The scheduler presses F1 after the login reply's number of timed-out turns in a row; the time-outs of
// away mode are not counted and do not press it again.
TEST_F(HotKeys, AwayModeStartsByItselfAfterTimedOutTurns) {
    h.startHand(1);
    h.dealAll(1, {0x81, 0x45, 0x45, 0x22, 0x89, 0x45, 0x16, 0x27, 0x15, 0x15, 0x15, 0x15, 0x81});
    h.wildTile(0x29, 0x28);
    c.conn.AutoAfter = 2;
    c.conn.TimeoutStreak = 0;
    auto timeOut = [&](int discarder, int tile) {
        h.discard(discarder, tile);
        h.offer(0x01);
        c.flags.Countdown = 0;
        c.conn.TickCount[yx::BlockAnswerCountdown] = 0;
        for (int i = 0; i < 20; ++i) yx::TimerBong_Timer(c);
        ASSERT_EQ(c.flags.ActionState, 3);
    };
    takeSysCommands();
    timeOut(1, 0x45);
    EXPECT_FALSE(c.win.AwayMode);
    EXPECT_EQ(c.conn.TimeoutStreak, 1);
    timeOut(2, 0x46);
    EXPECT_TRUE(c.win.AwayMode);
    EXPECT_EQ(c.flags.TurnSecs, 0);
    EXPECT_EQ(c.flags.Countdown, 0) << "the next offer is answered at the next second";
    EXPECT_TRUE(f.window.minimized());
    EXPECT_EQ(takeSysCommands(), std::vector<std::uint32_t>{platform::kScMinimize});
    timeOut(3, 0x47);
    EXPECT_EQ(c.conn.TimeoutStreak, 2);
    EXPECT_TRUE(takeSysCommands().empty());
}

// The exit window is the one the player must answer: it opens above an open chat log, which is topmost,
// at both scales.
TEST(ExitWindowOrder, OpensAboveTheChatLog) {
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small);
        HandTable h(small ? QSize(800, 600) : QSize(1280, 1024));
        yx::Client& c = h.c;
        c.form().window.show();
        yx::AnNiu_Click(c, 1);
        ASSERT_TRUE(yx::Talk(c).window.isVisible());
        ASSERT_TRUE(yx::Talk(c).window.topmost());
        c.form().Pic1->onKeyDown(yx::kKeyEsc, 0);
        ASSERT_TRUE(yx::ExitWindowVisible(c));
        platform::Form& exit = c.conn.frmExit->window;
        EXPECT_TRUE(exit.topmost());
        yxtest::waitUntil([&] { return QApplication::activeWindow() == &exit; }, 2000);
        EXPECT_EQ(QApplication::activeWindow(), &exit);
    }
}

// Esc on the board opens and closes the exit window, with its warning only for a seated player during
// a hand; in the chat line it does nothing.
TEST_F(HotKeys, EscTogglesTheExitWindow) {
    for (const bool spectator : {false, true}) {
        SCOPED_TRACE(spectator);
        c.flags.HandRunning = true;
        c.flags.IsSpectator = spectator;
        f.Pic1->onKeyDown(yx::kKeyEsc, 0);
        ASSERT_TRUE(yx::ExitWindowVisible(c));
        EXPECT_EQ(c.conn.frmExit->Label2->visible(), !spectator);
        f.Pic2->onKeyDown(yx::kKeyEsc, 0);
        EXPECT_FALSE(yx::ExitWindowVisible(c));
    }
    f.Chat->onKeyDown(yx::kKeyEsc, 0);
    EXPECT_FALSE(yx::ExitWindowVisible(c));
}

// Keys typed into the chat line, sent as real key events to the focused widget, act once and only as
// the chat line's: Esc opens no exit window, F1 minimises the lobby once, Alt then C opens no chat log.
TEST_F(HotKeys, ChatLineKeysDoNotReachTheBoard) {
    f.Chat->setFocus();
    QWidget* focused = f.Chat->widget()->window()->focusWidget();  // the table window's focus
    ASSERT_EQ(focused, f.Chat->widget());
    testing_support::sendKey(*focused, Qt::Key_Escape);
    EXPECT_FALSE(yx::ExitWindowVisible(c));
    testing_support::sendKey(*focused, Qt::Key_Alt, Qt::AltModifier);
    testing_support::sendKey(*focused, Qt::Key_C, Qt::AltModifier, QStringLiteral("c"));
    EXPECT_FALSE(yx::Talk(c).window.isVisible());
    takeSysCommands();
    testing_support::sendKey(*focused, Qt::Key_F1);
    EXPECT_TRUE(c.win.AwayMode);
    EXPECT_EQ(takeSysCommands(), std::vector<std::uint32_t>{platform::kScMinimize}) << "one away mode";
}

// Alt and C in either order with no other key between them make the pair (which then starts again);
// Esc does not break it; the chat line does not take part.
TEST_F(HotKeys, AltThenCPair) {
    struct Case {
        std::vector<int> keys;
        int alt, c;  // the pair's state afterwards
    };
    const int Alt = yx::kKeyAlt, C = yx::kKeyC, Shift = 16;
    const Case cases[] = {
        {{Alt, C}, 0, 0},   {{C, Alt}, 0, 0},        {{Alt, Shift, C}, 0, 1}, {{Alt, yx::kKeyEsc, C}, 0, 0},
        {{Alt, Alt}, 1, 0}, {{C, yx::kKeyF1}, 0, 0},
    };
    for (const Case& k : cases) {
        c.win.KeySeq[0] = 0;
        c.win.KeySeq[1] = 0;
        for (int key : k.keys) f.Pic1->onKeyDown(key, key == Alt ? 4 : 0);
        EXPECT_EQ(c.win.KeySeq[0], k.alt) << ::testing::PrintToString(k.keys);
        EXPECT_EQ(c.win.KeySeq[1], k.c) << ::testing::PrintToString(k.keys);
        if (c.win.AwayMode) f.window.restore();
    }
    c.win.KeySeq[0] = 1;
    f.Chat->onKeyDown(Shift, 0);
    EXPECT_EQ(c.win.KeySeq[0], 1);
}

// A click on the board hides the pop-ups; with none open it makes the boards that do not exist yet,
// hidden.
TEST_F(HotKeys, BoardClickHidesThePopUps) {
    ASSERT_FALSE(yx::SideWindowsOf(c).Score);
    f.Pic1->onClick();
    ASSERT_TRUE(yx::SideWindowsOf(c).Score);
    ASSERT_TRUE(yx::SideWindowsOf(c).Hero);
    EXPECT_FALSE(anyPopUpShown());
    for (auto* hook : {&f.Pic1->onClick, &f.Pic2->onClick}) {
        yx::Score(c).window.show();
        yx::Hero(c).window.show();
        yx::ShowExitWindow(c);
        (*hook)();
        EXPECT_FALSE(anyPopUpShown());
    }
}

}  // namespace
