// Tests of the scheduler under virtual time: when received frames are dispatched, the login block and
// its connection wait, the two countdowns, the keep-alive, the link check and the silent-hand watchdog.
#include <gtest/gtest.h>

#include "connection/frame_rings.h"
#include "platform/container.h"
#include "support/folder_watch.h"
#include "platform/resources.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/tool_buttons.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

using testserver::Frame;

// Runs the client's timer ticks on a virtual clock and checks which block acts at which tick. A
// test arms a block or sets flags, lets ticks or seconds pass, then reads the flags, the frames
// the fake socket recorded and the messages the fake lobby received. Waiting for a connection
// happens inside a tick and moves the clock itself, so anything that must happen during the wait
// is scheduled with at() before the ticks start. Recorded lobby messages and sent bytes pile up,
// so tests clear them just before the step they examine.
class SchedulerTest : public ConnectionTest {};

TEST_F(SchedulerTest, LoginBlockTellsLobbyWaitsForConnectionAndWritesTheLoginFrameOnce) {
    start();
    at(10, [&] {
        EXPECT_EQ(t.lobby.posted(), std::vector<std::uint32_t>{0x16});
        EXPECT_TRUE(sock.sent.isEmpty());  // ten seconds and still connecting
        EXPECT_EQ(yx::SendRingWaiting(c()), 0);
        sock.connectNow();
    });
    // Few ticks are enough, since the ten seconds pass within the one tick that waits.
    ticks(4);
    ASSERT_EQ(sock.frames().size(), 1u);
    EXPECT_EQ(yx::FrameBytes(sock.frames()[0]), yx::FrameBytes(conn().LoginFrame));
    EXPECT_TRUE(c().flags.LoginPending);
    EXPECT_TRUE(conn().TickFlag[yx::BlockLinkCheck]);
    EXPECT_FALSE(conn().TickFlag[yx::BlockLogin]);
    // The login block has disarmed itself, so more time must not produce a second login frame.
    seconds(5);
    EXPECT_EQ(sock.frames().size(), 1u);
}

TEST_F(SchedulerTest, ConnectionThatNeverComesLeavesTheTableAfterThirtySeconds) {
    start();
    at(29.5, [&] {
        EXPECT_FALSE(yx::TimerBongEnabled(c()));  // the login block's tick is still waiting
        // Drops the earlier log-in notice, so that the first message left is the restore sent when
        // the wait gives up.
        t.lobby.received.clear();
    });
    ticks(4);
    EXPECT_GE(t.clock.seconds(), 30.0);
    EXPECT_FALSE(c().ended());
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received[0].message.wParam, platform::kScRestore);
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    // Giving up leaves the program running with its window minimized, ready for another request
    // from the lobby.
    EXPECT_TRUE(c().form().window.minimized());
    EXPECT_TRUE(sock.sent.isEmpty());
}

TEST_F(SchedulerTest, FailedConnectionLeavesTheTableAtOnce) {
    start();
    at(1, [&] {
        t.lobby.received.clear();
        // A failure ends the wait immediately; the clock check below proves that the 30-second
        // limit was not used up.
        sock.failNow();
    });
    ticks(4);
    EXPECT_LT(t.clock.seconds(), 2.0);
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received[0].message.wParam, platform::kScRestore);
    EXPECT_FALSE(conn().TickFlag[yx::BlockLogin]);
}

TEST_F(SchedulerTest, NewLoginRequestDuringTheWaitSupersedesIt) {
    start();
    // This request arrives while the login block's tick is still waiting. It opens a second
    // connection, and the superseded wait must return without writing its own frame, so two
    // connects yield one login.
    at(1, [&] { yx::RunGuarded(c(), [&] { lobbySends(0x16); }); });
    at(2, [&] { sock.connectNow(); });
    ticks(4);
    seconds(1);
    EXPECT_EQ(sock.sentTypes(), std::vector<int>{yx::MsgLogin});
    EXPECT_EQ(sock.connects, 2);
}

