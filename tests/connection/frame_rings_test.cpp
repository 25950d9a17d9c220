// Tests of frames and rings: received chunks become whole frames, the wrap, header decoding, the token,
// seat names, frames queued by the client, and full rings.
#include <gtest/gtest.h>

#include "connection/dispatcher.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection_fixture.h"
#include "support/table_window.h"

namespace conntest {
namespace {

using testserver::Frame;
using yx::MessageFrame;

// An ignored type whose token tells the frames apart once dispatched.
MessageFrame tokenFrame(std::uint8_t token) {
    // The second token byte is one more than the first, so token 7 travels as 7, 8. The tests that
    // use this frame compare the first byte.
    MessageFrame f = Frame(30);
    yx::SetFrameToken(f, token, static_cast<std::uint8_t>(token + 1));
    return f;
}

// LinkToken is overwritten when a frame is dispatched, so token() tells which frame was dispatched
// last. The tests number their frames from 1 because 0 has to mean that none has been dispatched
// yet.
class RingTest : public ConnectionTest {
protected:
    void SetUp() override { startLoggedIn(); }
    int token() { return conn().LinkToken[0]; }
};

TEST_F(RingTest, FiveThenTwoHundredSixtySevenBytesMakeOneFrame) {
    const QByteArray bytes = yx::FrameBytes(tokenFrame(7));
    sock.deliver(bytes.left(5));
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), 5);
    ticks(3);
    EXPECT_EQ(token(), 0);  // nothing whole yet
    sock.deliver(bytes.mid(5));
    // One tick is not enough: the first tick after data arrives dispatches nothing, and the frame
    // is handled on the second.
    ticks(2);
    EXPECT_EQ(token(), 7);
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), 0);
}

TEST_F(RingTest, TwoFramesInOneChunkAreDispatchedOnConsecutiveTicks) {
    sock.deliver(yx::FrameBytes(tokenFrame(1)) + yx::FrameBytes(tokenFrame(2)));
    // After the idle first tick one frame is handled per tick, even when several are waiting whole
    // in the ring.
    ticks(1);
    EXPECT_EQ(token(), 0);
    ticks(1);
    EXPECT_EQ(token(), 1);
    ticks(1);
    EXPECT_EQ(token(), 2);
}

TEST_F(RingTest, OddChunksLoseNoByte) {
    QByteArray all;
    for (std::uint8_t k = 1; k <= 3; ++k) all += yx::FrameBytes(tokenFrame(k));
    // Three frames of 272 bytes make 816 bytes, so this is eight chunks of 101 and one of 8. The
    // frame boundaries at 272 and 544 fall inside chunks, so a chunk can end one frame and begin
    // the next.
    for (qsizetype at = 0; at < all.size(); at += 101) sock.deliver(all.mid(at, 101));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        ticks(1);
        seen.push_back(token());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(conn().RecvReadPos, 3 * yx::kFrameSize);
}

TEST_F(RingTest, WritesWrapAndFramesStayWhole) {
    // Equal positions mean an empty ring, so both must be moved together. The first frame then
    // fills the last slot before the end of the ring and the second starts at position 0, which
    // leaves the write position at one frame size.
    conn().RecvReadPos = conn().RecvWritePos = yx::kRingSize - yx::kFrameSize;
    sock.deliver(yx::FrameBytes(tokenFrame(4)) + yx::FrameBytes(tokenFrame(5)));
    EXPECT_EQ(conn().RecvWritePos, yx::kFrameSize);
    ticks(2);
    EXPECT_EQ(token(), 4);
    // The read position has wrapped to 0 after one frame; the second frame is still in the ring
    // until the next tick.
    EXPECT_EQ(conn().RecvReadPos, 0);
    ticks(1);
    EXPECT_EQ(token(), 5);
    EXPECT_EQ(conn().RecvReadPos, yx::kFrameSize);
}

// How a parameter is decoded depends on the message type. For type 9 the high byte of parameter 0
// is ignored, so 0x12 0x34 gives 0x34. For type 17 the two bytes form a signed number, high byte
// first: FF FE is -2 and 01 02 is 258.
TEST(FrameHeader, ReceivedFieldsAsTheClientReadsThem) {
    MessageFrame f;
    f[3] = 9;
    f[8] = 0x12;
    f[9] = 0x34;
    EXPECT_EQ(yx::ReadHeader(f).Param[0], 0x34);

    f[3] = 17;
    f[8] = 0xFF;
    f[9] = 0xFE;
    f[10] = 0x01;
    f[11] = 0x02;
    EXPECT_EQ(yx::ReadHeader(f).Param[0], -2);
    EXPECT_EQ(yx::ReadHeader(f).Param[1], 258);

    // Byte 2 does not count towards the type, so 01 03 is type 3, and of byte 6 just the low part
    // is the seat: 0x12 gives 2.
    MessageFrame s;
    s[2] = 0x01;
    s[3] = 0x03;
    s[6] = 0x12;
    s[5] = 7;
    s[7] = 9;
    const yx::MessageHeader h = yx::ReadHeader(s);
    EXPECT_EQ(h.MsgType, 3);
    EXPECT_EQ(h.Seat, 2);
    EXPECT_EQ(h.Aux1, 7);
    EXPECT_EQ(h.Aux2, 9);
}

