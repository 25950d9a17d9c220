// The RelativeSeat of a seat bit as seen from the local seat: 0 bottom, 1 left, 2 top, 3 right.
#pragma once

#include "client/client.h"
#include "table/tile_helpers.h"

namespace yx {

// A seat as a frame names it: exactly one of the bits 1, 2, 4 and 8.
inline constexpr bool IsSingleSeatBit(int v) { return v == 1 || v == 2 || v == 4 || v == 8; }

inline int RelativeSeatOf(const Client& c, int seatBit) {
    return (BitIndex(c.table.Seats[0].SeatBit) + 4 - BitIndex(seatBit)) % 4;
}

}  // namespace yx
