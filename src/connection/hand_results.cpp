// The server's end-of-hand messages: each seat's coin result (type 9) and score details (type 17).
#include "connection/hand_results.h"

#include "client/client.h"
#include "results/hand_settlement.h"
#include "results/result_window.h"
#include "table/tile_helpers.h"

namespace yx {

namespace {

constexpr int kDetailBytes = 46;

// The sender's RelativeSeat; the header's seat is replaced by it.
int RelativeSeatOf(Client& c, MessageHeader& header) {
    const int s = static_cast<int>(
        platform::floorMod(BitIndex(c.table.Seats[0].SeatBit) + 4 - BitIndex(header.Seat & 0x0F), 4));
    header.Seat = static_cast<std::uint8_t>(s);
    return s;
}

}  // namespace

long long DecodeHandCoins(const MessageFrame& frame, int sign) {
    unsigned long long bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits * 256 + frame[kPayloadStart + i];
    // A top byte of 0x80 counts as positive, which leaves no 64-bit number for it.
    if (frame[kPayloadStart + 7] == 0x80) platform::fail("overflow: coin amount beyond 64 bits");
    long long v = static_cast<long long>(bits);
    if (sign == 0) v = -v;
    return v;
}

void HandleHandCoins(Client& c, MessageHeader& header) {
    ConnectionState& s = c.conn;
    const int r = RelativeSeatOf(c, header);
    s.ResultPending = false;
    ScoreForm& board = Score(c);
    board.State[r].clear();
    board.State[r + 4].clear();
    c.table.Seats[r].HandCoins = DecodeHandCoins(s.CurFrame, header.Param[1]);

    s.ResultMsgCount += 1;
    if (s.ResultMsgCount != 4) return;
    s.ResultMsgCount = 0;
    for (int i = 0; i < 4; ++i)
        if (c.table.Seats[i].HandCoins != 0) return;  // the score details follow
    ShowDrawnHand(c);
}

void HandleScoreDetail(Client& c, MessageHeader& header) {
    ConnectionState& s = c.conn;
    s.NoTaxLine = false;
    const int r = RelativeSeatOf(c, header);
    s.ResultDetail[r][0] = header.Param[1];
    s.ResultDetail[r][1] = header.Param[3];
    if ((header.Param[2] & 15) == 1) s.NoTaxLine = true;
    s.DetailMsgCount += 1;
    for (int n = 0; n < kDetailBytes; ++n) s.ResultDetail[r][n + 2] = s.CurFrame[kPayloadStart + n];
    if (s.DetailMsgCount != 4) return;
    s.DetailMsgCount = 0;
    ShowHandSettlement(c);
}

}  // namespace yx