TEST_F(RingTest, TokenIsTakenFromEveryTypeButTwentyNine) {
    for (int type : {8, 24, 30, 200}) {
        MessageFrame f = Frame(type);
        yx::SetFrameToken(f, static_cast<std::uint8_t>(type), 0x77);
        serverSends(f);
        ticks(2);
        EXPECT_EQ(token(), type);
        EXPECT_EQ(conn().LinkToken[1], 0x77);
    }
    // The loop leaves 200 as the first token byte. The reply carries 0xEE 0xEE, so a token still
    // at 200 shows that it was not taken from this type.
    MessageFrame relogin = testserver::ReloginReply(1);
    yx::SetFrameToken(relogin, 0xEE, 0xEE);
    serverSends(relogin);
    ticks(2);
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_EQ(token(), 200);
}

// Seat bit 4 is index 2 here. A later name is added to the one already held and does not replace
// it, which is why "x" ends up behind the sixteen characters.
TEST_F(RingTest, SeatNamesAreAppendedUpToTheFirstZero) {
    serverSends(testserver::SeatName(4, QByteArray()));
    ticks(2);
    EXPECT_EQ(conn().SeatNames[2], QString());
    serverSends(testserver::SeatName(4, "0123456789abcdef"));
    ticks(2);
    EXPECT_EQ(conn().SeatNames[2], QStringLiteral("0123456789abcdef"));
    serverSends(testserver::SeatName(4, "x"));
    ticks(2);
    EXPECT_EQ(conn().SeatNames[2], QStringLiteral("0123456789abcdefx"));
}

TEST_F(RingTest, PartlyArrivedFrameSurvivesDroppingTheWaitingFrames) {
    const QByteArray second = yx::FrameBytes(tokenFrame(9));
    sock.deliver(yx::FrameBytes(tokenFrame(8)) + second.left(100));
    // Whole frames are dropped but the 100 bytes of the unfinished one must stay. Without them the
    // remaining 172 bytes would be read as the start of a frame, and what follows would be out of
    // step.
    yx::DropWaitingFrames(c());
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), 100);
    sock.deliver(second.mid(100));
    ticks(2);
    EXPECT_EQ(token(), 9);
}

yx::MessageFrame queuedFrame(yx::Client& c, int i) {
    yx::MessageFrame f;
    // Copies the frame i places behind the read position without taking it out of the ring. The
    // modulo is needed for each byte because a frame may run past the ring's end. The caller must
    // know that frame i is queued; otherwise old ring contents are returned.
    for (int b = 0; b < yx::kFrameSize; ++b) f[b] = c.conn.SendRing[(c.conn.SendReadPos + i * yx::kFrameSize + b) % yx::kRingSize];
    return f;
}

TEST_F(RingTest, QueuedFrameCarriesHeaderParametersAndToken) {
    conn().LinkToken[0] = 0xAB;
    conn().LinkToken[1] = 0xCD;
    sock.failNow();  // nothing leaves: the frame stays to be looked at
    yx::MessageHeader h;
    h.MsgType = yx::MsgDiscard;
    h.Seat = 4;
    h.Param[0] = 1;
    h.Param[2] = 0x2015;
    h.Param[3] = 0x4000 + 0x23;
    // Parameter p is written at bytes 8 + 2p and 9 + 2p, high byte first: parameter 3 is 0x4023
    // and becomes 40 23 at bytes 14 and 15. A value of -1 becomes FF FF. The token goes to bytes
    // 260 and 261.
    yx::QueueMessage(c(), h);
    h.Param[3] = -1;
    yx::QueueMessage(c(), h);
    const MessageFrame a = queuedFrame(c(), 0), b = queuedFrame(c(), 1);
    EXPECT_EQ(a[2], 0);
    EXPECT_EQ(a[3], 2);
    EXPECT_EQ(a[6], 4);
    EXPECT_EQ(a[8], 0x00);
    EXPECT_EQ(a[9], 0x01);
    EXPECT_EQ(a[12], 0x20);
    EXPECT_EQ(a[13], 0x15);
    EXPECT_EQ(a[14], 0x40);
    EXPECT_EQ(a[15], 0x23);
    EXPECT_EQ(b[14], 0xFF);
    EXPECT_EQ(b[15], 0xFF);
    EXPECT_EQ(a[260], 0xAB);
    EXPECT_EQ(a[261], 0xCD);
    EXPECT_TRUE(conn().TickFlag[0]);
}

