// The 272-byte message frame, the sender's header record, and reading and writing their fields.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <ostream>

#include "platform/error.h"

namespace yx {

inline constexpr int kFrameSize = 272;
inline constexpr int kPayloadStart = 16;
inline constexpr int kTokenPos = 260;

// One frame in either direction; every byte access is range-checked.
using MessageFrame = platform::CheckedArray<std::uint8_t, kFrameSize>;

// The sender's record of a frame's header. In the received header (RecvHeader) each parameter is the
// low byte of its field, except in type 17, where it is the whole signed 16-bit value.
struct MessageHeader {
    int MsgType = 0;
    std::uint8_t Aux1 = 0;
    std::uint8_t Seat = 0;
    std::uint8_t Aux2 = 0;
    platform::CheckedArray<int, 4> Param;
    bool operator==(const MessageHeader&) const = default;
};

void PrintTo(const MessageHeader& h, std::ostream* os);

// Writes the header into bytes 2-15 as a sender does: type big-endian in bytes 2-3, Aux1, Seat, Aux2 in
// bytes 5-7, the parameters big-endian two's complement in bytes 8-15. A value that does not fit its
// bytes leaves them as they were.
void WriteHeader(MessageFrame& frame, const MessageHeader& header);

// Decodes a received frame's header as the client reads it: type from byte 3 only, the seat from the low
// four bits of byte 6, each parameter from its low byte (type 17: the signed 16-bit value).
MessageHeader ReadHeader(const MessageFrame& frame);

// Raw accessors used by senders and by the test server.
int FrameType(const MessageFrame& frame);          // bytes 2-3, big-endian
int FrameParam(const MessageFrame& frame, int k);  // bytes 8+2k, 9+2k, big-endian signed 16-bit
void SetFrameToken(MessageFrame& frame, std::uint8_t t0, std::uint8_t t1);

MessageFrame FrameFromBytes(const QByteArray& bytes);  // the first 272 bytes (zero padded)
QByteArray FrameBytes(const MessageFrame& frame);

// Prints a frame as its decoded header and token (never the payload: it may hold the verification text).
void PrintTo(const MessageFrame& frame, std::ostream* os);

// Reads bytes of a frame within [begin, end): a read past end yields 0 and marks the reader bad, so no
// field can run into the bytes of the next one or past the frame.
class FrameReader {
public:
    FrameReader(const MessageFrame& frame, int begin, int end) : frame_(frame), pos_(begin), end_(end) {}
    std::uint8_t peek(int ahead = 0) const;
    std::uint8_t take();
    int position() const { return pos_; }
    bool atEnd() const { return pos_ >= end_; }
    bool bad() const { return bad_; }

private:
    const MessageFrame& frame_;
    int pos_;
    int end_;
    bool bad_ = false;
};

}  // namespace yx
