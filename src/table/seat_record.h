// The record of one seat: who sits there, its seat bit, dealer flag, result, screen anchors and 18 tile slots.
#pragma once

#include <QString>
#include <ostream>

#include "platform/error.h"
#include "table/tile_slot.h"

namespace yx {

inline constexpr int kSlotCount = 18;

struct SeatRecord {
    QString Name;          // account name; empty when nobody sits here
    long long HandCoins = 0;  // coin result of the hand (all four 0: a drawn hand)
    int SeatBit = 0;       // 1, 2, 4 or 8; 0 while no seat list is known
    int Dealer = 0;        // -1 when this seat deals the current hand
    int DiscardX = 0, DiscardY = 0;    // where the next discard goes (board pixels)
    int RowStartX = 0, RowStartY = 0;  // start of the pile's current row
    int HandX = 0, HandY = 0;          // origin of the hand; base of the side piles
    platform::CheckedArray<TileSlot, kSlotCount> Slot;
    int MeldEnd = 0;          // last slot of the next meld window
    int FirstConcealed = 0;   // first slot of the concealed run
    int ConcealedCount = 0;   // tiles in the concealed run
    int WildCount = 0;        // wild tiles gathered at the front of the run
    int RedCount = 0;         // red dragons laid aside as single-tile kongs
    int WildPileCount = 0;    // wild tiles laid aside as single-tile kongs
};

inline void PrintTo(const SeatRecord& s, std::ostream* os) {
    *os << "{seat bit " << s.SeatBit << ", first " << s.FirstConcealed << ", count " << s.ConcealedCount
        << ", meld end " << s.MeldEnd << ", wild " << s.WildCount << "}";
}

}  // namespace yx