TEST_F(SchedulerTest, SingleFrameIsDispatchedTwoTicksAfterArrivalAndABacklogOnePerTick) {
    startLoggedIn();
    yx::MessageFrame f = Frame(30);
    // The token's first byte serves as a serial number: LinkToken[0] shows which frame was
    // dispatched last.
    yx::SetFrameToken(f, 1, 0);
    serverSends(f);
    ticks(1);
    // The first tick after the arrival does not dispatch the frame yet.
    EXPECT_EQ(conn().LinkToken[0], 0);
    ticks(1);
    EXPECT_EQ(conn().LinkToken[0], 1);

    QByteArray three;
    for (std::uint8_t k = 2; k <= 4; ++k) {
        yx::SetFrameToken(f, k, 0);
        three += yx::FrameBytes(f);
    }
    sock.deliver(three);
    std::vector<int> perTick;
    for (int i = 0; i < 4; ++i) {
        ticks(1);
        perTick.push_back(conn().LinkToken[0]);
    }
    // The first tick still shows the old 1 because the new bytes have just arrived; after that one
    // of the three frames is handled on each tick.
    EXPECT_EQ(perTick, (std::vector<int>{1, 2, 3, 4}));

    // Bytes arriving every tick do not hold back a frame that already waits: the backlog still drains
    // one frame per tick, and only a fresh frame waits its two ticks.
    QByteArray two;
    for (std::uint8_t k = 5; k <= 6; ++k) {
        yx::SetFrameToken(f, k, 0);
        two += yx::FrameBytes(f);
    }
    sock.deliver(two);
    yx::SetFrameToken(f, 7, 0);
    const QByteArray next = yx::FrameBytes(f);
    perTick.clear();
    for (int i = 0; i < 5; ++i) {
        // Four pieces of 68 bytes make up the frame; on the fifth pass mid() is past the end and
        // delivers nothing.
        sock.deliver(next.mid(i * 68, 68));  // a quarter of the next frame each tick
        ticks(1);
        perTick.push_back(conn().LinkToken[0]);
    }
    // Frames 5 and 6 drain on ticks 2 and 3 although bytes keep coming. Frame 7 is complete just
    // before tick 4, so that tick still shows 6 and tick 5 shows 7.
    EXPECT_EQ(perTick, (std::vector<int>{4, 5, 6, 6, 7}));
}

TEST_F(SchedulerTest, KeepAliveEveryFiveSecondsFromLoginReplyUntilTheFirstSeatName) {
    startLoggedIn();
    // Being connected is not enough: until the login reply arrives, no keep-alive goes out.
    seconds(12);
    EXPECT_TRUE(sock.sent.isEmpty());
    serverSends(testserver::LoginReply(1));
    ticks(2);
    // Covers the sends at 5, 10 and 15 seconds, with a small margin for the tick.
    seconds(15.2);
    EXPECT_EQ(sock.sentTypes(), (std::vector<int>{yx::MsgKeepAlive, yx::MsgKeepAlive, yx::MsgKeepAlive}));
    const yx::MessageFrame k = sock.frames()[0];
    for (int i = 4; i < 260; ++i) EXPECT_EQ(k[i], 0) << i;
    // For a player, the first seat name stops the keep-alives.
    serverSends(testserver::SeatName(1, "player1"));
    ticks(2);
    sock.sent.clear();
    seconds(20);
    EXPECT_TRUE(sock.sent.isEmpty());
}

TEST_F(SchedulerTest, SpectatorKeepsSendingKeepAlives) {
    // The short command line with six fields makes this client a spectator, for whom the seat name
    // below must not stop the keep-alives.
    startLoggedIn(QStringLiteral("w$s$127.0.0.1$5000$r$42"));
    serverSends(testserver::LoginReply(1));
    ticks(2);
    serverSends(testserver::SeatName(1, "x"));
    ticks(2);
    seconds(10.1);
    EXPECT_EQ(sock.sentTypes(), (std::vector<int>{yx::MsgKeepAlive, yx::MsgKeepAlive}));
}

