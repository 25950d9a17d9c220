// The end of a hand: the other seats' hidden tiles collected and every hand turned face up, with the
// winner's winning tile beside the winner's hand.
#include "table/reveal.h"

#include "client/client.h"
#include "table/hand_order.h"
#include "table/relative_seat.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kRevealW[4] = {48, 45, 36, 45};
constexpr int kRevealH[4] = {60, 35, 39, 35};
// Rows of a seat's reveal table that are searched for the first empty one.
constexpr int kRevealRowsSearched = 14;

// The number of tiles revealed so far for seat r: its first empty row (14 when none is empty).
int RevealedCount(const Client& c, int r) {
    for (int row = 0; row < kRevealRowsSearched; ++row)
        if (c.table.RevealTiles[r][row] == 0) return row;
    return kRevealRowsSearched;
}

// Sorts and shows the first n tiles of seat r's run, the wild tiles gathered only while the local hand
// is not opened.
void SortRun(Client& c, int r, int n) {
    if (c.table.HandOpened)
        SortAndShowHandPlain(c, r, n);
    else
        SortAndShowHand(c, r, n);
}

// Gives the images of slots first .. first + n - 1 of seat r size w x h, keeping their places.
void ResizeRun(Client& c, int r, int first, int n, int w, int h) {
    for (int s = first; s < first + n; ++s) {
        platform::Image& im = c.form().MJ_Image[c.table.Seats[r].Slot[s].ImageNo];
        im.move(im.left(), im.top(), w, h);
    }
}

// The local hand at the end of the hand.
void LayOwnHand(Client& c) {
    SeatRecord& own = c.table.Seats[0];
    const int first = own.FirstConcealed;
    if (!c.flags.IsSpectator) {
        // The player's own tiles lie down where they stand: the same places and sizes, the view-0 faces.
        for (int s = first; s < first + own.ConcealedCount; ++s)
            ShowTileFace(c, own.Slot[s].ImageNo, TileFaceOf(0, own.Slot[s].Tile));
        return;
    }
    // The watched hand was shown face down until now: sorted, every tile shows its large face (the
    // sort itself redraws only the tiles it moved once the wild tile is known). A tile the server gave
    // no code of a tile for stays face down.
    SortRun(c, 0, own.ConcealedCount);
    for (int s = first; s < first + own.ConcealedCount; ++s) {
        const int code = own.Slot[s].Tile;
        ShowTileFace(c, own.Slot[s].ImageNo,
                     IsTileCode(code) ? kLargeFaces + TileFaceOf(0, code) : BackFace(0, kStandingBack));
    }
    ResizeRun(c, 0, first, own.ConcealedCount, c.flags.TileW[0], c.flags.TileH[0]);
}

// Seat k's revealed hand, and the winning tile when k won.
void LayOtherHand(Client& c, int k) {
    SharedFlags& g = c.flags;
    SeatRecord& seat = c.table.Seats[k];
    MainForm& f = c.form();
    const int first = seat.FirstConcealed;
    const int n = RevealedCount(c, k);
    const bool winner = k == g.WinnerSeat;
    // A hand of 3m + 2 tiles holds the winning tile, drawn into it as its last revealed tile.
    const bool selfDrawn = n >= 2 && (n - 2) % 3 == 0;

    if (winner && selfDrawn) {
        const TileSlot& last = seat.Slot[first + n - 1];
        ShowTileFace(c, last.ImageNo, TileFaceOf(k, last.Tile));
        SortRun(c, k, n - 1);
    } else {
        SortRun(c, k, n);
    }
    ResizeRun(c, k, first, n, g.TileW[k], g.TileH[k]);

    // A win on a discard: the discard lies face up beside the hand. Nothing to lay beside an empty hand
    // or without a discard image.
    if (!winner || selfDrawn || n == 0 || g.LastDiscardImage < 0) return;
    platform::Image& won = f.MJ_Image[g.LastDiscardImage];
    RequireTileCode(g.LastDiscard);  // as the discard frame gave it
    ShowTileFace(c, g.LastDiscardImage, TileFaceOf(k, g.LastDiscard));
    const platform::Image& lastTile = f.MJ_Image[seat.Slot[first + n - 1].ImageNo];
    const double L = lastTile.left(), T = lastTile.top();
    const int w = g.TileW[k], h = g.TileH[k];
    switch (k) {
        case 1:
            won.move(L - SX(c, 5), T + h - SY(c, 13), w, h);
            won.bringToFront();
            break;
        case 2:
            won.move(seat.HandX - static_cast<double>(w) * (first + n) - SX(c, 5), seat.HandY, w, h);
            break;
        default:
            won.move(L - SX(c, 5), T - h + SY(c, 13), w, h);
            won.sendToBack();
            break;
    }
}

}  // namespace

void SetRevealTileSizes(Client& c) {
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, kRevealW[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, kRevealH[r]));
    }
}

void RevealHandTiles(Client& c, int seatBit, const platform::CheckedArray<int, 4>& tiles) {
    TableState& t = c.table;
    const int r = RelativeSeatOf(c, seatBit & 15);
    SetRevealTileSizes(c);
    if (r == 0) return;

    SeatRecord& seat = t.Seats[r];
    int row = RevealedCount(c, r);
    for (int i = 0; i < 4 && seat.ConcealedCount > 0; ++i) {
        const int code = tiles[3 - i];
        if (code == 0) continue;  // no tile in this parameter
        RequireTileCode(code);
        t.RevealTiles[r][row] = code;
        seat.Slot[seat.FirstConcealed + row].Tile = code;
        seat.ConcealedCount -= 1;
        row += 1;
    }

    for (int k = 1; k <= 3; ++k)
        if (t.Seats[k].ConcealedCount != 0) return;
    LayOwnHand(c);
    for (int k = 1; k <= 3; ++k) LayOtherHand(c, k);
}

}  // namespace yx
