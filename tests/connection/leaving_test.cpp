// Tests of leaving the table: what LeaveTable clears, the leave frame after a re-login, and the exit
// window's two buttons.
#include <gtest/gtest.h>

#include <QFile>

#include "connection/exit_window.h"
#include "connection/leaving.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection/seat_list.h"
#include "results/hand_record.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

// Checks the ways a logged-in client gives up its table, against a fake socket, a fake lobby and a
// virtual clock. Each test starts from a login the server has accepted, with the lobby's log
// emptied, so whatever the lobby holds later was caused by the test itself. LeaveTable is called
// directly to see what it resets, SendQuitTable to see its frame and its wait, and the exit
// window's buttons to see the whole path from a click to the lobby or the program's end.
class LeavingTest : public ConnectionTest {
protected:
    void SetUp() override {
        startLoggedIn();
        serverSends(testserver::LoginReply(1));
        // A lone frame is dispatched on the second tick after it arrives, so one tick would leave
        // the login reply unhandled.
        ticks(2);
        c().table.Seats[0].SeatBit = 8;
        t.lobby.received.clear();
    }
};

TEST_F(LeavingTest, LeaveTableClearsSeatsLinkRingsAndTheRecordFile) {
    // An empty file is enough, since only its removal is checked.
    QFile record(yx::HandRecordPath(c()));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.close();
    conn().HandNo = 3;
    conn().FirstStart = false;
    conn().TableCleared = true;
    conn().TimeoutStreak = 2;
    conn().OthersSeated = 3;
    conn().Players[2].Nickname = QStringLiteral("n");
    conn().Players[2].Coins = 50;
    conn().Players[2].Account = QStringLiteral("acc");
    c().table.Seats[2].Name = QStringLiteral("acc");
    conn().SeatNames[3] = QStringLiteral("acc");
    conn().SeriesCount = 2;
    // No tick follows, so this frame still lies in the receive ring when LeaveTable runs;
    // otherwise the check of the ring positions would have nothing to prove there.
    serverSends(testserver::Frame(30));
    c().flags.HandRunning = true;
    const auto epoch = c().epoch();

    yx::RunGuarded(c(), [&] { yx::LeaveTable(c()); });

    EXPECT_FALSE(QFile::exists(yx::HandRecordPath(c())));
    EXPECT_EQ(conn().HandNo, 0);
    EXPECT_TRUE(conn().FirstStart);
    EXPECT_FALSE(conn().TableCleared);
    EXPECT_EQ(conn().TimeoutStreak, 0);
    EXPECT_EQ(conn().OthersSeated, 0);
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_FALSE(c().flags.LoginPending);
    EXPECT_TRUE(c().win.ButtonOff[2]);
    EXPECT_EQ(conn().Players[2].Nickname, QString());
    EXPECT_EQ(conn().Players[2].Coins, 0);
    // The account stays in the player record while the same text in the seat's Name and in
    // SeatNames is cleared.
    EXPECT_EQ(conn().Players[2].Account, QStringLiteral("acc"));  // kept
    EXPECT_EQ(c().table.Seats[2].Name, QString());
    EXPECT_EQ(c().table.Seats[0].SeatBit, 0);
    EXPECT_EQ(conn().SeatNames[3], QString());
    EXPECT_EQ(conn().SeriesCount, 0);
    // Summed to check all four positions at once: with none negative, 0 means that both rings are
    // back at their start.
    EXPECT_EQ(conn().RecvReadPos + conn().RecvWritePos + conn().SendReadPos + conn().SendWritePos, 0);
    // Index 4 is not among the flags checked.
    for (int k : {0, 1, 2, 3, 5, 6, 7}) EXPECT_FALSE(conn().TickFlag[k]) << k;
    EXPECT_FALSE(yx::TimerBongEnabled(c()));
    EXPECT_FALSE(conn().TimerKeepAlive->enabled());
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    EXPECT_TRUE(c().form().window.minimized());
    EXPECT_EQ(c().form().Sysmsg[0].count(), 0);
    EXPECT_GT(c().epoch(), epoch);
    // LeaveTable alone sends the lobby nothing; the restore message is seen only when leaving goes
    // through the exit window's OK button.
    EXPECT_TRUE(t.lobby.received.empty());
}

