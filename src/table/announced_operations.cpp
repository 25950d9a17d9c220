// The operations the server announces in the player's view: every seat's chow, pong, kong and win
// brought onto the table, the kong log, the list of the others' concealed kongs, and the hand's winner.
#include "table/announced_operations.h"

#include <QPointF>

#include "client/client.h"
#include "results/result_window.h"
#include "table/claim_announcement.h"
#include "table/hand_layout.h"
#include "table/own_melds.h"
#include "table/relative_seat.h"
#include "table/side_piles.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

// Carries an announced operation onto the player's table in fixed steps: set the meld sizes,
// announce it, check the tile codes, change the seat record and images, then restack a side hand.
// Seat 0 goes through the own-meld helpers, while the other seats' slots are moved and laid here.
// Both use the window MeldEnd - 2 to MeldEnd for the next meld and advance MeldEnd and
// FirstConcealed by 3 for a chow, pong or four-tile kong. LastDiscardImage links the steps, as the
// claimed tile or the fourth tile of a kong. Failures are not caught here but pass to the caller.
constexpr int kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32, kOpSingleKong = 64,
              kOpWin = 128;
constexpr int kKongOnDiscard = 1, kKongSingle = 2, kKongConcealed = 3;  // kinds of the kong log

// Overwrites the shared TileW and TileH of all four seats. The placing code below reads them, so
// this must run before any meld is laid.
void SetMeldTileSizes(Client& c) {
    static constexpr int kW[4] = {45, 45, 34, 45};
    static constexpr int kH[4] = {60, 35, 40, 35};
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, kW[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, kH[r]));
    }
}

platform::Image& Img(Client& c, int image) { return c.form().MJ_Image[image]; }
platform::Image& SlotImg(Client& c, int r, int s) { return Img(c, c.table.Seats[r].Slot[s].ImageNo); }

// Where meld slot s of another seat lies.
QPointF MeldPlace(const Client& c, int r, int s) {
    // Slots are counted from slot 0 at HandX, HandY. At full size a side tile is 35 high and
    // overlaps its neighbour by 17, a step of 18: slot 4 of seat 1 lies 20 left of and 72 below
    // the start. Seat 2 steps left by the tile width, so its slot 4 lies 136 to the left.
    const SeatRecord& seat = c.table.Seats[r];
    const double x = seat.HandX, y = seat.HandY;
    switch (r) {
        case 1:
            return {x - SX(c, 5) * s, y + s * (c.flags.TileH[1] - SY(c, 17))};
        case 2:
            return {x - s * c.flags.TileW[2], y};
        default:
            return {x - SX(c, 5) * s - SX(c, 10), y - s * (c.flags.TileH[3] - SY(c, 17))};
    }
}

// Lays meld slot s of another seat at its place at the meld size, with its stacking and picture.
void LayOtherMeldTile(Client& c, int r, int s, int face) {
    const int image = c.table.Seats[r].Slot[s].ImageNo;
    platform::Image& im = Img(c, image);
    const QPointF p = MeldPlace(c, r, s);
    im.move(p.x(), p.y(), c.flags.TileW[r], c.flags.TileH[r]);
    // Each call puts the tile over or under all others, so a meld must be laid in rising slot
    // order to overlap properly.
    if (r == 1) im.bringToFront();
    if (r == 3) im.sendToBack();
    ShowTileFace(c, image, face);
}

void ToMeldSize(Client& c, int r, int image) {
    Img(c, image).setHeight(c.flags.TileH[r]);
    Img(c, image).setWidth(c.flags.TileW[r]);
}

// Adds a row with the kind at the seat's index and 0 elsewhere: a concealed kong of seat 2 puts 3
// at index 2. When the log is full the kong is dropped from it, though it is still laid on the
// table.
void LogKong(Client& c, int r, int kind, int tile) {
    TableState& t = c.table;
    if (t.KongLogCount >= static_cast<int>(t.KongLogTile.size())) return;
    t.KongLogKind[t.KongLogCount].fill(0);
    t.KongLogKind[t.KongLogCount][r] = kind;
    t.KongLogTile[t.KongLogCount] = tile;
    t.KongLogCount += 1;
}

// Keeps the image, code and seat of a kong whose tiles lie face down. A full list ignores the
// entry without failing.
void ListHiddenKong(Client& c, int image, int tile, int r) {
    TableState& t = c.table;
    if (t.HiddenKongCount >= static_cast<int>(t.HiddenKongImage.size())) return;
    t.HiddenKongImage[t.HiddenKongCount] = image;
    t.HiddenKongTile[t.HiddenKongCount] = tile;
    t.HiddenKongSeat[t.HiddenKongCount] = r;
    t.HiddenKongCount += 1;
}

