// One seat of a table snapshot: its side piles, melds and concealed hand laid from the seat frame.
#include "table/snapshot_seat.h"

#include <utility>

#include "client/client.h"
#include "connection/message_frame.h"
#include "table/side_piles.h"
#include "table/snapshot.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kEntries = 24;
constexpr int kMaxConcealed = 14;
constexpr int kMeldW[4] = {45, 45, 34, 45};
constexpr int kMeldH[4] = {56, 35, 40, 35};
constexpr int kHandW[4] = {48, 35, 36, 35};
constexpr int kHandH[4] = {78, 66, 50, 66};

void SetSizes(Client& c, const int (&w)[4], const int (&h)[4]) {
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, w[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, h[r]));
    }
}

platform::Image& Img(Client& c, int image) { return c.form().MJ_Image[image]; }

// A laid-aside red dragon or wild tile onto its side pile.
void LayAside(Client& c, int r, bool red, int tile) {
    const QPointF p = SideTilePlace(c, r, red, 1, 1);
    const int image = NextSnapshotImage(c);
    platform::Image& im = Img(c, image);
    im.move(p.x(), p.y(), c.flags.TileW[r], c.flags.TileH[r]);
    RequireSnapshotFace(TileFaceOf(r, tile));
    RecordSideTile(c, r, red, image, tile);
    if (r == 1) {
        im.sendToBack();
        if (red && c.table.Seats[1].RedCount > 1) im.bringToFront();
    } else {
        im.bringToFront();
    }
}

// Where meld position m (counted as the layout counts it: from 3 for the own seat, 4 for the others)
// lies, and its stacking.
void PlaceMeldTile(Client& c, int r, int m, int image) {
    const SeatRecord& s = c.table.Seats[r];
    const double x = s.HandX, y = s.HandY;
    const int w = c.flags.TileW[r], h = c.flags.TileH[r];
    platform::Image& im = Img(c, image);
    switch (r) {
        case 0:
            im.move(x + (m - 2) * (w - 2), y, w, h);
            im.bringToFront();
            break;
        case 1:
            im.move(x - 5.0 * (m - 2), y + (m - 2) * (h - 17.0), w, h);
            im.bringToFront();
            break;
        case 2:
            im.move(x - (m - 2.0) * w, y, w, h);
            break;
        default:
            im.move(x - 5.0 * m, y - (m - 2) * (h - 17.0), w, h);
            im.sendToBack();
            break;
    }
}

void PlaceHandTile(Client& c, int r, int s, int image) {
    const SeatRecord& seat = c.table.Seats[r];
    const double x = seat.HandX, y = seat.HandY;
    const int w = c.flags.TileW[r], h = c.flags.TileH[r];
    platform::Image& im = Img(c, image);
    switch (r) {
        case 0:
            im.move(x + s * w, y, w, h);
            break;
        case 1:
            im.move(x - 5.0 * s, y + s * w / 2.0, w, h);
            im.bringToFront();
            break;
        case 2:
            im.move(x - s * static_cast<double>(w), y, w, h);
            break;
        default:
            im.move(x - 5.0 * (s + 1), y - (s + 1) * w / 2.0, w, h);
            im.sendToBack();
            break;
    }
    ShowTileFace(c, image, BackFace(r, kStandingBack));
}

// The stacking of the left and right hands, which overlap along the vertical, and of their side piles.
void RepairSideSeatOrder(Client& c, int r) {
    if (r != 1 && r != 3) return;
    const SeatRecord& s = c.table.Seats[r];
    for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount; ++i) {
        platform::Image& im = Img(c, s.Slot[i].ImageNo);
        if (r == 1)
            im.bringToFront();
        else
            im.sendToBack();
    }
    RepairSidePileOrder(c, r);
}

}  // namespace

void SortTileCodes(platform::CheckedArray<int, 24>& list, int n) {
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int si = TileSuitBit(list[i]), sj = TileSuitBit(list[j]);
            if (si < sj || (si == sj && TileRank(list[i]) > TileRank(list[j]))) std::swap(list[i], list[j]);
        }
}

