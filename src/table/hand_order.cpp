// The display order of a seat's concealed tiles: sorting, gathering the wild tiles, redrawing.
#include "table/hand_order.h"


#include "client/client.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"

namespace yx {

namespace {

void Sort(SeatRecord& s, int first, int n) {
    for (int i = first; i <= first + n - 2; ++i)
        for (int j = i + 1; j <= first + n - 1; ++j) {
            const int a = s.Slot[i].Tile, b = s.Slot[j].Tile;
            if (TileSuitBit(a) < TileSuitBit(b) || (TileSuitBit(a) == TileSuitBit(b) && TileRank(a) > TileRank(b))) {
                s.Slot[i].Tile = b;
                s.Slot[j].Tile = a;
            }
        }
}

// Once the wild tile is known, the own hand is redrawn only where an image does not already show the
// face wanted; before that, and for the other seats, every tile is redrawn.
void Redraw(Client& c, int seat, int first, int n) {
    SeatRecord& s = c.table.Seats[seat];
    const bool selective = seat == 0 && c.table.WildTile > 0;
    for (int k = 0; k < n; ++k) {
        const TileSlot& slot = s.Slot[first + k];
        const int face = TileFaceOf(seat, slot.Tile) + (seat == 0 ? kLargeFaces : 0);
        if (selective && ShowsTileFace(c, slot.ImageNo, face)) continue;
        ShowTileFace(c, slot.ImageNo, face);
    }
}

void SortAndShow(Client& c, int seat, int n, bool gatherWild) {
    SeatRecord& s = c.table.Seats[seat];
    const int first = s.FirstConcealed;
    const int wild = c.table.WildTile;

    if (gatherWild) {
        s.WildCount = 0;
        for (int k = 0; k < n; ++k)
            if (s.Slot[first + k].Tile == wild) ++s.WildCount;
    }

    Sort(s, first, n);

    if (gatherWild) {
        int w = -1;
        for (int k = first; k < first + n; ++k)
            if (s.Slot[k].Tile == wild) {
                w = k;
                break;
            }
        if (w >= 0) {
            for (int k = w - 1; k >= first; --k) s.Slot[k + s.WildCount].Tile = s.Slot[k].Tile;
            for (int k = first; k < first + s.WildCount; ++k) s.Slot[k].Tile = wild;
        }
    }

    Redraw(c, seat, first, n);
}

}  // namespace

void SortAndShowHand(Client& c, int seat, int n) { SortAndShow(c, seat, n, true); }

void SortAndShowHandPlain(Client& c, int seat, int n) { SortAndShow(c, seat, n, false); }

}  // namespace yx
