// The local player's melds as the server confirms them: the meld window laid out in the meld row at
// the left of the own hand, and the concealed run closed behind it.
#include "table/own_melds.h"

#include "client/client.h"
#include "table/hand_layout.h"
#include "table/hand_order.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32, kOpSingleKong = 64;

SeatRecord& Own(Client& c) { return c.table.Seats[0]; }
int RunEnd(const SeatRecord& s) { return s.FirstConcealed + s.ConcealedCount; }
bool InRun(const SeatRecord& s, int slot) { return slot >= s.FirstConcealed && slot < RunEnd(s); }

// The meld size goes into the own seat's shared TileW and TileH while the meld is laid.
// SetOwnHandTileSize must follow before the run is moved, because the moves step by TileW[0]: 48
// design pixels for a hand tile, 45 here.
void SetMeldTileSize(Client& c) {
    c.flags.TileW[0] = RoundHalfEven(SX(c, 45));
    c.flags.TileH[0] = RoundHalfEven(SY(c, 60));
}

// The meld row: meld slot s of the own seat, at the meld tile width.
double MeldLeft(const Client& c, int s) {
    // Neighbours overlap by 2 scaled pixels. Unscaled, slots 1, 2 and 3 stand 86, 129 and 172 to
    // the right of HandX.
    return c.table.Seats[0].HandX + (s + 1) * (c.flags.TileW[0] - SX(c, 2));
}

platform::Image& SlotImage(Client& c, int s) { return c.form().MJ_Image[Own(c).Slot[s].ImageNo]; }

// Lays meld window slot s at the meld size with picture face.
void LayMeldTile(Client& c, int s, int face, bool front) {
    SeatRecord& own = Own(c);
    platform::Image& im = SlotImage(c, s);
    im.move(MeldLeft(c, s), own.HandY, c.flags.TileW[0], c.flags.TileH[0]);
    ShowTileFace(c, own.Slot[s].ImageNo, face);
    if (front) im.bringToFront();
}

// The fourth tile of a kong, over the middle tile of the meld, raised by 18 scaled pixels.
void LayFourthTile(Client& c, int image, int tile) {
    SeatRecord& own = Own(c);
    platform::Image& im = c.form().MJ_Image[image];
    // Takes its left edge from the middle tile, so the meld window must be laid first and the meld
    // size must still be set.
    im.move(SlotImage(c, own.MeldEnd - 1).left(), own.HandY - SY(c, 18), c.flags.TileW[0], c.flags.TileH[0]);
    ShowTileFace(c, image, TileFaceOf(0, tile));
    im.bringToFront();
}

// Copies Slot(i - d) into Slot(i) for i from x down to y, moving each image right by d hand tiles.
void ShiftDown(Client& c, int x, int y, int d, bool moveImages = true) {
    SeatRecord& own = Own(c);
    // Going from the top slot down reads each source before it is overwritten. Slot i already
    // holds the moved tile when its image is shifted. With x below y nothing moves.
    for (int i = x; i >= y; --i) {
        own.Slot[i] = own.Slot[i - d];
        if (moveImages) {
            platform::Image& im = SlotImage(c, i);
            im.setLeft(im.left() + d * c.flags.TileW[0]);
        }
    }
}

// The meld window slot ME - 2 + k := a run slot, with the meld's kind.
void WindowFrom(Client& c, int k, const TileSlot& from, int kind) {
    SeatRecord& own = Own(c);
    TileSlot& to = own.Slot[own.MeldEnd - 2 + k];
    to = from;
    to.Kind = kind;
}

// Kind is left out, as WindowFrom gives the window's copy the meld's kind.
bool SameTile(const TileSlot& a, const TileSlot& b) { return a.Tile == b.Tile && a.ImageNo == b.ImageNo; }

// The first run slot i at which n tiles equal to tile lie side by side (after a sort if need be).
int FindGroup(Client& c, int tile, int n) {
    SeatRecord& own = Own(c);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = own.FirstConcealed; i + n <= RunEnd(own); ++i) {
            bool all = true;
            for (int k = 0; k < n; ++k) all = all && own.Slot[i + k].Tile == tile;
            if (all) return i;
        }
        // Sorting brings equal tiles together, so the second pass finds the group if the run has
        // it. Codes move between slots, so slot numbers noted before this call may no longer hold
        // the same tiles.
        if (c.table.HandOpened)
            SortAndShowHandPlain(c, 0, own.ConcealedCount);
        else
            SortAndShowHand(c, 0, own.ConcealedCount);
    }
    platform::fail("the confirmed meld's tiles are not in the hand");
}

