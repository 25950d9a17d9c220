// Tests of the lobby link, row by row of its message tables: what the client posts and sends to the
// lobby, and how it answers each of the lobby's four messages.
#include <gtest/gtest.h>

#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

using platform::WindowMessage;

// Sends lobby messages to a client seated at a table and checks three things: the answer posted
// back, the frames on the socket and the table state left behind. SetUp logs in, gives the own
// seat bit 2 and empties the lobby's list, so what a test finds there was caused by its own
// messages. Requests go through deliver, which runs the client's handler under RunGuarded. The
// leave cases depend on order: the frame goes out, the client waits, the table is cleared, and
// then the lobby gets its answer.
class LobbyTest : public ConnectionTest {
protected:
    void SetUp() override {
        startLoggedIn();
        serverSends(testserver::LoginReply(1));
        ticks(2);
        c().table.Seats[0].SeatBit = 2;
        t.lobby.received.clear();
    }
    std::uint32_t deliver(std::uint32_t msg) {
        // The start value 99 tells a handler that returned 0 from one that never got as far as
        // returning.
        std::uint32_t r = 99;
        yx::RunGuarded(c(), [&] { r = lobbySends(msg); });
        return r;
    }
    std::vector<std::uint32_t> posted() { return t.lobby.posted(); }
};

TEST_F(LobbyTest, RestoreAndMinimiseSendTheSystemCommands) {
    yx::RunGuarded(c(), [&] {
        yx::RestoreLobbyWindow(c());
        yx::MinimizeLobbyWindow(c());
        yx::PostToLobby(c(), 0x467);
    });
    ASSERT_EQ(t.lobby.received.size(), 3u);
    // The last field separates the two ways of sending: 1 for the system commands, 0 for the plain
    // post of 0x467.
    EXPECT_EQ(t.lobby.received[0].message, (WindowMessage{platform::kWmSysCommand, platform::kScRestore, 0, 1}));
    EXPECT_EQ(t.lobby.received[1].message, (WindowMessage{platform::kWmSysCommand, platform::kScMinimize, 0, 1}));
    EXPECT_EQ(t.lobby.received[2].message, (WindowMessage{0x467, 0, 0, 0}));
    EXPECT_EQ(t.lobby.received[0].title, QStringLiteral("闻洛山庄"));
}

TEST_F(LobbyTest, WithoutLobbyRestoreAndMinimiseEndButAPostDoesNot) {
    t.lobby.windows.clear();
    // The post comes first because ending is final: once MinimizeLobbyWindow has ended the client,
    // nothing could be learned from a post.
    yx::RunGuarded(c(), [&] { yx::PostToLobby(c(), 0x467); });
    EXPECT_FALSE(c().ended());
    yx::RunGuarded(c(), [&] { yx::MinimizeLobbyWindow(c()); });
    EXPECT_TRUE(c().ended());
}

TEST_F(LobbyTest, StatusQueryIsAnsweredByHandState) {
    // Without a hand the query 0x465 is answered with 0x400. While a hand runs, the answer is
    // 0x465 itself.
    EXPECT_EQ(deliver(0x465), 0u);
    c().flags.HandRunning = true;
    deliver(0x465);
    EXPECT_EQ(posted(), (std::vector<std::uint32_t>{0x400, 0x465}));
}

TEST_F(LobbyTest, StatusQueryAndLeaveRequestWithoutLobbyChangeNothing) {
    // The handler still returns 0, but with nobody to answer, even the leave request keeps the
    // seat and the connection.
    t.lobby.windows.clear();
    EXPECT_EQ(deliver(0x465), 0u);
    EXPECT_EQ(deliver(0x303), 0u);
    EXPECT_FALSE(c().ended());
    EXPECT_TRUE(t.lobby.received.empty());
    EXPECT_TRUE(sock.sent.isEmpty());
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
}

TEST_F(LobbyTest, LeaveRequestWhileLoginPendingOrDuringAHandIsRefused) {
    // The two refusals differ: 0x466 while the login is pending, 0x465 during a hand. The first
    // flag is reset so that the second request meets only the running hand.
    c().flags.LoginPending = true;
    deliver(0x303);
    c().flags.LoginPending = false;
    c().flags.HandRunning = true;
    deliver(0x303);
    EXPECT_EQ(posted(), (std::vector<std::uint32_t>{0x466, 0x465}));
    EXPECT_TRUE(sock.sent.isEmpty());
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
}

