// End to end, as the lobby starts the client: login accepted or refused, the lobby's status query,
// a link lost outside a hand, the lobby's leave request and a later log-in request.
#include "e2e_fixture.h"

#include <random>

#include "connection/message_types.h"

namespace e2e {
namespace {

using testserver::Step;
using yx::MessageFrame;

// Copies the half-open range from..from + length out of the frame; the caller keeps that range
// inside the frame.
QByteArray bytesOf(const MessageFrame& f, int from, int length) {
    QByteArray out;
    for (int i = from; i < from + length; ++i) out += static_cast<char>(f[i]);
    return out;
}

TEST_F(EndToEnd, AcceptedLoginWelcomesTellsTheLobbyAndAnswersItsStatusQuery) {
    launch(commandLine());
    ASSERT_FALSE(c().ended());
    // Checked before anything pumps the event loop through runUntil, because the same line turns
    // into the success text once the login is accepted.
    EXPECT_EQ(sysmsg(0), QStringLiteral("正在连接服务器..."));
    ASSERT_TRUE(lobbyGot(kPosted0x16));
    ASSERT_TRUE(runUntil([&] { return !server.receivedOfType(yx::MsgLogin).empty(); }));

    const MessageFrame login = server.received().front();
    EXPECT_EQ(yx::FrameType(login), yx::MsgLogin);
    // Byte 3 holds the frame type, and the other fifteen header bytes must be zero. The literal
    // pins the value on the wire, whatever the constant says.
    EXPECT_EQ(bytesOf(login, 0, 16), QByteArray(16, '\0').replace(3, 1, "\x12"));
    EXPECT_EQ(bytesOf(login, 16, 16), QByteArray("player1").leftJustified(16, '\0'));
    // Nine characters and one zero fill the ten bytes from 32 to 41; the zeros checked next run
    // from 42 up to 272.
    EXPECT_EQ(bytesOf(login, 32, 10), QByteArray("pass-word").leftJustified(10, '\0'));
    EXPECT_EQ(bytesOf(login, 42, 230), QByteArray(230, '\0'));

    ASSERT_TRUE(runUntil([&] { return sysmsg(0) == QStringLiteral("连接服务器成功！"); }));
    EXPECT_TRUE(sysmsg(1).startsWith(QStringLiteral("欢迎进入云岫麻将 ")));
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    EXPECT_TRUE(c().flags.LoginOk);

    lobby.post(0x465);
    ASSERT_TRUE(lobbyGot(kPosted0x400));
    EXPECT_FALSE(c().ended());
    // Both messages were awaited above, so neither index can be -1 and this compares real
    // positions.
    EXPECT_LT(lobby.received().indexOf(kPosted0x16), lobby.received().indexOf(kPosted0x303));
}

TEST_F(EndToEnd, RefusedLoginTellsTheLobbyRestoresItAndEnds) {
    server.loginAnswer = 2;
    launch(commandLine());
    ASSERT_TRUE(runUntil([&] { return c().ended(); }));
    ASSERT_TRUE(lobbyGot(kRestore));
    // The whole list is compared, so an extra, absent or reordered message fails too.
    EXPECT_EQ(lobby.received(), (QStringList{kPosted0x16, kPosted0x16, kRestore}));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(EndToEnd, LinkLostOutsideAHandRestoresTheLobbyAndLeavesTheTable) {
    launch(commandLine());
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    // Waits until the seat is filled; otherwise the check for a zero SeatBit after the drop could
    // pass without anything having been cleared.
    ASSERT_TRUE(runUntil([&] { return c().table.Seats[0].SeatBit != 0; }));
    server.drop();
    ASSERT_TRUE(lobbyGot(kRestore));
    ASSERT_TRUE(runUntil([&] { return socket.state() == platform::kSocketClosed; }));
    EXPECT_FALSE(c().ended());
    EXPECT_EQ(c().table.Seats[0].SeatBit, 0);
    EXPECT_EQ(c().table.Seats[0].Name, QString());
    EXPECT_TRUE(c().form().window.minimized());
    EXPECT_FALSE(c().flags.LoginPending);
}

TEST_F(EndToEnd, LeaveRequestSendsTheLeaveFrameThenAnswersAndALaterLoginStartsAfresh) {
    server.ownSeat = 1;
    launch(commandLine());
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    // SeatBit is one bit per seat: seat 1 gives 1 << 1 = 2, and seat 3 further down gives 1 << 3 =
    // 8.
    ASSERT_TRUE(runUntil([&] { return c().table.Seats[0].SeatBit == 2; }));
    server.setToken(0x31, 0x32);
    server.run({Step::send(testserver::Frame(30)),
                Step::expect(yx::MsgSeatStatus, QStringLiteral("the leave frame"), [](const MessageFrame& f) {
                    return f[6] == 2 && yx::FrameParam(f, 0) == 0 && yx::FrameParam(f, 3) == 0 && f[260] == 0 &&
                           f[261] == 0;
                })});
    // Makes sure the client holds a non-zero link token before it is asked to leave.
    ASSERT_TRUE(runUntil([&] { return c().conn.LinkToken[0] == 0x31; }));

    // When the leave frame reaches the server, the client still holds the table: no answer yet.
    int answersBeforeLeaveFrame = -1, seatBitAtLeaveFrame = -1;
    // Records the state at the moment the frame arrives, which could no longer be seen after the
    // wait below. If no such frame comes, both values stay -1 and the expectations fail.
    server.onFrame = [&](const MessageFrame& f) {
        if (yx::FrameType(f) != yx::MsgSeatStatus) return;
        answersBeforeLeaveFrame = static_cast<int>(lobby.received().count(kPosted0x400));
        seatBitAtLeaveFrame = c().table.Seats[0].SeatBit;
    };
    lobby.post(0x303);
    ASSERT_TRUE(lobbyGot(kPosted0x400));
    EXPECT_EQ(answersBeforeLeaveFrame, 0);
    EXPECT_EQ(seatBitAtLeaveFrame, 2);
    // The hook captures locals of this test by reference, while the server belongs to the fixture
    // and outlives them.
    server.onFrame = nullptr;
    EXPECT_TRUE(server.scriptDone()) << server.failure().toStdString();
    EXPECT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    EXPECT_EQ(socket.state(), platform::kSocketClosed);
    EXPECT_EQ(c().table.Seats[0].SeatBit, 0);

    // Seated again, at another seat: a fresh login on a new connection, and the new seat list counts.
    server.ownSeat = 3;
    lobby.post(0x16);
    // The first login's 0x303 is still in the list, so a count of 1 would be met at once.
    ASSERT_TRUE(lobbyGot(kPosted0x303, 2));
    const std::vector<MessageFrame> logins = server.receivedOfType(yx::MsgLogin);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(server.connectionCount(), 2);
    EXPECT_EQ(logins[1][3], yx::MsgLogin);
    // Zero again although the client held a non-zero token in between: nothing of the old link may
    // carry over into the new login.
    EXPECT_EQ(logins[1][260], 0);
    EXPECT_EQ(logins[1][261], 0);
    EXPECT_EQ(bytesOf(logins[1], 0, 272), bytesOf(logins[0], 0, 272));
    ASSERT_TRUE(runUntil([&] { return c().table.Seats[0].SeatBit == 8; }));
}

TEST_F(EndToEnd, SurvivesStreamsOfRandomFrames) {
    // Each stream goes to a freshly started client; a stream may end its client, but only through one
    // of the client's own exits (anything else would take this test down with it).
    std::mt19937 random(20240518);
    int dispatched = 0, completed = 0;
    for (int stream = 0; stream < 8; ++stream) {
        // The first stream uses the client made by SetUp; each later one replaces it, so no state
        // passes from stream to stream.
        if (stream > 0) client = std::make_unique<yx::Client>(os);
        launch(commandLine());
        ASSERT_TRUE(runUntil([&] { return c().flags.LoginOk; }));
        int sent = 0;
        while (sent < 60 && !c().ended() && server.clientConnected()) {
            MessageFrame f;
            // Keeps the low byte of each draw. The seed fixes the sequence, but a stream cut short
            // shifts where the next one starts in it.
            for (int i = 0; i < yx::kFrameSize; ++i) f[i] = static_cast<std::uint8_t>(random());
            if (f[3] == yx::MsgLogin || f[3] == yx::MsgReloginReply) f[3] = 30;  // those end the client at once
            server.sendFrame(f);
            ++sent;
            // Every 20 frames, waits for the read position to catch up with the write position.
            // The result is not asserted, as a client that has ended is a valid outcome.
            if (sent % 20 == 0)
                runUntil([&] { return c().ended() || c().conn.RecvReadPos == c().conn.RecvWritePos; });
        }
        runUntil([&] { return c().ended() || c().conn.RecvReadPos == c().conn.RecvWritePos; });
        dispatched += sent;
        if (!c().ended()) ++completed;
    }
    // Eight streams of 60 frames make at most 480 sent; the lower bound leaves room for clients
    // that end early, and the next check wants at least one client still running after its stream.
    EXPECT_GE(dispatched, 100);
    EXPECT_GE(completed, 1);
}

}  // namespace
}  // namespace e2e