TEST_F(RingTest, ChatTextIsCutToOneHundredCharactersAndAnEmptyOneIsNotSent) {
    sock.failNow();
    yx::MessageHeader chat;
    chat.MsgType = yx::MsgChat;
    yx::QueueMessage(c(), chat);
    EXPECT_EQ(yx::SendRingWaiting(c()), 0);

    // The text starts at byte 16, so 100 characters end at byte 115 and byte 116 is the closing
    // zero. Queueing empties ChatOut, so it has to be set again before the next chat message.
    conn().ChatOut = QString(101, u'x');
    yx::QueueMessage(c(), chat);
    EXPECT_TRUE(conn().ChatOut.isEmpty());
    const MessageFrame cut = queuedFrame(c(), 0);
    EXPECT_EQ(cut[115], 'x');
    EXPECT_EQ(cut[116], 0);

    // The limit counts characters, not bytes: 100 wide characters take 200 bytes, 16 to 215.
    conn().ChatOut = QString(100, u'中');
    yx::QueueMessage(c(), chat);
    const MessageFrame wide = queuedFrame(c(), 1);
    EXPECT_EQ(wide[214], 0xD6);  // 中 is D6 D0
    EXPECT_EQ(wide[215], 0xD0);
    EXPECT_EQ(wide[216], 0);

    conn().ChatOut = QStringLiteral("ab你好");
    yx::QueueMessage(c(), chat);
    const MessageFrame mixed = queuedFrame(c(), 2);
    const QByteArray expected("ab\xC4\xE3\xBA\xC3", 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mixed[16 + i], static_cast<std::uint8_t>(expected[i])) << i;
    EXPECT_EQ(mixed[22], 0);
}

TEST_F(RingTest, FullSendRingKeepsItsFramesAndTakesNoMore) {
    sock.failNow();
    yx::MessageHeader h;
    h.MsgType = yx::MsgKeepAlive;
    // The numbers 0 to 126 mark the frames. The ring takes 127 of them; the next is dropped
    // silently, and the first and last numbers show that it overwrote neither end.
    for (int i = 0; i < 127; ++i) {
        h.Param[0] = i;
        yx::QueueMessage(c(), h);
    }
    EXPECT_EQ(yx::SendRingWaiting(c()), 127 * yx::kFrameSize);
    h.Param[0] = 500;
    yx::QueueMessage(c(), h);
    EXPECT_EQ(yx::SendRingWaiting(c()), 127 * yx::kFrameSize);
    EXPECT_EQ(yx::FrameParam(queuedFrame(c(), 0), 0), 0);
    EXPECT_EQ(yx::FrameParam(queuedFrame(c(), 126), 0), 126);
}

TEST_F(RingTest, FullReceiveRingRestoresTheLobbyAndEnds) {
    conn().TickFlag[1] = false;
    // The ring holds one byte less than its size, because a write position that caught up with the
    // read position would look like an empty ring. The next byte therefore ends the client.
    yx::RunGuarded(c(), [&] { yx::ReceiveBytes(c(), QByteArray(yx::kRingSize - 1, '\0')); });
    EXPECT_FALSE(c().ended());
    yx::RunGuarded(c(), [&] { yx::ReceiveBytes(c(), QByteArray(1, '\0')); });
    EXPECT_TRUE(c().ended());
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received.back().message.wParam, platform::kScRestore);
}

TEST_F(RingTest, QueuedFramesWaitForTheLoginOfTheirConnection) {
    // A new connection: a frame queued before its login frame is written goes after it.
    yx::RunGuarded(c(), [&] { lobbySends(0x16); });
    yx::MessageHeader h;
    h.MsgType = yx::MsgKeepAlive;
    yx::QueueMessage(c(), h);
    sock.connectNow();
    ticks(1);
    EXPECT_TRUE(sock.sent.isEmpty());
    ticks(4);
    // The login comes first although the keep-alive was queued earlier.
    EXPECT_EQ(sock.sentTypes(), (std::vector<int>{yx::MsgLogin, yx::MsgKeepAlive}));
}

TEST(MessageTypeTable, NamesAndDirections) {
    EXPECT_STREQ(yx::MessageTypeName(18), "MsgLogin");
    EXPECT_STREQ(yx::MessageTypeName(41), "MsgResumeTable");
    EXPECT_STREQ(yx::MessageTypeName(8), "unknown");
    for (int type : {1, 2, 3, 4, 5, 6, 7, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 29, 40, 41})
        EXPECT_TRUE(testing_support::IsServerMessageType(type)) << type;
    // Types 8, 24 and 30, which carry tokens in the tests above, are among those that are no
    // server messages.
    for (int type : {0, 8, 10, 13, 24, 28, 30, 39, 42, 255}) EXPECT_FALSE(testing_support::IsServerMessageType(type)) << type;
}

}  // namespace
}  // namespace conntest
