// Finding the local player's concealed tile that a tile image shows.
#include "table/own_hand_slots.h"

#include "client/client.h"

namespace yx {

int FindOwnHandSlot(const Client& c, int image) {
    const SeatRecord& s = c.table.Seats[0];
    for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount && i < kSlotCount; ++i)
        if (s.Slot[i].ImageNo == image) return i;
    return -1;
}

bool IsOwnHandImage(const Client& c, int image) { return FindOwnHandSlot(c, image) >= 0; }

}  // namespace yx