TEST_F(LobbyTest, LeaveRequestSendsTheLeaveFrameClearsTheTableThenAnswers) {
    conn().SeatNames[1] = QStringLiteral("old");
    conn().SeriesCount = 3;
    bool sentBeforeClearing = false;
    // Looks in at 0.2 s, inside the wait of about 0.4 s that follows the leave frame. At that
    // moment the frame must be out and the socket still connected, which proves that clearing
    // comes after the wait.
    at(0.2, [&] { sentBeforeClearing = !sock.sent.isEmpty() && sock.state() == platform::kSocketConnected; });
    deliver(0x303);
    EXPECT_TRUE(sentBeforeClearing);
    ASSERT_EQ(sock.frames().size(), 1u);
    const yx::MessageFrame leave = sock.frames()[0];
    EXPECT_EQ(leave[3], yx::MsgSeatStatus);
    EXPECT_EQ(leave[6], 2);
    // Apart from the seat bit in byte 6, the checked range is blank, including the token bytes 260
    // and 261.
    for (int i = 8; i < 272; ++i) EXPECT_EQ(leave[i], 0) << i;
    EXPECT_EQ(posted(), std::vector<std::uint32_t>{0x400});
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    EXPECT_TRUE(conn().SeatNames[1].isEmpty());
    EXPECT_EQ(conn().SeriesCount, 0);
    EXPECT_EQ(c().table.Seats[0].Name, QString());
    EXPECT_FALSE(yx::TimerBongEnabled(c()));
    EXPECT_FALSE(conn().TimerKeepAlive->enabled());
}

TEST_F(LobbyTest, LeaveRequestOnAClosedSocketStillClearsTheTable) {
    // On a dropped link no frame can be sent, yet the table is cleared and the lobby still gets
    // its 0x400.
    sock.dropNow();
    deliver(0x303);
    EXPECT_TRUE(sock.sent.isEmpty());
    EXPECT_EQ(c().table.Seats[0].SeatBit, 0);
    EXPECT_EQ(posted(), std::vector<std::uint32_t>{0x400});
}

TEST_F(LobbyTest, ForcedLeaveLeavesAtOnceEvenDuringAHandAndAnswers) {
    // Either of these flags would refuse a 0x303 request. The forced leave 0x400 ignores both.
    c().flags.HandRunning = true;
    c().flags.LoginPending = true;
    deliver(0x400);
    EXPECT_EQ(sock.sentTypes(), std::vector<int>{yx::MsgSeatStatus});
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    EXPECT_EQ(posted(), std::vector<std::uint32_t>{0x400});
}

TEST_F(LobbyTest, LogInAgainConnectsAndSendsAFreshLogin) {
    // A forced leave closes the socket first, so the login below has to open a new connection.
    deliver(0x400);
    conn().LoginFrame[3] = yx::MsgRelogin;  // as a reconnection leaves it
    yx::SetFrameToken(conn().LoginFrame, 0x12, 0x34);
    c().win.ButtonOff[2] = true;
    // Drops the leave frame just sent, so that the single frame expected later can only be the
    // login.
    sock.sent.clear();
    deliver(0x16);
    EXPECT_TRUE(c().flags.LoginPending);
    EXPECT_FALSE(c().win.ButtonOff[2]);
    // The first connection was made in SetUp, so the second count is the one opened by 0x16.
    EXPECT_EQ(sock.connects, 2);
    EXPECT_TRUE(yx::TimerBongEnabled(c()));
    // The login frame is not sent by the 0x16 handler itself. It follows once the connection is up
    // and the scheduler has ticked.
    sock.connectNow();
    ticks(4);
    ASSERT_EQ(sock.frames().size(), 1u);
    const yx::MessageFrame login = sock.frames()[0];
    EXPECT_EQ(login[3], yx::MsgLogin);
    EXPECT_EQ(login[260], 0);
    EXPECT_EQ(login[261], 0);
    EXPECT_EQ(posted(), (std::vector<std::uint32_t>{0x400, 0x16}));
}

TEST_F(LobbyTest, LogInAgainWithAnotherConnectionKindConnectsNowhere) {
    deliver(0x400);
    conn().ConnectMode = 3;
    deliver(0x16);
    // The count stays at the one connection from SetUp, although the login is marked as pending.
    EXPECT_EQ(sock.connects, 1);
    EXPECT_TRUE(c().flags.LoginPending);
}

TEST_F(LobbyTest, OtherMessagesAreLeftAlone) {
    EXPECT_EQ(deliver(0x10), 0u);
    EXPECT_EQ(deliver(0x467), 0u);
    EXPECT_TRUE(t.lobby.received.empty());
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
}

}  // namespace
}  // namespace conntest