int RequireDiscardImage(const Client& c) {
    if (c.flags.LastDiscardImage < 0) platform::fail("a meld of a discard without a tile image");
    return c.flags.LastDiscardImage;
}

void RequireConcealed(const SeatRecord& s, int n) {
    if (s.ConcealedCount < n) platform::fail("a meld of more tiles than the hand holds");
}

// The wild tiles gathered at the front of the own run, after tiles have left it.
void KeepOwnWildCount(Client& c) {
    // Counts the wild tiles still leading the run, up to the old count, so the result can shrink
    // but not grow: with WildCount 3 and only two wild tiles left in front it becomes 2.
    // FirstConcealed and ConcealedCount must already be updated.
    SeatRecord& s = c.table.Seats[0];
    int n = 0;
    while (n < s.WildCount && n < s.ConcealedCount && s.Slot[s.FirstConcealed + n].Tile == c.table.WildTile)
        ++n;
    s.WildCount = n;
}

void ChowOrPong(Client& c, int op, int r, const MeldTiles& tiles) {
    TableState& t = c.table;
    SeatRecord& s = t.Seats[r];
    if (r == 0) {
        // The own helpers run while the record still has its old bounds; the counts are shifted
        // only after they return.
        PrepareOwnMeldWindow(c, op, tiles);
        if (op == kOpChow)
            ApplyOwnChow(c, t.ChowChoice[0], t.ChowChoice[1], tiles);
        else
            ApplyOwnPong(c, tiles);
        s.ConcealedCount -= 2;
        s.FirstConcealed += 3;
        s.MeldEnd += 3;
        return;
    }
    // Only two tiles leave the hand, but the third is moved to the end of the run and so must
    // exist.
    RequireConcealed(s, 3);
    const int image = RequireDiscardImage(c);
    const int me = s.MeldEnd, f = s.FirstConcealed;
    s.Slot[me - 2] = s.Slot[f];
    s.Slot[me - 1] = s.Slot[f + 1];
    s.Slot[me].ImageNo = image;
    // Only a pong is marked with its kind and codes. SingleKong searches for exactly these marks,
    // so a chow is not mistaken for a place to add a fourth tile.
    if (op == kOpPong)
        for (int k = 0; k < 3; ++k) {
            s.Slot[me - 2 + k].Kind = SlotPong;
            s.Slot[me - 2 + k].Tile = tiles[k];
        }
    // Fills the gap in front: a run in slots 4 to 16 gives up 4 and 5, slot 6 moves to 17, and
    // slots 7 to 17 remain.
    s.Slot[f + s.ConcealedCount] = s.Slot[f + 2];
    s.ConcealedCount -= 2;
    s.FirstConcealed += 3;
    for (int k = 2; k >= 0; --k) LayOtherMeldTile(c, r, me - k, TileFaceOf(r, tiles[2 - k]));
    s.MeldEnd += 3;

    // The tile moved to the end of the run stands apart from the tile before it.
    const int last = s.FirstConcealed + s.ConcealedCount - 1;
    platform::Image& moved = SlotImg(c, r, last);
    const platform::Image& before = SlotImg(c, r, last - 1);
    // At full size the side seats leave 1.3 x 0.5 x 45 = 29.25 pixels to the tile before. Seat 2
    // adds 0.3 of a tile width, about 10 pixels, to the slot's regular place.
    switch (r) {
        case 1:
            moved.move(before.left() - SX(c, 5), before.top() + 1.3 * 0.5 * c.flags.TileW[1]);
            break;
        case 2:
            moved.move(s.HandX - (last + 1.3) * c.flags.TileW[2], moved.top());
            break;
        default:
            moved.move(before.left() - SX(c, 5), before.top() - 1.3 * 0.5 * c.flags.TileW[3]);
            break;
    }
}

