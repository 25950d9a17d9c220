// The RelativeSeat of a seat bit as seen from the local seat: 0 bottom, 1 left, 2 top, 3 right.
#pragma once

#include "client/client.h"
#include "table/tile_helpers.h"

namespace yx {

inline int RelativeSeatOf(const Client& c, int seatBit) {
    return (BitIndex(c.table.Seats[0].SeatBit) + 4 - BitIndex(seatBit)) % 4;
}

}  // namespace yx