TEST_F(LeavingTest, LeaveFrameAfterAReloginHasNoTokenAndWaitsLonger) {
    // Both token bytes are non-zero, so the zeros expected at 260 and 261 show that the token was
    // withheld, not that it was empty.
    conn().LinkToken[0] = 0x44;
    conn().LinkToken[1] = 0x55;
    conn().Reconnected = true;
    const double before = t.clock.seconds();
    yx::RunGuarded(c(), [&] { yx::SendQuitTable(c()); });
    // The clock is virtual, so the difference is the time SendQuitTable itself lets pass: 0.8 s
    // with Reconnected set, against 0.4 s without it below.
    EXPECT_NEAR(t.clock.seconds() - before, 0.8, 0.02);
    ASSERT_EQ(sock.frames().size(), 1u);
    EXPECT_EQ(sock.frames()[0][260], 0);
    EXPECT_EQ(sock.frames()[0][261], 0);
    // Byte 6 carries the seat bit, the 8 given to seat 0 in SetUp.
    EXPECT_EQ(sock.frames()[0][6], 8);

    conn().Reconnected = false;
    const double later = t.clock.seconds();
    yx::RunGuarded(c(), [&] { yx::SendQuitTable(c()); });
    EXPECT_NEAR(t.clock.seconds() - later, 0.4, 0.02);
}

TEST_F(LeavingTest, ExitWindowWarnsDuringAHandAndOkLeavesToTheLobby) {
    c().flags.HandRunning = true;
    yx::RunGuarded(c(), [&] { yx::ShowExitWindow(c()); });
    ASSERT_TRUE(yx::ExitWindowVisible(c()));
    yx::ExitWindow& w = *conn().frmExit;
    EXPECT_EQ(w.window.caption(), QStringLiteral("退出"));
    EXPECT_EQ(w.Label1->caption(), QStringLiteral("您真的要退出吗？"));
    EXPECT_TRUE(w.Label2->visible());
    // Widths are in twips, so 65 pixels are multiplied by the twips in one pixel.
    EXPECT_EQ(w.pbCloseMe->width(), 65 * platform::kTwipsPerPixel);

    yx::RunGuarded(c(), [&] { yx::frmExit_pbCloseMe_Click(c()); });
    // One seat-status frame is all that goes out, and it is sent before the socket is closed.
    EXPECT_EQ(sock.sentTypes(), std::vector<int>{yx::MsgSeatStatus});
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    EXPECT_FALSE(yx::ExitWindowVisible(c()));
    ASSERT_FALSE(t.lobby.received.empty());
    // Only the last message matters here: the lobby is asked to restore its window, and the client
    // itself keeps running.
    EXPECT_EQ(t.lobby.received.back().message.wParam, platform::kScRestore);
    EXPECT_FALSE(c().ended());
}

// The warning needs both a running hand and a player who is not a spectator. The first half has no
// hand, the second has a hand but a spectator; the unload between them keeps the first window from
// answering for the second.
TEST_F(LeavingTest, ExitWindowHidesTheWarningForASpectatorOrNoHand) {
    yx::RunGuarded(c(), [&] { yx::ShowExitWindow(c()); });
    EXPECT_FALSE(conn().frmExit->Label2->visible());
    yx::UnloadExitWindow(c());
    c().flags.HandRunning = true;
    c().flags.IsSpectator = true;
    yx::RunGuarded(c(), [&] { yx::ShowExitWindow(c()); });
    EXPECT_FALSE(conn().frmExit->Label2->visible());
}

TEST_F(LeavingTest, ExitWindowOkWithoutLobbyEnds) {
    // With no lobby window to return to, the same OK click ends the program instead of leaving it
    // minimized.
    t.lobby.windows.clear();
    yx::RunGuarded(c(), [&] {
        yx::ShowExitWindow(c());
        yx::frmExit_pbCloseMe_Click(c());
    });
    EXPECT_TRUE(c().ended());
}

TEST_F(LeavingTest, ExitWindowCancelChangesNothing) {
    yx::RunGuarded(c(), [&] {
        yx::ShowExitWindow(c());
        yx::frmExit_pbCancel_Click(c());
    });
    EXPECT_FALSE(yx::ExitWindowVisible(c()));
    // Cancel must leave the link, both timers and the armed link check as they were, or the table
    // would stay open without being served.
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
    EXPECT_TRUE(sock.sent.isEmpty());
    EXPECT_TRUE(yx::TimerBongEnabled(c()));
    EXPECT_TRUE(conn().TimerKeepAlive->enabled());
    EXPECT_TRUE(conn().TickFlag[yx::BlockLinkCheck]);
    EXPECT_TRUE(t.lobby.received.empty());
}

}  // namespace
}  // namespace conntest
