// Deals and draws of the watched table: the tiles the server gives any seat taken from the wall into
// that seat's hand, face down.
#include "spectator/spectator_draw.h"

#include <string>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "table/hand_layout.h"
#include "table/relative_seat.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/wall.h"
#include "window/main_form.h"

namespace yx {

namespace {

// The indicator's image, once this hand's indicator is placed (IndicatorPos is -1 before).
bool IsIndicator(const Client& c, int pos) { return pos == c.table.IndicatorPos; }

// After a draw from the back the indicator shows its face again: the one it was given where it lies (its
// own wall's view, or the view of the stack a snapshot laid it on), else its own wall's.
void ReshowIndicator(Client& c) {
    const TableState& t = c.table;
    if (!platform::CheckedArray<int, kWallSize>::contains(t.IndicatorPos)) return;
    if (!ShowsTileFace(c, t.IndicatorPos, t.ShownFace[t.IndicatorPos])) ShowWildIndicator(c);
}

// The code a watched tile keeps in its slot: the tile, or 0 for a value that is no tile.
int WatchedCode(int parameter) {
    const int code = parameter & 0xFF;
    return IsTileCode(code) ? code : 0;
}

}  // namespace

int TakeSpectatorFront(Client& c) {
    TableState& t = c.table;
    if (IsIndicator(c, t.FrontDrawPos)) t.FrontDrawPos = (t.FrontDrawPos + 1) % kWallSize;
    const int pos = t.FrontDrawPos;
    t.FrontDrawPos = (t.FrontDrawPos + 1) % kWallSize;
    return pos;
}

int TakeSpectatorBack(Client& c) {
    TableState& t = c.table;
    if (IsIndicator(c, t.BackDrawPos)) t.BackDrawPos = NextBackPos(t.BackDrawPos);
    const int pos = t.BackDrawPos;
    t.BackDrawPos = NextBackPos(t.BackDrawPos);
    return pos;
}

void SpectatorDrawTiles(Client& c, int seatBit, int count, const platform::CheckedArray<int, 4>& tiles) {
    seatBit &= 15;
    if (!IsSingleSeatBit(seatBit)) return;
    TableState& t = c.table;
    const int r = RelativeSeatOf(c, seatBit);
    SetHandTileSizes(c);
    try {
        if (count != 1 && count != 4) platform::fail("a deal or draw of " + std::to_string(count) + " tiles");
        SeatRecord& s = t.Seats[r];
        int n = s.FirstConcealed + s.ConcealedCount;
        if (n < 0 || n + count > kSlotCount) platform::fail("a tile past the last slot of a hand");
        s.ConcealedCount += count;
        const bool fromBack = count == 1 && !t.DrawFromFront;
        MainForm& f = c.form();

        // The watched player's drawn tile stands apart from the hand: the tiles held are laid flush first.
        const bool gap = r == 0 && count == 1 && (fromBack || t.WildTile > 0);
        if (r == 0 && count == 1 && t.WildTile > 0)
            for (int slot = s.FirstConcealed; slot < n; ++slot) {
                const QPointF p = HandSlotPosition(c, 0, slot);
                f.MJ_Image[s.Slot[slot].ImageNo].move(p.x(), p.y());
            }

        for (int k = 0; k < count; ++k) {
            const int p = fromBack ? TakeSpectatorBack(c) : TakeSpectatorFront(c);
            TileSlot& slot = s.Slot[n];
            slot.Kind = SlotConcealed;
            slot.ImageNo = p;
            if (r == 0) slot.Tile = WatchedCode(tiles[count == 4 ? k : 3]);
            LayHandTile(c, r, n, p, gap);
            ShowTileFace(c, p, BackFace(r, kStandingBack));
            if (r == 1) f.MJ_Image[p].bringToFront();
            if (r == 3) f.MJ_Image[p].sendToBack();
            if (fromBack) ReshowIndicator(c);
            ++n;
        }

        // The watched player's laid-aside wild tiles lie over the left hand's lowest tiles.
        if (r == 1)
            for (int k = 0; k < t.Seats[0].WildPileCount; ++k) f.MJ_Image[t.SideTileImage[0][4 + k]].bringToFront();
        t.DrawFromFront = true;
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

}  // namespace yx
