// Frames of a hand as the game server builds them: the hand start, the wild tile and a claim offer,
// for the scripts of the test server and the tests.
#pragma once

#include <QByteArray>
#include <array>

#include "server_frames.h"

namespace testserver {

// Hand start (type 4) from the dealer's seat bit: the first dice pair picks the wall, the second the
// stack; the two wild dice travel in payload bytes 0 and 1.
inline MessageFrame HandStart(int dealerBit, std::array<int, 4> dice, int wild0, int wild1) {
    return Frame(4, dealerBit, dice, QByteArray().append(char(wild0)).append(char(wild1)));
}

// Wild tile (type 14): the wild tile in parameter 2, the indicator tile in parameter 3.
inline MessageFrame WildTile(int wild, int indicator) { return Frame(14, 0, {0, 0, wild, indicator}); }

// Claim offer (type 6) for the seat with this bit: the offer bits in parameter 0 (1 pass, 4 chow, 8 pong,
// 16, 32, 64 the kongs, 128 win).
inline MessageFrame ClaimOffer(int seatBit, int bits) { return Frame(6, seatBit, {bits, 0, 0, 0}); }

}  // namespace testserver