void Kong(Client& c, int op, int r, const MeldTiles& tiles) {
    TableState& t = c.table;
    SeatRecord& s = t.Seats[r];
    const bool concealed = op == kOpConcealedKong;
    t.DrawFromFront = false;
    t.DiscardTaken = true;
    if (r == 0) {
        if (!concealed) RequireDiscardImage(c);
        PrepareOwnMeldWindow(c, op, tiles);
    } else {
        // A concealed kong needs four, so that the last tile of the run is not one of the three
        // taken from its front.
        RequireConcealed(s, concealed ? 4 : 3);
        const int me = s.MeldEnd, f = s.FirstConcealed;
        s.Slot[me] = s.Slot[f];
        s.Slot[me - 1] = s.Slot[f + 1];
        s.Slot[me - 2] = s.Slot[f + 2];
        if (concealed) {
            // The last hidden tile becomes the fourth tile and replaces the last discard image, so
            // the code below handles both kinds of kong alike.
            c.flags.LastDiscardImage = s.Slot[f + s.ConcealedCount - 1].ImageNo;
            ListHiddenKong(c, c.flags.LastDiscardImage, tiles[2], r);
        }
        Img(c, RequireDiscardImage(c)).bringToFront();
        s.ConcealedCount -= 3;
        s.FirstConcealed += 3;
    }
    LogKong(c, r, concealed ? kKongConcealed : kKongOnDiscard, tiles[2]);
    // MeldEnd has not advanced yet, so these are the slots of the new meld for the own seat as
    // well.
    for (int k = 2; k >= 0; --k) ToMeldSize(c, r, s.Slot[s.MeldEnd - k].ImageNo);

    if (r == 0) {
        if (concealed)
            ApplyOwnConcealedKong(c, t.KongChoice[0], tiles);
        else
            ApplyOwnExposedKong(c, t.KongChoice[0], tiles);
        // The run's start moves by 3 even when four tiles leave, because the fourth is taken off
        // the count alone: slots 4 to 17 become 7 to 16.
        s.ConcealedCount -= concealed ? 4 : 3;
        s.FirstConcealed += 3;
        s.MeldEnd += 3;
        KeepOwnWildCount(c);
        return;
    }

    const int fourth = c.flags.LastDiscardImage;
    const int me = s.MeldEnd;
    ToMeldSize(c, r, fourth);
    const int back = BackFace(r, kLyingBack);
    for (int k = 2; k >= 0; --k)
        LayOtherMeldTile(c, r, me - k, concealed ? back : TileFaceOf(r, tiles[2 - k]));
    // The fourth tile lies 18 full-size pixels above the middle one. For seat 1, laying the three
    // tiles has just brought each of them to the front, so the fourth must be raised again or they
    // would cover it.
    platform::Image& top = Img(c, fourth);
    if (r == 2) {
        top.move(s.HandX - (me - 1) * c.flags.TileW[2], s.HandY - SY(c, 18));
    } else {
        const platform::Image& middle = SlotImg(c, r, me - 1);
        top.move(middle.left(), middle.top() - SY(c, 18));
        top.bringToFront();
    }
    ShowTileFace(c, fourth, concealed ? back : TileFaceOf(r, tiles[2]));
    if (concealed) s.ConcealedCount -= 1;
    s.MeldEnd += 3;
}

// The fourth tile of a pong over the pong's middle slot m.
QPointF OverPong(const Client& c, int r, int m) {
    // Works from the seat's start and the slot number m, not from the pong's image. At full size,
    // slot 3 of seat 1 gives 15 to the left and 3 x 18 - 17 = 37 down.
    const SeatRecord& s = c.table.Seats[r];
    const double x = s.HandX, y = s.HandY;
    switch (r) {
        case 1:
            return {x - SX(c, 5) * m, y + m * (c.flags.TileH[1] - SY(c, 17)) - SY(c, 17)};
        case 2:
            return {x - m * c.flags.TileW[2], y - SY(c, 18)};
        default:
            return {x - SX(c, 5) * m, y - m * (c.flags.TileH[3] - SY(c, 17)) - SY(c, 17)};
    }
}

void SingleKong(Client& c, int r, const MeldTiles& tiles) {
    TableState& t = c.table;
    SeatRecord& s = t.Seats[r];
    const int tile = tiles[2];
    t.DrawFromFront = false;
    t.DiscardTaken = true;
    if (r == 0) {
        PrepareOwnMeldWindow(c, kOpSingleKong, tiles);
    } else {
        RequireConcealed(s, 1);
        // The window's first slot holds the tile only for now: MeldEnd stays, and the next meld
        // writes over it.
        s.Slot[s.MeldEnd - 2] = s.Slot[s.FirstConcealed + s.ConcealedCount - 1];
        const int image = s.Slot[s.MeldEnd - 2].ImageNo;
        // Hidden until it has been resized and moved, then shown again below.
        Img(c, image).setVisible(false);
        // The tile now counts as the last discard, so an own win announced next on a hand without
        // a drawn winning tile lays this image beside the hand.
        c.flags.LastDiscardImage = image;
        c.flags.LastDiscard = tile;
        s.ConcealedCount -= 1;
    }
    const int image = s.Slot[s.MeldEnd - 2].ImageNo;
    if (image < 0) platform::fail("a single-tile kong without a tile image");
    Img(c, image).bringToFront();
    ToMeldSize(c, r, image);
    const bool red = tile == kRedDragon;
    if (red && s.RedCount == 0) s.Slot[0] = s.Slot[s.MeldEnd - 2];
    LogKong(c, r, kKongSingle, tile);

    if (r == 0) {
        ApplyOwnSingleKong(c, t.KongChoice[0]);
        s.ConcealedCount -= 1;
        KeepOwnWildCount(c);
    }
    int pong = -1;
    // Visits the first slot of each finished meld. MeldEnd - 5 is the start of the last one: with
    // MeldEnd 10, the window 8 to 10 is still free and another seat's melds start at 2 and 5. With
    // no melds the loop does not run.
    for (int i = r == 0 ? 1 : 2; i <= s.MeldEnd - 5 && pong < 0; i += 3)
        if (s.Slot[i].Tile == tile && s.Slot[i].Kind == SlotPong) pong = i;
    // A matching pong comes before the side piles, even for a red dragon or wild tile. A tile that
    // fits neither is not moved here.
    if (pong >= 0) {
        const QPointF p =
            r == 0 ? QPointF(SlotImg(c, 0, pong + 1).left(), s.HandY - SY(c, 18)) : OverPong(c, r, pong + 1);
        Img(c, image).move(p.x(), p.y());
        ShowTileFace(c, image, TileFaceOf(r, tile));
    } else if (red || tile == t.WildTile) {
        LaySideTile(c, r, red, image, tile);
    }
    Img(c, image).setVisible(true);
    if (r == 1 || r == 3) RepairSidePileOrder(c, r);
}

