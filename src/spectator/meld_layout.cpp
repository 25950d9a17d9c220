// Where the watched table's melds lie: each place's meld tiles, kongs with their fourth tile, the side
// piles of red dragons and wild tiles, and the stacking order of the side places' tiles.
#include "spectator/meld_layout.h"

#include "client/client.h"
#include "table/hand_layout.h"
#include "table/side_piles.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

// Turns a place's slot numbers into positions on the board, and moves, turns and stacks the tile
// images there. Positions start at the seat's HandX and HandY and step by TileW and TileH, so
// SetSpectatorMeldSizes has to run before the Lay functions. The callers fill the slots first,
// since each image is found through its slot.
platform::Image& SlotImage(Client& c, int r, int s) { return c.form().MJ_Image[c.table.Seats[r].Slot[s].ImageNo]; }

// The face of a tile seen from place r; a code that is no tile is a run-time error.
int Face(int r, int tile) {
    RequireTileCode(tile);
    return TileFaceOf(r, tile);
}

// The side places' tiles overlap, so the order of calls decides what covers what: from low slot to
// high, place 1 puts each tile over the one before and place 3 under it. Place 2 is left alone.
void Stack(platform::Image& im, int r, bool frontAtBottom) {
    if (r == 1 || (r == 0 && frontAtBottom)) im.bringToFront();
    if (r == 3) im.sendToBack();
}

}  // namespace

// SpectatorShowDiscard writes hand sizes into the same fields, so the meld sizes are set again for
// every operation. Halves round to the even number: 52.5 gives 52, 67.5 gives 68.
void SetSpectatorMeldSizes(Client& c) {
    static constexpr int kW[4] = {45, 45, 34, 45};
    static constexpr int kH[4] = {56, 35, 40, 35};
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, kW[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, kH[r]));
    }
}

// Before scaling, place 0 steps 45 - 2 = 43 to the right and place 2 steps 34 to the left. Places
// 1 and 3 step 5 to the left and 35 - 17 = 18 down or up, so their tiles overlap; place 3 also
// starts 10 further left.
QPointF SpectatorMeldPlace(const Client& c, int r, int s) {
    const SeatRecord& seat = c.table.Seats[r];
    const double x = seat.HandX, y = seat.HandY, w = c.flags.TileW[r], h = c.flags.TileH[r];
    switch (r) {
        case 0:
            return {x + s * (w - SX(c, 2)), y};
        case 1:
            return {x - SX(c, 5) * s, y + s * (h - SY(c, 17))};
        case 2:
            return {x - s * w, y};
        default:
            return {x - SX(c, 5) * s - SX(c, 10), y - s * (h - SY(c, 17))};
    }
}

void LayChowOrPong(Client& c, int r, int me, const OperationTiles& tiles) {
    for (int j = 2; j >= 0; --j) {
        const int s = me - j;
        platform::Image& im = SlotImage(c, r, s);
        const QPointF p = SpectatorMeldPlace(c, r, s);
        im.move(p.x(), p.y(), c.flags.TileW[r], c.flags.TileH[r]);
        ShowTileFace(c, c.table.Seats[r].Slot[s].ImageNo, Face(r, tiles[2 - j]));
        Stack(im, r, true);
    }
    // The tile moved to the end of the hidden run stands at that slot's hand place.
    const SeatRecord& seat = c.table.Seats[r];
    // ChowOrPong has already changed FirstConcealed and ConcealedCount, so this is the slot that
    // received the moved tile: a run now starting at 10 with 8 tiles ends at slot 17.
    const int last = seat.FirstConcealed + seat.ConcealedCount - 1;
    const QPointF p = HandSlotPositionAt(c, r, last, HandTileWidth(c, r));
    SlotImage(c, r, last).move(p.x(), p.y());
}

