// State of the table model: the seat records, the wall and its pointers, the wild tile, the claim state.
#pragma once

#include "platform/error.h"
#include "table/seat_record.h"

namespace yx {

struct TableState {
    platform::CheckedArray<SeatRecord, 4> Seats;  // by RelativeSeat
};

}  // namespace yx
