// Deals and draws in the player's view: the tiles the server gives a seat taken from the wall into
// that seat's hand.
#include "table/deal_and_draw.h"

#include "client/client.h"
#include "table/discards.h"
#include "table/hand_layout.h"
#include "table/hand_order.h"
#include "table/relative_seat.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/tile_helpers.h"
#include "table/wall.h"
#include "window/main_form.h"

namespace yx {

namespace {

void ApplyHandZOrder(Client& c, int r, int image) {
    platform::Image& im = c.form().MJ_Image[image];
    if (r == 1) im.bringToFront();
    if (r == 3) im.sendToBack();
}

// The picture a new tile of seat r shows: the large face for the local seat, else the standing back.
int NewTileFace(int r, int code) {
    return r == 0 ? kLargeFaces + TileFaceOf(0, code) : BackFace(r, kStandingBack);
}

// One tile of seat r into slot from the back of the wall (the replacement draw after a kong), with the
// draw gap.
void LayReplacementTile(Client& c, int r, int slot, int code) {
    const int image = TakeReplacementDraw(c);
    LayHandTile(c, r, slot, image, true);
    ShowTileFace(c, image, NewTileFace(r, code));
    ApplyHandZOrder(c, r, image);
    TileSlot& s = c.table.Seats[r].Slot[slot];
    s.ImageNo = image;
    s.Kind = SlotConcealed;
}

void DrawOwnTiles(Client& c, int count, const platform::CheckedArray<int, 4>& tiles, int slot) {
    TableState& t = c.table;
    SeatRecord& s = t.Seats[0];
    MainForm& f = c.form();

    if (count != 1) {
        for (int i = 0; i < 4; ++i) {
            const int code = tiles[i] & 255;
            RequireTileCode(code);
            s.Slot[slot] = TileSlot{SlotConcealed, code, t.FrontDrawPos};
            ShowTileFace(c, t.FrontDrawPos, NewTileFace(0, code));
            LayHandTile(c, 0, slot, t.FrontDrawPos, false);
            t.FrontDrawPos = (t.FrontDrawPos + 1) % kWallSize;
            ++slot;
        }
        t.DrawFromFront = true;
        return;
    }

    const int code = tiles[3] & 255;
    RequireTileCode(code);
    if (t.WildTile > 0) {
        // The previous drawn tile joins the hand: the run stands edge to edge again.
        for (int i = s.FirstConcealed; i < slot; ++i) {
            const QPointF p = HandSlotPosition(c, 0, i);
            f.MJ_Image[s.Slot[i].ImageNo].move(p.x(), p.y());
        }
        if (!t.DrawFromFront) {
            if (t.HandOpened)
                SortAndShowHandPlain(c, 0, s.ConcealedCount - 1);
            else
                SortAndShowHand(c, 0, s.ConcealedCount - 1);
        }
    }
    s.Slot[slot].Tile = code;
    s.Slot[slot].Kind = SlotConcealed;
    if (t.DrawFromFront) {
        const int image = t.FrontDrawPos;
        s.Slot[slot].ImageNo = image;
        ShowTileFace(c, image, NewTileFace(0, code));
        LayHandTile(c, 0, slot, image, t.WildTile > 0);
        AdvanceWallFront(c);
    } else {
        LayReplacementTile(c, 0, slot, code);
    }

    // The deal is complete before the wild tile is known: the hand is shown face down for a second and
    // then sorted face up.
    if (t.WildTile < 0 && (s.ConcealedCount == 14 || (s.Dealer == 0 && s.ConcealedCount == 13))) {
        for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount; ++i)
            ShowTileFace(c, s.Slot[i].ImageNo, BackFace(0, kStandingBack));
        SleepSeconds(c, 1);
        SortAndShowHand(c, 0, s.ConcealedCount);
    }
    t.DrawFromFront = true;
}

void DrawOtherTiles(Client& c, int r, int count, int slot) {
    TableState& t = c.table;
    SeatRecord& s = t.Seats[r];
    if (count != 1 || t.DrawFromFront) {
        const bool gap = count == 1 && (t.WildTile > 0 || s.ConcealedCount == 14);
        for (int i = 0; i < count; ++i) {
            const int image = t.FrontDrawPos;
            LayHandTile(c, r, slot, image, gap);
            ShowTileFace(c, image, NewTileFace(r, 0));
            ApplyHandZOrder(c, r, image);
            s.Slot[slot].ImageNo = image;
            s.Slot[slot].Kind = SlotConcealed;
            AdvanceWallFront(c);
            ++slot;
        }
    } else {
        LayReplacementTile(c, r, slot, 0);
    }
    if (r == 1) {
        const SeatRecord& own = t.Seats[0];
        for (int k = 0; k < own.WildPileCount; ++k)
            c.form().MJ_Image[t.SideTileImage[0][4 + k]].bringToFront();
    }
    t.DrawFromFront = true;
}

}  // namespace

void DrawTiles(Client& c, int seatBit, int count, const platform::CheckedArray<int, 4>& tiles) {
    if (count != 1 && count != 4) platform::fail("a deal or draw of " + std::to_string(count) + " tiles");
    TableState& t = c.table;
    const int r = RelativeSeatOf(c, seatBit);
    SeatRecord& s = t.Seats[r];
    // Every tile of the deal or draw must find a free slot.
    if (s.FirstConcealed + s.ConcealedCount + count > kSlotCount) return;

    FileLastDiscard(c, seatBit, count);
    t.DiscardTaken = false;
    SetHandTileSizes(c);
    const int slot = s.FirstConcealed + s.ConcealedCount;
    s.ConcealedCount += count;
    if (r == 0)
        DrawOwnTiles(c, count, tiles, slot);
    else
        DrawOtherTiles(c, r, count, slot);
}

}  // namespace yx
