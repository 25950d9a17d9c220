// The automatic reconnection after a link lost during a hand: the attempts of the reconnect window,
// the re-login frame, the give-up after 16 attempts, and the attempts stopping with the hand.
#include "connection/reconnect_window.h"

#include <gtest/gtest.h>

#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

using testserver::Frame;

class ReconnectTest : public ConnectionTest {
protected:
    // Logged in, a hand running, the last frame received carrying the token 0x12 0x34; then the link
    // drops and the link check notices it at the next tick.
    void dropDuringAHand() {
        startLoggedIn();
        c().flags.HandRunning = true;
        c().flags.LoginOk = true;
        yx::MessageFrame f = Frame(30);
        yx::SetFrameToken(f, 0x12, 0x34);
        serverSends(f);
        ticks(2);
        t.lobby.received.clear();
        connectsBefore = sock.connects;
        sock.dropNow();
        ticks(1);
        dropped = t.clock.seconds();
    }
    double since() const { return t.clock.seconds() - dropped; }
    int attempts() const { return sock.connects - connectsBefore; }
    bool loaded() { return conn().frmReconnect && conn().frmReconnect->loaded; }

    void staysAway(bool refusing) {
        dropDuringAHand();
        double endedAt = -1;
        c().onEnd = [&] { endedAt = since(); };
        if (refusing)
            for (int k = 0; k < 16; ++k) at(4.3 + 3 * k - since(), [this] { sock.failNow(); });
        seconds(60);
        EXPECT_TRUE(c().ended());
        EXPECT_NEAR(endedAt, 52, 0.3);
        EXPECT_EQ(attempts(), 16);
        EXPECT_EQ(t.boxes.shown, QStringList{QStringLiteral("重连失败，请检查您的网络！")});
        ASSERT_FALSE(t.lobby.received.empty());
        EXPECT_EQ(t.lobby.received.back().message.wParam, platform::kScRestore);
    }

    int connectsBefore = 0;
    double dropped = 0;
};

// Under virtual time a yielding wait for a connection runs the clock on until it ends, so the moments
// inside it are set with at().
TEST_F(ReconnectTest, OneAttemptAboutFourSecondsAfterTheDropLogsInAgain) {
    dropDuringAHand();
    EXPECT_FALSE(c().flags.LoginOk);
    ASSERT_TRUE(loaded());
    EXPECT_FALSE(conn().frmReconnect->window.isVisible());
    EXPECT_TRUE(t.lobby.received.empty()) << "the table is kept";
    // A frame queued while the link is down waits for the re-login frame.
    yx::TimerKeepAlive_Timer(c());
    seconds(3.9);
    EXPECT_EQ(attempts(), 0);
    seconds(0.2);
    EXPECT_EQ(attempts(), 1);
    EXPECT_EQ(sysmsg(0), QStringLiteral("正在重新连接服务器..."));
    std::vector<std::uint32_t> postedBefore;
    QByteArray sentBefore("-");
    at(0.2, [&] {
        postedBefore = t.lobby.posted();
        sentBefore = sock.sent;
        sock.connectNow();
    });
    seconds(0.5);
    EXPECT_EQ(postedBefore, std::vector<std::uint32_t>{0x16}) << "the lobby hears of the new login first";
    EXPECT_TRUE(sentBefore.isEmpty());
    const std::vector<yx::MessageFrame> sent = sock.frames();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(yx::FrameType(sent[0]), yx::MsgRelogin);
    EXPECT_EQ(sent[0][yx::kTokenPos], 0x12);
    EXPECT_EQ(sent[0][yx::kTokenPos + 1], 0x34);
    EXPECT_EQ(yx::FrameType(sent[1]), yx::MsgKeepAlive);
    EXPECT_TRUE(c().flags.LoginPending);
    EXPECT_TRUE(conn().TickFlag[yx::BlockLinkCheck]);
    // The next 3-second tick finds the link back and unloads the window.
    seconds(2.5);
    EXPECT_FALSE(loaded());
    EXPECT_EQ(attempts(), 1);
    EXPECT_FALSE(c().ended());
}

// A server that stays away, silent or refusing: exactly 16 attempts, the message box, the lobby
// restored and the end about 52 s after the drop.
TEST_F(ReconnectTest, ASilentServerGetsSixteenAttemptsThenTheClientEnds) { staysAway(false); }
TEST_F(ReconnectTest, ARefusingServerGetsSixteenAttemptsThenTheClientEnds) { staysAway(true); }

TEST_F(ReconnectTest, TheAttemptsStopWhenTheHandEnds) {
    dropDuringAHand();
    seconds(4.1);
    EXPECT_EQ(attempts(), 1);
    c().flags.HandRunning = false;
    seconds(30);
    EXPECT_EQ(attempts(), 1);
    EXPECT_FALSE(c().ended());
    EXPECT_TRUE(loaded()) << "the window stays loaded and hidden";
    EXPECT_FALSE(yx::Reconnecting(c()));
    // The lobby's log-in request then makes a fresh login.
    lobbySends(0x16);
    EXPECT_FALSE(loaded());
    EXPECT_EQ(conn().LoginFrame[3], yx::MsgLogin);
    EXPECT_EQ(conn().LoginFrame[yx::kTokenPos], 0);
}

// A new connection starts on a frame boundary: whole frames that came before the drop are still
// handled, the part of one that did not is dropped.
TEST_F(ReconnectTest, ANewConnectionDropsAPartlyReceivedFrame) {
    startLoggedIn();
    c().flags.HandRunning = true;
    yx::MessageFrame whole = Frame(30);
    sock.deliver(yx::FrameBytes(whole) + yx::FrameBytes(Frame(31)).left(100));
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), yx::kFrameSize + 100);
    sock.dropNow();
    seconds(4.2);
    EXPECT_EQ(yx::ReceiveRingWaiting(c()) % yx::kFrameSize, 0);
    sock.connectNow();
    ticks(4);
    serverSends(Frame(32));
    ticks(6);
    EXPECT_EQ(conn().RecvHeader.MsgType, 32);
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), 0);
}

}  // namespace
}  // namespace conntest