TEST_F(SchedulerTest, AnswerCountdownPlaysAutomaticallyOneSecondAfterZero) {
    startLoggedIn();
    c().flags.LoginOk = true;
    // TurnSecs differs in role from Countdown: the first is the full length, the second the
    // seconds left. Both start at 8, and the count must be back at 8 after the automatic play.
    c().flags.TurnSecs = 8;
    c().flags.Countdown = 8;
    c().flags.ActionState = 0;
    t.sound.requireExistingFiles = false;
    t.sound.log.clear();
    yx::ArmBlock(c(), yx::BlockAnswerCountdown);
    platform::Label& number = *c().form().Number;
    std::vector<int> shown;
    seconds(0.01);  // samples just after each run of the block
    for (int s = 0; s < 8; ++s) {
        seconds(1);
        shown.push_back(number.caption().toInt());
        // The number turns red from 5 downwards and is green above that.
        EXPECT_EQ(number.foreColor(), c().flags.Countdown < 6 ? (platform::Rgb{255, 0, 0}) : (platform::Rgb{0, 255, 0}));
    }
    EXPECT_EQ(shown, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(t.sound.log.filter(QStringLiteral("tishi")).size(), 6);  // 5 down to 0
    // Reaching 0 does not play yet; the player has until the next run, one second later.
    EXPECT_EQ(c().flags.ActionState, 0);
    seconds(1);
    // The automatic play moves ActionState from 0 to 3, disarms the block, hides the number and
    // counts one timeout.
    EXPECT_EQ(c().flags.ActionState, 3);
    EXPECT_FALSE(conn().TickFlag[yx::BlockAnswerCountdown]);
    EXPECT_FALSE(number.visible());
    EXPECT_EQ(c().flags.Countdown, 8);
    EXPECT_EQ(conn().TimeoutStreak, 1);
}

TEST_F(SchedulerTest, AnswerCountdownWaitsWhileAClickIsHandled) {
    startLoggedIn();
    c().flags.LoginOk = true;
    c().flags.Countdown = 0;
    // State 2 holds the automatic play back even with the count at 0. The block stays armed, so it
    // can go on once the state changes.
    c().flags.ActionState = 2;
    yx::ArmBlock(c(), yx::BlockAnswerCountdown);
    seconds(3);
    EXPECT_TRUE(conn().TickFlag[yx::BlockAnswerCountdown]);
    EXPECT_EQ(c().flags.ActionState, 2);
}

// The end of the countdown also takes the result board away, as the start button does, so that it does
// not cover the hand that follows; a board the player opens after that stays.
TEST_F(SchedulerTest, ReadyCountdownSendsOneReadyFrameAndHidesTheResultBoard) {
    startLoggedIn();
    c().table.Seats[0].SeatBit = 4;
    c().flags.Countdown = 15;
    platform::Form& board = yx::Score(c()).window;
    board.show();
    yx::ArmBlock(c(), yx::BlockReadyCountdown);
    seconds(15.01);
    EXPECT_EQ(c().form().Number->caption(), QStringLiteral("0"));
    EXPECT_TRUE(sock.sent.isEmpty());
    EXPECT_TRUE(board.isVisible());
    seconds(1.1);
    EXPECT_FALSE(board.isVisible());
    ASSERT_EQ(sock.frames().size(), 1u);
    const yx::MessageFrame ready = sock.frames()[0];
    EXPECT_EQ(yx::FrameType(ready), yx::MsgSeatStatus);
    EXPECT_EQ(ready[6], 4);
    EXPECT_EQ(yx::FrameParam(ready, 3), 1);
    EXPECT_TRUE(conn().TableCleared);
    EXPECT_TRUE(c().win.ButtonOff[2]);
    board.show();
    seconds(5);
    EXPECT_EQ(sock.frames().size(), 1u);
    EXPECT_TRUE(board.isVisible());
}

// A spectator has no countdown and no continue: the board its settlement showed goes when the next hand
// starts. A board it opens by hand after that (战绩, a row of the history board) stays over the hand.
class SpectatorBoardTest : public SchedulerTest, public ::testing::WithParamInterface<int> {
protected:
    void watch() {
        startLoggedIn(QStringLiteral("watcher$secret$127.0.0.1$5000$一号桌$10086"));
        ASSERT_TRUE(c().flags.IsSpectator);
        const int bits[4] = {1, 8, 4, 2};
        for (int r = 0; r < 4; ++r) c().table.Seats[r].SeatBit = bits[r];
    }
    void handStarts() {
        serverSends(Frame(4, 1, {1, 1, 3, 4}, QByteArray("\x02\x03", 2)));
        seconds(10);
        ASSERT_FALSE(c().ended());
    }
    // Four coin results of 0: a drawn hand, whose settlement shows the board.
    void drawnHand() {
        for (int bit : {1, 8, 4, 2}) serverSends(Frame(9, bit, {0, 1, 0, 0}, QByteArray(8, '\0')));
        seconds(1);
    }
    void openByHand() {
        if (GetParam() == 0) {
            yx::RunGuarded(c(), [&] { yx::AnNiu_Click(c(), 5); });
        } else {
            yx::Hero(c()).Num->setListIndex(0);
            yx::RunGuarded(c(), [&] { yx::Hero_Num_DblClick(c()); });
        }
    }
};

TEST_P(SpectatorBoardTest, TheSettlementsBoardGoesAtTheNextHandOneOpenedByHandStays) {
    watch();
    platform::Form& board = yx::Score(c()).window;
    handStarts();
    drawnHand();
    ASSERT_TRUE(board.isVisible());
    seconds(60);
    EXPECT_TRUE(board.isVisible()) << "nothing takes it away before the next hand";
    handStarts();
    EXPECT_FALSE(board.isVisible());

    openByHand();
    ASSERT_TRUE(board.isVisible());
    drawnHand();  // the settlement shows it again: it goes with the next hand
    handStarts();
    EXPECT_FALSE(board.isVisible());

    drawnHand();
    yx::RunGuarded(c(), [&] { yx::AnNiu_Click(c(), 5); });  // closed by hand
    ASSERT_FALSE(board.isVisible());
    openByHand();
    ASSERT_TRUE(board.isVisible());
    handStarts();
    EXPECT_TRUE(board.isVisible());
    EXPECT_FALSE(c().ended());
}

INSTANTIATE_TEST_SUITE_P(Openers, SpectatorBoardTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "CurrentResultButton" : "HistoryRow"; });

