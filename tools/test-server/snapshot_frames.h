// Frames of a table snapshot as the game server builds them: the table (type 41) and one seat
// (type 40), for the scripts of the test server, the demo table and the tests.
#pragma once

#include <QByteArray>
#include <vector>

#include "server_frames.h"

namespace testserver {

// The table (type 41): the dealer's seat bit, the two dice, the wild tile and the indicator tile.
inline MessageFrame ResumeTable(int dealerBit, int die0, int die1, int wild, int indicator) {
    return Frame(41, dealerBit, {die0, die1, wild, indicator});
}

// One seat (type 40): its seat bit, its number of discards (byte 7), the front and back counts, and
// its exposed (tag 0x20) and concealed (tag 0x10) tiles, exposed first; at most 24 entries.
inline MessageFrame ResumeSeat(int seatBit, int discards, int front, int back, const std::vector<int>& exposed,
                               const std::vector<int>& concealed) {
    QByteArray payload;
    for (int t : exposed) payload.append(char(0x20)).append(char(t));
    for (int t : concealed) payload.append(char(0x10)).append(char(t));
    MessageFrame f = Frame(40, seatBit, {0, front, 0, back}, payload.left(48));
    f[7] = static_cast<std::uint8_t>(discards);
    return f;
}

}  // namespace testserver