void LaySnapshotSeat(Client& c, int r) {
    const MessageFrame& frame = c.conn.CurFrame;
    SeatRecord& s = c.table.Seats[r];

    // Split the entries.
    platform::CheckedArray<int, kEntries> exposed{};
    platform::CheckedArray<int, kMaxConcealed> concealed{};
    int ne = 0, nc = 0;
    for (int i = 0; i < kEntries; ++i) {
        const int tag = frame[kPayloadStart + 2 * i] >> 4;
        const int code = frame[kPayloadStart + 2 * i + 1];
        if (tag == 2) {
            exposed[ne++] = code;
        } else if (tag == 1) {
            if (nc == kMaxConcealed) platform::fail("a 15th concealed tile in a seat frame");
            concealed[nc++] = code;
        }
    }

    // Red dragons and wild tiles go onto the side piles (a red-dragon wild tile onto the red one).
    SetSizes(c, kMeldW, kMeldH);
    for (int i = 0; i < ne;) {
        const bool red = exposed[i] == kRedDragon;
        if (!red && exposed[i] != c.table.WildTile) {
            ++i;
            continue;
        }
        LayAside(c, r, red, exposed[i]);
        for (int k = i; k + 1 < ne; ++k) exposed[k] = exposed[k + 1];
        --ne;
    }

    // The melds. The frame carries no meld boundaries: three equal tiles in the sorted list are a pong,
    // and a tile equal to the one three before it is a kong's fourth (so a chow next to a pong of an
    // adjacent tile can be taken for part of it: the frame cannot tell them apart). Each laid tile takes
    // the next meld slot (from slot 1 for the own seat, 2 for the others), as the melds of live play do.
    SortTileCodes(exposed, ne);
    platform::CheckedArray<bool, kEntries> pong{};
    for (int i = 0; i + 2 < ne; ++i)
        if (exposed[i] == exposed[i + 1] && exposed[i] == exposed[i + 2]) pong[i] = pong[i + 1] = pong[i + 2] = true;
    const int m0 = s.MeldEnd;
    for (int i = 0; i < ne; ++i) {
        const int m = s.MeldEnd;
        const int face = RequireSnapshotFace(TileFaceOf(r, exposed[i]));
        const int image = NextSnapshotImage(c);
        ShowTileFace(c, image, face);
        if (i >= 3 && exposed[i] == exposed[i - 3]) {
            // A kong's fourth tile, over the middle one of the three before it; those three are a kong.
            const int middle = ((image - 2) % kWallSize + kWallSize) % kWallSize;
            platform::Image& im = Img(c, image);
            im.move(Img(c, middle).left(), Img(c, middle).top() - 17, c.flags.TileW[r], c.flags.TileH[r]);
            im.bringToFront();
            for (int k = 1; k <= 3; ++k) s.Slot[m - 2 - k].Kind = SlotExposedKong;
            continue;
        }
        TileSlot& slot = s.Slot[m - 2];
        slot.ImageNo = image;
        slot.Tile = exposed[i];
        slot.Kind = pong[i] ? SlotPong : SlotEmpty;
        PlaceMeldTile(c, r, m, image);
        s.MeldEnd = m + 1;
    }
    s.FirstConcealed += s.MeldEnd - m0;

    // The hand, face down in frame order.
    SetSizes(c, kHandW, kHandH);
    // The own hand is played on after the snapshot: it must hold tiles of the game.
    const bool ownHand = r == 0 && !c.flags.IsSpectator;
    for (int i = 0; i < nc; ++i) {
        if (ownHand) RequireTileCode(concealed[i]);
        s.ConcealedCount += 1;
        const int slot = s.FirstConcealed + s.ConcealedCount - 1;
        TileSlot& t = s.Slot[slot];
        const int image = NextSnapshotImage(c);
        t.ImageNo = image;
        t.Tile = concealed[i];
        t.Kind = SlotConcealed;
        PlaceHandTile(c, r, slot, image);
    }
    RepairSideSeatOrder(c, r);
}

}  // namespace yx