void LayKong(Client& c, int r, int me, bool concealed, int fourth, const OperationTiles& tiles) {
    const SeatRecord& seat = c.table.Seats[r];
    MainForm& f = c.form();
    const int w = c.flags.TileW[r], h = c.flags.TileH[r];
    const int back = BackFace(r, kLyingBack);
    platform::Image& top = f.MJ_Image[fourth];
    top.move(top.left(), top.top(), w, h);
    for (int j = 2; j >= 0; --j) {
        const int s = me - j;
        platform::Image& im = SlotImage(c, r, s);
        const QPointF p = SpectatorMeldPlace(c, r, s);
        // Only the position is given, because Kong has already set these images to the meld size.
        im.move(p.x(), p.y());
        Stack(im, r, false);
        int face = back;
        if (!concealed) face = Face(r, tiles[r == 0 ? 2 : 2 - j]);
        ShowTileFace(c, seat.Slot[s].ImageNo, face);
    }
    // Read after the loop, because the fourth tile may take its left edge and top from where the
    // middle tile now lies.
    const platform::Image& middle = SlotImage(c, r, me - 1);
    const double lift = SY(c, 18);
    switch (r) {
        case 0:
            top.move(middle.left(), seat.HandY - lift);
            break;
        case 2:
            top.move(seat.HandX - (me - 1) * w, seat.HandY - lift);
            break;
        default:
            top.move(middle.left(), middle.top() - lift);
            // The loop has raised place 1's three tiles above the fourth, so the fourth is raised
            // again.
            top.bringToFront();
            break;
    }
    // The watched player's concealed kong shows its fourth tile face up; the others' show four backs.
    ShowTileFace(c, fourth, concealed && r != 0 ? back : Face(r, tiles[2]));
}

void LaySingleKong(Client& c, int r, int me, int tile) {
    TableState& t = c.table;
    const SeatRecord& seat = t.Seats[r];
    const int image = seat.Slot[me - 2].ImageNo;
    const bool red = tile == kRedDragon;
    if (red || tile == t.WildTile) {
        LaySideTile(c, r, red, image, tile);
        return;
    }
    // The fourth tile of a pong of the same tile, over the pong's middle tile.
    int pong = -1;
    // Slot me ends the next meld, so the last finished one starts at me - 5. With one meld of
    // place 0 in slots 1 to 3, me is 6 and only slot 1 is tried.
    for (int i = r == 0 ? 1 : 2; i <= me - 5 && pong < 0; i += 3)
        if (seat.Slot[i].Tile == tile && seat.Slot[i].Kind == SlotPong) pong = i;
    if (pong < 0) return;
    const int m = pong + 1;
    const double x = seat.HandX, y = seat.HandY, w = c.flags.TileW[r], h = c.flags.TileH[r];
    QPointF p;
    switch (r) {
        case 0:
            p = {x + m * (w - SX(c, 2)), y - SY(c, 18)};
            break;
        case 1:
            p = {x - SX(c, 5) * m, y + m * (h - SY(c, 17)) - SY(c, 17)};
            break;
        case 2:
            p = {x - m * w, y - SY(c, 18)};
            break;
        default:
            p = {SlotImage(c, r, m).left(), y - m * (h - SY(c, 17)) - SY(c, 17)};
            break;
    }
    // A code that is no tile fails here, before the image has moved.
    const int face = Face(r, tile);
    c.form().MJ_Image[image].move(p.x(), p.y());
    ShowTileFace(c, image, face);
}

void RepairSpectatorStacking(Client& c, bool singleKong) {
    for (int r : {1, 3}) {
        const SeatRecord& seat = c.table.Seats[r];
        const int first = seat.FirstConcealed, end = seat.FirstConcealed + seat.ConcealedCount;
        for (int s = first; s < end; ++s) SlotImage(c, r, s).setVisible(false);
        for (int s = first; s < end; ++s) {
            platform::Image& im = SlotImage(c, r, s);
            im.setVisible(true);
            if (r == 1)
                im.bringToFront();
            else
                im.sendToBack();
        }
    }
    // The side piles come last, since the loop has just sent hidden tiles to the front or back.
    if (!singleKong) return;
    RepairSidePileOrder(c, 1);
    RepairSidePileOrder(c, 3);
}

}  // namespace yx
