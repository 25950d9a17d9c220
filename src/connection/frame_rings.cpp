// The receive and send rings: queuing frames, taking received frames, and the socket's data and close events.
#include "connection/frame_rings.h"

#include <algorithm>

#include "client/client.h"
#include "connection/chat_reader.h"
#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection/socks5_proxy.h"
#include "platform/gbk.h"
#include "table/tile_helpers.h"

namespace yx {

namespace {

constexpr int kMaxWaitingFrames = kRingSize / kFrameSize - 1;  // equal positions mean empty

int waiting(int readPos, int writePos) { return static_cast<int>(platform::floorMod(writePos - readPos, kRingSize)); }

using Ring = platform::CheckedArray<std::uint8_t, kRingSize>;

// Copies n bytes (at most a ring's size) out of the ring from position at, wrapping at its end.
template <class Out>
void copyFromRing(const Ring& ring, int at, int n, Out out) {
    if (!Ring::contains(at) || n < 0 || n > kRingSize) platform::fail("ring copy outside the ring");
    const int first = std::min(n, kRingSize - at);
    out = std::copy_n(ring.begin() + at, first, out);
    std::copy_n(ring.begin(), n - first, out);
}

// Copies n bytes (at most a ring's size) into the ring from position at, wrapping at its end.
template <class In>
void copyIntoRing(Ring& ring, int at, int n, In in) {
    if (!Ring::contains(at) || n < 0 || n > kRingSize) platform::fail("ring copy outside the ring");
    const int first = std::min(n, kRingSize - at);
    std::copy_n(in, first, ring.begin() + at);
    std::copy_n(in + first, n - first, ring.begin());
}

// Type 3: the seat's account name (bytes 16-31 up to the first 0) is appended to its seat's entry.
void readSeatName(Client& c) {
    const MessageFrame& f = c.conn.CurFrame;
    QString& entry = c.conn.SeatNames[BitIndex(c.conn.RecvHeader.Seat)];
    for (int i = kPayloadStart; i < kPayloadStart + 16; ++i) {
        if (f[i] == 0) break;
        entry += QChar(f[i]);
    }
}

}  // namespace

int ReceiveRingWaiting(const Client& c) { return waiting(c.conn.RecvReadPos, c.conn.RecvWritePos); }
int SendRingWaiting(const Client& c) { return waiting(c.conn.SendReadPos, c.conn.SendWritePos); }

void QueueMessage(Client& c, const MessageHeader& header) {
    ConnectionState& s = c.conn;
    // A spectator watches: of the queued frames it sends only keep-alives.
    if (c.flags.IsSpectator && header.MsgType != MsgKeepAlive) {
        if (header.MsgType == MsgChat) s.ChatOut.clear();
        return;
    }
    MessageFrame frame;
    WriteHeader(frame, header);
    if (frame[3] == MsgChat) {
        if (s.ChatOut.isEmpty()) return;
        QByteArray text = platform::encodeGbkPrefix(s.ChatOut, 100);
        text.truncate(200);
        for (int i = 0; i < text.size(); ++i) frame[kPayloadStart + i] = static_cast<std::uint8_t>(text[i]);
        s.ChatOut.clear();
    }
    frame[kTokenPos] = s.LinkToken[0];
    frame[kTokenPos + 1] = s.LinkToken[1];
    // A full ring keeps the frames that wait in it intact; the new one is not queued.
    if (SendRingWaiting(c) < kMaxWaitingFrames * kFrameSize) {
        copyIntoRing(s.SendRing, s.SendWritePos, kFrameSize, frame.begin());
        s.SendWritePos = (s.SendWritePos + kFrameSize) % kRingSize;
    }
    ArmBlock(c, BlockSend);
}

void ReadServerMessage(Client& c) {
    ConnectionState& s = c.conn;
    copyFromRing(s.ReceiveRing, s.RecvReadPos, kFrameSize, s.CurFrame.begin());
    // The read position moves on before the frame is handled, so no failure can misalign the stream.
    s.RecvReadPos = (s.RecvReadPos + kFrameSize) % kRingSize;
    s.RecvHeader = ReadHeader(s.CurFrame);
    try {
        if (s.RecvHeader.MsgType == MsgSeatName) readSeatName(c);
        if (s.RecvHeader.MsgType == MsgChat) ReadChatLine(c);
    } catch (const platform::RuntimeError&) {
        // The rest of this frame's reading is abandoned, without a message.
    }
}

void ReceiveBytes(Client& c, const QByteArray& bytes) {
    ConnectionState& s = c.conn;
    if (s.TunnelOpen) {
        // An arrival delays the reading of a fresh frame by up to two ticks; a frame that already waits
        // keeps its turn, so a steady trickle of small writes cannot hold the reader back.
        const bool frameWaiting = ReceiveRingWaiting(c) >= kFrameSize;
        // The ring is full when the write position comes round to the read position: the byte that
        // does it is still written, then the program ends.
        const int room = static_cast<int>(platform::floorMod(s.RecvReadPos - s.RecvWritePos - 1, kRingSize));
        const bool fills = bytes.size() > room;
        const int n = fills ? room + 1 : static_cast<int>(bytes.size());
        copyIntoRing(s.ReceiveRing, s.RecvWritePos, n, reinterpret_cast<const std::uint8_t*>(bytes.constData()));
        s.RecvWritePos = (s.RecvWritePos + n) % kRingSize;
        if (fills) RestoreLobbyAndEnd(c, EndCause::ReceiveRingFull);
        if (frameWaiting)
            s.TickFlag[BlockReceive] = true;
        else
            ArmBlock(c, BlockReceive);
    } else {
        ReceiveProxyBytes(c, bytes);
    }
}

void Winsock1_DataArrival(Client& c) { ReceiveBytes(c, c.os.socket->fetch()); }

void Winsock1_Close(Client& c) {
    c.os.socket->close();
    ProxyLinkClosed(c);  // a hang-up in the middle of the proxy negotiation
    WakeScheduler(c);  // the link check sees the loss on the next tick
}

void EmptyRings(Client& c) {
    c.conn.RecvReadPos = c.conn.RecvWritePos = 0;
    c.conn.SendReadPos = c.conn.SendWritePos = 0;
}

void DropPartialFrame(Client& c) {
    ConnectionState& s = c.conn;
    const int partial = ReceiveRingWaiting(c) % kFrameSize;
    s.RecvWritePos = static_cast<int>(platform::floorMod(s.RecvWritePos - partial, kRingSize));
}

void DropWaitingFrames(Client& c) {
    ConnectionState& s = c.conn;
    // The read position always stands on a frame boundary and a frame never wraps, so the bytes of a
    // frame under way lie together just before the write position.
    const int partial = ReceiveRingWaiting(c) % kFrameSize;
    const int from = s.RecvWritePos - partial;
    for (int i = 0; i < partial; ++i) s.ReceiveRing[i] = s.ReceiveRing[from + i];
    s.RecvReadPos = 0;
    s.RecvWritePos = partial;
    s.SendReadPos = s.SendWritePos = 0;
}

}  // namespace yx
