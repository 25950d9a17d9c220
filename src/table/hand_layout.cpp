// Where the tiles of each seat's hand stand: hand tile sizes, the place of each slot and the gap that
// sets a drawn tile apart.
#include "table/hand_layout.h"

#include "client/client.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {
constexpr int kHandW[4] = {48, 35, 36, 35};
constexpr int kHandH[4] = {78, 66, 50, 66};
}  // namespace

void SetHandTileSizes(Client& c) {
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, kHandW[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, kHandH[r]));
    }
}

int HandTileWidth(const Client& c, int r) { return RoundHalfEven(SX(c, kHandW[r])); }

void SetOwnHandTileSize(Client& c) {
    c.flags.TileW[0] = RoundHalfEven(SX(c, kHandW[0]));
    c.flags.TileH[0] = RoundHalfEven(SY(c, kHandH[0]));
}

// TileW[0] holds the meld size while a meld is being laid, so the answer depends on the size set
// last; HandSlotPositionAt takes the width from its caller instead.
QPointF HandSlotPosition(const Client& c, int r, int s) { return HandSlotPositionAt(c, r, s, c.flags.TileW[r]); }

QPointF HandSlotPositionAt(const Client& c, int r, int s, double w) {
    const SeatRecord& seat = c.table.Seats[r];
    const double x = seat.HandX, y = seat.HandY;
    switch (r) {
        case 0:
            return {x + w * s, y};
        case 1:
            // The side hands step by half a tile width and lean left by 5 scaled pixels a slot.
            // Unscaled, with w = 35, slot 2 stands 10 left of the anchor and 35 below it.
            return {x - SX(c, 5) * s, y + 0.5 * w * s};
        case 2:
            return {x - w * s, y};
        default:
            // Counts from s + 1, so slot 0 already stands one step from the anchor: 5 to the left
            // and 17.5 up, unscaled, at w = 35.
            return {x - SX(c, 5) * (s + 1), y - 0.5 * w * (s + 1)};
    }
}

QPointF HandSlotPositionWithGap(const Client& c, int r, int s) {
    QPointF p = HandSlotPosition(c, r, s);
    switch (r) {
        case 0:
            p.rx() += c.flags.TileW[0] / 2.0;
            break;
        case 1:
            p.ry() += SY(c, 10);
            break;
        case 2:
            p.rx() -= SX(c, 10);
            break;
        default:
            p.ry() -= SY(c, 10);
            break;
    }
    return p;
}

void LayHandTile(Client& c, int r, int s, int image, bool gap) {
    const QPointF p = gap ? HandSlotPositionWithGap(c, r, s) : HandSlotPosition(c, r, s);
    c.form().MJ_Image[image].move(p.x(), p.y(), c.flags.TileW[r], c.flags.TileH[r]);
}

}  // namespace yx
