// One tile place of a hand: what it holds, the tile code, and the tile image that shows it.
#pragma once

#include <ostream>

namespace yx {

enum SlotKind {
    SlotEmpty = 0,
    SlotConcealed = 1,
    SlotChow = 2,
    SlotPong = 3,
    SlotExposedKong = 4,
    SlotConcealedKong = 5,
    SlotSingleKong = 6,
};

// Always copied as a whole.
struct TileSlot {
    int Kind = SlotEmpty;
    int Tile = 0;      // TileCode as the client knows it, 0 for none
    int ImageNo = -1;  // the MJ_Image showing it (= the wall position it came from), -1 for none
    bool operator==(const TileSlot&) const = default;
};

inline void PrintTo(const TileSlot& s, std::ostream* os) {
    *os << "{kind " << s.Kind << ", tile 0x" << std::hex << s.Tile << std::dec << ", image " << s.ImageNo << "}";
}

}  // namespace yx