int FindTile(const SeatRecord& own, int tile, int notSlot) {
    for (int i = own.FirstConcealed; i < RunEnd(own); ++i)
        if (own.Slot[i].Tile == tile && i != notSlot) return i;
    return -1;
}

int RequireLastDiscardImage(const Client& c) {
    if (c.flags.LastDiscardImage < 0) platform::fail("a meld of a discard without a tile image");
    return c.flags.LastDiscardImage;
}

void PrepareChow(Client& c, const MeldTiles& tiles) {
    TableState& t = c.table;
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd;
    const int image = RequireLastDiscardImage(c);
    const int a = t.ChowChoice[0], b = t.ChowChoice[1];
    // tiles[0] and tiles[1] come from the hand, tiles[2] is the discard. The window is kept only
    // if slots, codes and images all agree.
    if (a < b && InRun(own, a) && InRun(own, b) && own.Slot[a].Tile == tiles[0] &&
        own.Slot[b].Tile == tiles[1] && own.Slot[me - 2].Kind == SlotChow &&
        SameTile(own.Slot[me - 2], own.Slot[a]) && SameTile(own.Slot[me - 1], own.Slot[b]) &&
        own.Slot[me].ImageNo == image)
        return;
    int p = FindTile(own, tiles[0], -1);
    int q = p >= 0 ? FindTile(own, tiles[1], p) : -1;
    if (p < 0 || q < 0) platform::fail("the confirmed chow's tiles are not in the hand");
    // ApplyOwnChow shifts the tiles between the two slots first and then those before the lower
    // one, so the lower slot must come first.
    if (q < p) std::swap(p, q);
    t.ChowChoice[0] = p;
    t.ChowChoice[1] = q;
    WindowFrom(c, 0, own.Slot[p], SlotChow);
    WindowFrom(c, 1, own.Slot[q], SlotChow);
    WindowFrom(c, 2, TileSlot{SlotChow, tiles[2], image}, SlotChow);
}

void PreparePong(Client& c, const MeldTiles& tiles) {
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd;
    const int image = RequireLastDiscardImage(c);
    // Sought before the window is compared, because the search may sort the run and give its slots
    // other codes.
    const int g = FindGroup(c, tiles[0], 2);
    if (own.Slot[me - 2].Kind == SlotPong && SameTile(own.Slot[me - 2], own.Slot[g]) &&
        SameTile(own.Slot[me - 1], own.Slot[g + 1]) && own.Slot[me].ImageNo == image)
        return;
    WindowFrom(c, 0, own.Slot[g], SlotPong);
    WindowFrom(c, 1, own.Slot[g + 1], SlotPong);
    WindowFrom(c, 2, TileSlot{SlotPong, tiles[0], image}, SlotPong);
}

void PrepareKong(Client& c, int kind, int n, const MeldTiles& tiles) {
    TableState& t = c.table;
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd, tile = tiles[2];
    const int k = t.KongChoice[0];
    // A single kong fills only the first window slot, the others all three. The fourth tile of a
    // concealed kong stays in the run just after the three copied ones, where
    // ApplyOwnConcealedKong picks it up.
    const int inWindow = n == 1 ? 1 : 3;
    bool ok = InRun(own, k) && InRun(own, k + n - 1);
    for (int j = 0; ok && j < n; ++j) ok = own.Slot[k + j].Tile == tile;
    for (int j = 0; ok && j < inWindow; ++j)
        ok = own.Slot[me - 2 + j].Kind == kind && SameTile(own.Slot[me - 2 + j], own.Slot[k + j]);
    if (ok) return;
    const int i = FindGroup(c, tile, n);
    t.KongChoice[0] = i;
    for (int j = 0; j < inWindow; ++j) WindowFrom(c, j, own.Slot[i + j], kind);
}

}  // namespace

void PrepareOwnMeldWindow(Client& c, int op, const MeldTiles& tiles) {
    switch (op) {
        case kOpChow:
            PrepareChow(c, tiles);
            break;
        case kOpPong:
            PreparePong(c, tiles);
            break;
        case kOpExposedKong:
            RequireLastDiscardImage(c);
            PrepareKong(c, SlotExposedKong, 3, tiles);
            break;
        case kOpConcealedKong:
            PrepareKong(c, SlotConcealedKong, 4, tiles);
            break;
        case kOpSingleKong:
            PrepareKong(c, SlotSingleKong, 1, tiles);
            break;
        default:
            break;
    }
}