TEST_F(SchedulerTest, LostLinkOutsideAHandLeavesTheTableAndLaterTicksDoNothing) {
    startLoggedIn();
    t.lobby.received.clear();
    sock.dropNow();
    ticks(1);
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received[0].message.wParam, platform::kScRestore);
    EXPECT_TRUE(yx::TimerBongEnabled(c()));
    // The timer keeps running, but with these blocks disarmed its ticks have nothing to do.
    for (int k : {0, 1, 2, 3, 5, 6, 7}) EXPECT_FALSE(conn().TickFlag[k]) << k;
    EXPECT_FALSE(c().ended());
    // An unchanged close count over five seconds shows that the lost link is handled once, not
    // again at every tick.
    const int closes = sock.closes;
    seconds(5);
    EXPECT_EQ(sock.closes, closes);
}

TEST_F(SchedulerTest, LostLinkWithoutLobbyEndsTheProgram) {
    startLoggedIn();
    // With no lobby to go back to, leaving the table becomes the end of the program.
    t.lobby.windows.clear();
    sock.dropNow();
    ticks(1);
    EXPECT_TRUE(c().ended());
}

TEST_F(SchedulerTest, LostLinkDuringAHandKeepsTheTable) {
    startLoggedIn();
    // A running hand is what makes the difference from the two tests above: the login is marked
    // lost and the link check stops, but the lobby is not told.
    c().flags.HandRunning = true;
    c().flags.LoginOk = true;
    t.lobby.received.clear();
    sock.dropNow();
    ticks(1);
    EXPECT_FALSE(c().flags.LoginOk);
    EXPECT_FALSE(conn().TickFlag[yx::BlockLinkCheck]);
    EXPECT_TRUE(t.lobby.received.empty());
    EXPECT_TRUE(c().flags.HandRunning);
}