void Win(Client& c, int r) {
    SharedFlags& g = c.flags;
    if (!MarkFirstWinner(c, r) || r != 0) return;

    SetOwnHandTileSize(c);
    SeatRecord& s = c.table.Seats[0];
    // A hand complete with its drawn tile holds 14, 11, 8, 5 or 2 hidden tiles. With 13, 11 % 3 is
    // 2, so the winning tile is still outside the hand and is laid below.
    if ((s.ConcealedCount - 2) % 3 == 0) return;  // won by drawing: the winning tile is in the hand
    RequireConcealed(s, 1);
    const int image = RequireDiscardImage(c);
    RequireTileCode(g.LastDiscard);
    const platform::Image& last = SlotImg(c, 0, s.FirstConcealed + s.ConcealedCount - 1);
    // Only the picture is placed, one tile width right of the last hidden tile; the slots and
    // ConcealedCount do not change.
    Img(c, image).move(last.left() + g.TileW[0], s.HandY, g.TileW[0], g.TileH[0]);
    ShowTileFace(c, image, TileFaceOf(0, g.LastDiscard));
}

void RequireTiles(int op, int r, const MeldTiles& tiles) {
    // All three codes are checked where all are used as faces or stored. The other kongs need only
    // tiles[2], and a win checks LastDiscard itself.
    const bool all = op == kOpChow || op == kOpPong || (op == kOpExposedKong && r != 0);
    if (all)
        for (int k = 0; k < 3; ++k) RequireTileCode(tiles[k]);
    else if (op == kOpExposedKong || op == kOpConcealedKong || op == kOpSingleKong)
        RequireTileCode(tiles[2]);
}

}  // namespace

// Records the hand's winner once, a negative WinnerSeat meaning none yet. It returns true only for
// the call that set it, so a later win changes neither the seat nor the name colours. The
// spectator view uses it too.
bool MarkFirstWinner(Client& c, int r) {
    SharedFlags& g = c.flags;
    if (g.WinnerSeat >= 0) return false;
    ColourWinnerNames(c, r);
    g.WinnerSeat = r;
    return true;
}

void ApplyAnnouncedOperation(Client& c, int op, int seatBit, const platform::CheckedArray<int, 3>& tiles) {
    SetMeldTileSizes(c);
    const int r = RelativeSeatOf(c, seatBit);
    if (r != 0) ShowClaimAnnouncement(c, op, r, tiles[2]);

    // Checked before the record changes, so a bad code stops the operation with the slots
    // untouched, though the announcement has already been shown.
    RequireTiles(op, r, tiles);
    switch (op) {
        case kOpChow:
        case kOpPong:
            ChowOrPong(c, op, r, tiles);
            break;
        case kOpExposedKong:
        case kOpConcealedKong:
            Kong(c, op, r, tiles);
            break;
        case kOpSingleKong:
            SingleKong(c, r, tiles);
            break;
        case kOpWin:
            Win(c, r);
            break;
        default:
            break;
    }

    // The left hand's tiles lie each over the one before it, the right hand's each under it.
    if (r == 1 || r == 3) {
        const SeatRecord& s = c.table.Seats[r];
        // Restacks the whole run in slot order, since a tile moved to the end by a chow or pong
        // still has the stacking of its old place.
        for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount; ++i) {
            platform::Image& im = SlotImg(c, r, i);
            if (r == 1)
                im.bringToFront();
            else
                im.sendToBack();
        }
    }
}

}  // namespace yx
