// The wall: wall positions, the front and back draw pointers, the wild indicator and the peek positions.
#include "table/wall.h"

#include <string>

#include "client/client.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

using platform::floorMod;

// Moves two draw pointers and the wild indicator around a ring of 136 positions, wrapping negative
// results too. SetHandStartPointers must run first, since PlaceWildIndicator counts from its back
// pointer and stored dice. After that AdvanceWallFront and TakeReplacementDraw move the pointers,
// and either may lay the indicator on the next stack when the draws come up to it.
int Wrap(long long p) { return static_cast<int>(floorMod(p, kWallSize)); }

// The size of a tile lying on each side and how far the indicator rises above the tile it lies on
// (design pixels).
struct LiftGeometry {
    int width, height, lift;
};
constexpr LiftGeometry kLift[4] = {{36, 50, 22}, {48, 35, 20}, {30, 36, 16}, {48, 35, 20}};

}  // namespace

int RequireDie(int value) {
    if (value < 0 || value > 6) platform::fail("die value " + std::to_string(value) + " outside the game");
    return value;
}

int HandStartFrontPos(int d, int p0, int p1, int p2, int p3) {
    // Dealer 0 with wall dice 3 and 4 gives 13 - 7 = 6, so side 2; stack dice 2 and 5 then give 2
    // * (34 + 7) = 82.
    const long long side = floorMod(d + 13 - RequireDie(p0) - RequireDie(p1), 4);
    return Wrap(2 * (17 * side + RequireDie(p2) + RequireDie(p3)));
}

// Adding 133 is stepping back 3 on the ring: 4 goes to 5, 5 to 2, and 1 to 134.
int NextBackPos(int pos) { return Wrap(pos % 2 == 0 ? pos + 1 : pos + 133); }

int IndicatorPosFor(int backPos, int wild0, int wild1) {
    return Wrap(backPos - 2 * (RequireDie(wild0) + RequireDie(wild1) - 1));
}

void SetHandStartPointers(Client& c, int d, const platform::CheckedArray<int, 4>& dice, int wild0,
                          int wild1) {
    TableState& t = c.table;
    const int front = HandStartFrontPos(d, dice[0], dice[1], dice[2], dice[3]);
    t.WildDice[0] = RequireDie(wild0);
    t.WildDice[1] = RequireDie(wild1);
    t.FrontDrawPos = front;
    // Two back from the front, the upper tile of the stack before it: front 82 gives 80.
    t.BackDrawPos = Wrap(front + 134);
    t.IndicatorPos = -1;
}

void PlaceWildIndicator(Client& c) {
    TableState& t = c.table;
    t.IndicatorPos = IndicatorPosFor(t.BackDrawPos, t.WildDice[0], t.WildDice[1]);
    // Happens only when the wild dice total 1, for example 0 and 1.
    if (t.IndicatorPos == t.BackDrawPos) t.BackDrawPos = Wrap(t.BackDrawPos + 1);
}

void AdvanceWallFront(Client& c) {
    TableState& t = c.table;
    if (!t.WildKnown) {
        t.FrontDrawPos = Wrap(t.FrontDrawPos + 1);
    } else if (Wrap(t.FrontDrawPos + 2) == t.IndicatorPos) {
        // With the indicator at 72 and the front at 70, the front becomes 73, the lower tile under
        // the indicator; later calls go to 71, 69 and so on.
        t.FrontDrawPos = Wrap(t.FrontDrawPos + 3);
        LiftWildIndicator(c);
        t.PastIndicator = true;
    } else if (!t.PastIndicator) {
        // A front pointer left on a lower tile moves 1 to the next upper tile: 83 to 84, then 86.
        t.FrontDrawPos = Wrap(t.FrontDrawPos + (t.FrontDrawPos % 2 != 0 ? 1 : 2));
    } else {
        t.FrontDrawPos = Wrap(t.FrontDrawPos - 2);
    }
}

int TakeReplacementDraw(Client& c) {
    TableState& t = c.table;
    if (t.WildKnown && (Wrap(t.BackDrawPos + 133) == t.IndicatorPos || t.BackReachedIndicator)) {
        // Set before AdvanceWallFront, whose call to LiftWildIndicator must do nothing from now
        // on.
        t.BackReachedIndicator = true;
        const int pos = t.FrontDrawPos;
        AdvanceWallFront(c);
        return pos;
    }
    const int pos = t.BackDrawPos;
    t.BackDrawPos = NextBackPos(t.BackDrawPos);
    // Tests the pointer already moved: with the indicator at 72, taking 74 leaves 75, so the
    // indicator goes onto 75.
    if (t.WildKnown && t.BackDrawPos - 1 == Wrap(t.IndicatorPos + 2)) LiftWildIndicator(c);
    return pos;
}

void ShowWildIndicator(Client& c) {
    const TableState& t = c.table;
    if (!platform::CheckedArray<int, kWallSize>::contains(t.IndicatorPos)) return;
    RequireTileCode(t.IndicatorTile);
    ShowTileFace(c, t.IndicatorPos, TileFaceOf(t.IndicatorPos / 34, t.IndicatorTile));
}

void LiftWildIndicator(Client& c) {
    const TableState& t = c.table;
    if (t.BackReachedIndicator || !t.WildKnown) return;
    if (!platform::CheckedArray<int, kWallSize>::contains(t.IndicatorPos)) return;
    RequireTileCode(t.IndicatorTile);
    const int next = Wrap(t.IndicatorPos + 2);
    // The next stack can belong to the next wall: an indicator at 32 moves to 34, so size and view
    // come from side 1.
    const int side = next / 34;
    const int under = t.BackDrawPos - 1 == next ? t.BackDrawPos : next;

    MainForm& f = c.form();
    const platform::Image& base = f.MJ_Image[under];
    platform::Image& indicator = f.MJ_Image[t.IndicatorPos];
    const LiftGeometry& g = kLift[side];
    indicator.move(base.left(), base.top() - RoundHalfEven(SY(c, g.lift)), RoundHalfEven(SX(c, g.width)),
                   RoundHalfEven(SY(c, g.height)));
    indicator.bringToFront();
    ShowTileFace(c, t.IndicatorPos, TileFaceOf(side, t.IndicatorTile));
}

platform::CheckedArray<int, 5> WallPeekPositions(const Client& c) {
    const TableState& t = c.table;
    platform::CheckedArray<int, 5> pos;
    pos[0] = t.BackDrawPos;
    pos[1] = NextBackPos(t.BackDrawPos);
    for (int k = 2; k < 5; ++k) pos[k] = Wrap(t.FrontDrawPos + k - 2);
    return pos;
}

}  // namespace yx
