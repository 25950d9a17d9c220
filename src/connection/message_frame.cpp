// The 272-byte message frame, the sender's header record, and reading and writing their fields.
#include "connection/message_frame.h"

#include <algorithm>

#include "connection/message_types.h"

namespace yx {

// Converts between raw frames and header records, and reads payload bytes within bounds.
// WriteHeader and ReadHeader are not inverses: the writer stores whole 16-bit fields, while the
// reader narrows the type, the seat and, outside type 17, the parameters. FrameType and FrameParam
// return the full fields. FrameReader keeps its own position and records a read past its end
// instead of failing.
void PrintTo(const MessageHeader& h, std::ostream* os) {
    *os << "{" << MessageTypeName(h.MsgType) << " (" << h.MsgType << "), seat " << int(h.Seat) << ", aux "
        << int(h.Aux1) << "/" << int(h.Aux2) << ", params " << h.Param[0] << " " << h.Param[1] << " "
        << h.Param[2] << " " << h.Param[3] << "}";
}

void WriteHeader(MessageFrame& frame, const MessageHeader& header) {
    // Each step stands alone: a value that does not fit leaves its bytes unchanged.
    const int high = header.MsgType / 256;
    const int low = header.MsgType % 256;
    // Type 300 is stored as 1 and 44; for 65536 the high part is 256, so byte 2 stays and only
    // byte 3 is written.
    if (high >= 0 && high <= 255) frame[2] = static_cast<std::uint8_t>(high);
    if (low >= 0 && low <= 255) frame[3] = static_cast<std::uint8_t>(low);
    frame[5] = header.Aux1;
    frame[6] = header.Seat;
    frame[7] = header.Aux2;
    for (int k = 0; k < 4; ++k) {
        const int v = header.Param[k];
        if (v < -32768 || v > 32767) continue;
        // Two's complement keeps the sign: -2 becomes 0xFFFE, stored as 0xFF and then 0xFE.
        const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        frame[8 + 2 * k] = static_cast<std::uint8_t>(word >> 8);
        frame[9 + 2 * k] = static_cast<std::uint8_t>(word & 0xFF);
    }
}

MessageHeader ReadHeader(const MessageFrame& frame) {
    MessageHeader h;
    h.MsgType = frame[3];
    h.Aux1 = frame[5];
    h.Seat = frame[6] & 0x0F;
    h.Aux2 = frame[7];
    for (int k = 0; k < 4; ++k) {
        // A field holding 0x0102 reads as 258 in type 17 and as 2 in other types.
        if (h.MsgType == MsgScoreDetail)
            h.Param[k] = FrameParam(frame, k);
        else
            h.Param[k] = frame[9 + 2 * k];
    }
    return h;
}

int FrameType(const MessageFrame& frame) { return frame[2] * 256 + frame[3]; }

int FrameParam(const MessageFrame& frame, int k) {
    const auto word = static_cast<std::uint16_t>(frame[8 + 2 * k] << 8 | frame[9 + 2 * k]);
    return static_cast<std::int16_t>(word);
}

void SetFrameToken(MessageFrame& frame, std::uint8_t t0, std::uint8_t t1) {
    frame[kTokenPos] = t0;
    frame[kTokenPos + 1] = t1;
}

MessageFrame FrameFromBytes(const QByteArray& bytes) {
    MessageFrame f;
    const int n = std::min<int>(kFrameSize, static_cast<int>(bytes.size()));
    for (int i = 0; i < n; ++i) f[i] = static_cast<std::uint8_t>(bytes[i]);
    return f;
}

QByteArray FrameBytes(const MessageFrame& frame) {
    return QByteArray(reinterpret_cast<const char*>(frame.data()), kFrameSize);
}

void PrintTo(const MessageFrame& frame, std::ostream* os) {
    // Filled from the raw fields and not through ReadHeader, so the print shows the high bytes and
    // upper seat bits that ReadHeader drops.
    MessageHeader raw;
    raw.MsgType = FrameType(frame);
    raw.Aux1 = frame[5];
    raw.Seat = frame[6];
    raw.Aux2 = frame[7];
    for (int k = 0; k < 4; ++k) raw.Param[k] = FrameParam(frame, k);
    *os << "frame ";
    PrintTo(raw, os);
    *os << " token " << int(frame[kTokenPos]) << "/" << int(frame[kTokenPos + 1]);
}

std::uint8_t FrameReader::peek(int ahead) const {
    // Looking ahead neither moves the position nor marks the reader bad, even when it yields 0 for
    // a place past the end.
    const int p = pos_ + ahead;
    if (p < 0 || p >= end_ || !MessageFrame::contains(p)) return 0;
    return frame_[p];
}

std::uint8_t FrameReader::take() {
    if (pos_ >= end_ || !MessageFrame::contains(pos_)) {
        bad_ = true;
        // The position moves on even when the read fails: with the range 16 to 18, a third take
        // returns 0 and leaves it at 19. The bad mark then stays set.
        ++pos_;
        return 0;
    }
    return frame_[pos_++];
}

}  // namespace yx