TEST_F(SchedulerTest, SilentHandEndsAtTheWatchdogAfterFiveThousandRuns) {
    startLoggedIn();
    c().flags.HandRunning = true;
    serverSends(Frame(30));  // arms the receive block
    // Ten thousand ticks amount to 5000 idle runs, one for every two ticks, which is still within
    // the limit. The next two ticks bring the run that ends the hand.
    ticks(10000);
    EXPECT_TRUE(c().flags.HandRunning);
    t.lobby.received.clear();
    ticks(2);
    EXPECT_FALSE(c().flags.HandRunning);
    // The idle count starts over, so a later hand gets the full limit again.
    EXPECT_EQ(conn().IdleTicks, 0);
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received[0].message.wParam, platform::kScRestore);
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
}

TEST_F(SchedulerTest, LastDiscardBlinksOffOnOffOn) {
    startLoggedIn();
    c().flags.LastDiscardImage = 5;
    platform::Image& tile = c().form().MJ_Image[5];
    tile.setVisible(true);
    // A count of 3 gives four changes, ending with the tile visible.
    conn().BlinkCount = 3;
    yx::ArmBlock(c(), yx::BlockBlink);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Eight ticks span one blink step, so each sample sees the next state.
        ticks(8);
        seen.push_back(tile.visible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

// A chat line from another seat makes the chat-log button alternate lit and normal, four steps each,
// 0.4 s apart, and end normal.
TEST_F(SchedulerTest, AChatLineFromAnotherSeatBlinksTheChatLogButtonFourTimes) {
    startLoggedIn();
    c().table.Seats[0].SeatBit = 1;
    yx::ArmBlock(c(), yx::BlockBlink);
    // Converts to a fixed pixel format, since images of different formats would not compare equal
    // reliably.
    auto picture = [&](int k) {
        return platform::Picture::fromResource(platform::gifResourcePath(yx::PictureId(c().win.PicButton[k])))
            .image()
            .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage normal = picture(2), lit = picture(3);
    // If both pictures were the same, the step string below could prove nothing.
    ASSERT_NE(normal, lit);
    // The sender's seat bit 4 differs from the own bit 1, so the line counts as coming from
    // another seat.
    serverSends(Frame(19, 4, {}, "hello"));
    std::string steps;
    for (int i = 0; i < 120; ++i) {
        ticks(1);
        const QImage shown = c().form().AnNiu[1].picture().image().convertToFormat(QImage::Format_ARGB32);
        const char step = shown == lit ? 'L' : shown == normal ? 'N' : '?';
        // Adds a letter only when the picture changes, so the string holds the order of steps and
        // not their length. A picture that is neither of the two would show up as '?'.
        if (steps.empty() || steps.back() != step) steps += step;
    }
    EXPECT_EQ(steps, "NLNLNLNLN");
    EXPECT_EQ(conn().ChatFlash, 0);
}

// A table waiting for another seat's move: the blink block runs every 0.4 s and gives the chat-log
// button the picture it already shows, the last discard stays shown. In a minute nothing is made,
// written or deleted in the program folder, and nothing on the board is repainted (what stays pending
// after a paint lies under the chat line and the other child widgets, which the board never paints).
TEST_F(SchedulerTest, AWaitingTableBlinksWithoutWritingOrRepainting) {
    startLoggedIn();
    c().flags.LastDiscardImage = 5;
    c().form().MJ_Image[5].setVisible(true);
    yx::ArmBlock(c(), yx::BlockBlink);
    ticks(8);
    platform::Container& board = c().form().AnNiu[1].container();
    board.flushPaint();
    const QRegion unpainted = board.pendingRepaint();
    ASSERT_FALSE(unpainted.intersects(board.toPixels(c().form().AnNiu[1].rect())));
    testing_support::FolderWatch watch(t.os.programFolder);
    ASSERT_TRUE(watch.watching());
    const qint64 shown = c().form().AnNiu[1].picture().key();
    ASSERT_NE(shown, platform::Picture().key());
    seconds(60);
    EXPECT_TRUE(conn().TickFlag[yx::BlockBlink]);
    EXPECT_EQ(c().form().AnNiu[1].picture().key(), shown);
    EXPECT_EQ(board.pendingRepaint(), unpainted);
    EXPECT_EQ(watch.changes().join(QLatin1Char(' ')).toStdString(), "");
}

}  // namespace
}  // namespace conntest