void ApplyOwnChow(Client& c, int slotA, int slotB, const MeldTiles& tiles) {
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd, fc = own.FirstConcealed, cc = own.ConcealedCount;
    c.table.HandOpened = true;
    SetMeldTileSize(c);
    for (int s = me - 2; s <= me; ++s) LayMeldTile(c, s, TileFaceOf(0, tiles[s - me + 2]), true);
    SetOwnHandTileSize(c);
    // With fc = 4, cc = 13 and the chow's tiles in slots 6 and 9, slots 8 and 7 move to 9 and 8,
    // then 5 and 4 to 7 and 6. The last shift moves 6 to 16 up by one, so the 11 tiles left fill 7
    // to 17 and the run starts at fc + 3.
    ShiftDown(c, slotB, slotA + 2, 1);
    ShiftDown(c, slotA + 1, fc + 2, 2);
    ShiftDown(c, fc + cc, fc + 3, 1);
}

void ApplyOwnPong(Client& c, const MeldTiles& tiles) {
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd, fc = own.FirstConcealed, cc = own.ConcealedCount;
    int g = -1;
    for (int i = fc; i <= fc + cc - 2 && g < 0; ++i)
        if (own.Slot[i].Tile == tiles[0] && own.Slot[i + 1].Tile == own.Slot[i].Tile) g = i;
    if (g < 0) platform::fail("the confirmed pong's pair is not in the hand");
    c.table.HandOpened = true;
    SetMeldTileSize(c);
    for (int s = me - 2; s <= me; ++s) LayMeldTile(c, s, TileFaceOf(0, tiles[s - me + 2]), true);
    SetOwnHandTileSize(c);
    // The tiles before the pair close over it, then the whole run moves up by one: with fc = 4 and
    // cc = 13, slots 6 to 16 become 7 to 17.
    ShiftDown(c, g + 1, fc + 2, 2);
    ShiftDown(c, fc + cc, fc + 3, 1);
}

void ApplyOwnExposedKong(Client& c, int slot, const MeldTiles& tiles) {
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd, fc = own.FirstConcealed;
    c.table.HandOpened = true;
    SetMeldTileSize(c);
    for (int s = me - 2; s <= me; ++s) LayMeldTile(c, s, TileFaceOf(0, tiles[2]), false);
    LayFourthTile(c, RequireLastDiscardImage(c), tiles[2]);
    SetOwnHandTileSize(c);
    // Only the tiles before the triplet move. Closing over three slots already puts the start of
    // the run at fc + 3, so no further shift follows.
    ShiftDown(c, slot + 2, fc + 3, 3);
}

void ApplyOwnConcealedKong(Client& c, int slot, const MeldTiles& tiles) {
    SeatRecord& own = Own(c);
    const int me = own.MeldEnd, fc = own.FirstConcealed, cc = own.ConcealedCount;
    SetMeldTileSize(c);
    for (int s = me - 2; s <= me; ++s) LayMeldTile(c, s, BackFace(0, kLyingBack), false);
    // The fourth tile's image is noted before the shift below can overwrite its slot;
    // LayFourthTile then lays it as it would a discard.
    c.flags.LastDiscardImage = own.Slot[slot + 3].ImageNo;
    LayFourthTile(c, RequireLastDiscardImage(c), tiles[2]);
    SetOwnHandTileSize(c);
    // Closing over four slots puts the run at fc + 4, so the loop below brings it back by one.
    // With fc = 4, cc = 14 and slot = 8, the ten tiles left fill 8 to 17, then 7 to 16. This shift
    // leaves the images alone because the loop places each by its slot number.
    ShiftDown(c, slot + 3, fc + 4, 4, false);
    for (int i = fc + 3; i <= fc + cc - 2; ++i) {
        own.Slot[i] = own.Slot[i + 1];
        SlotImage(c, i).move(own.HandX + i * c.flags.TileW[0], own.HandY, c.flags.TileW[0], c.flags.TileH[0]);
    }
}

void ApplyOwnSingleKong(Client& c, int slot) {
    SeatRecord& own = Own(c);
    const int fc = own.FirstConcealed, cc = own.ConcealedCount;
    // The kong's tile is handed on through LastDiscardImage and LastDiscard and is not laid in the
    // meld row here. Its code must be read before the loop copies the next tile over the slot.
    c.flags.LastDiscardImage = own.Slot[own.MeldEnd - 2].ImageNo;
    c.flags.LastDiscard = own.Slot[slot].Tile;
    SetOwnHandTileSize(c);
    for (int i = slot; i <= fc + cc - 2; ++i) {
        own.Slot[i] = own.Slot[i + 1];
        platform::Image& im = SlotImage(c, i);
        im.setLeft(im.left() - c.flags.TileW[0]);
    }
}

}  // namespace yx
