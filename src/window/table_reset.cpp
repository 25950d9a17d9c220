// Bringing the board back to an empty table: clearing the tiles, and the four walls standing ready.
#include "window/table_reset.h"

#include "client/client.h"
#include "results/chat_log.h"
#include "table/table_state.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kStacks = 17;  // per side; stack k of side s holds positions 34s + 2k (upper) and 34s + 2k + 1

struct SideGeometry {
    double left, top;     // the upper image of stack 0
    double stepX, stepY;  // from one stack's upper image to the next's
    int widthStep;        // and, -1 or +1, one width of that image to the left or right
    double lowerY;        // the lower image below the upper one
};

constexpr SideGeometry kSides[4] = {
    {809, 476, 0, 0, -1, 22},
    {164, 476, 4, -15, 0, 20},
    {236, 192, 0, 0, +1, 16},
    {748, 192, 4, 15, 0, 20},
};

struct Anchor {
    double handX, handY, discardX, discardY;
};
constexpr Anchor kAnchors[4] = {
    {19, 564, 358, 438},
    {163, 192, 287, 238},
    {842, 122, 635, 238},
    {942, 560, 758, 438},
};

platform::Image& Tile(Client& c, int side, int stack, int layer) {
    return c.form().MJ_Image[34 * side + 2 * stack + layer];
}

void PlaceLower(Client& c, int side, int stack) {
    const platform::Image& upper = Tile(c, side, stack, 0);
    Tile(c, side, stack, 1).move(upper.left(), upper.top() + SY(c, kSides[side].lowerY));
}

void PlaceUpper(Client& c, int side, int stack) {
    const platform::Image& prev = Tile(c, side, stack - 1, 0);
    const SideGeometry& g = kSides[side];
    Tile(c, side, stack, 0).move(prev.left() + g.widthStep * prev.width() + SX(c, g.stepX),
                                 prev.top() + SY(c, g.stepY));
}

}  // namespace

void SetWallTileSizes(Client& c) {
    static constexpr int kW[4] = {36, 48, 30, 48};
    static constexpr int kH[4] = {50, 35, 36, 35};
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, kW[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, kH[r]));
    }
}

void ClearTableForNewHand(Client& c) {
    MainForm& f = c.form();
    c.advanceEpoch();
    c.flags.LastDiscardImage = -1;
    c.conn.BlinkPrevImage = -1;
    SetWallTileSizes(c);
    for (int i = 0; i < kWallSize; ++i) {
        f.MJ_Image[i].setVisible(false);
        f.MJ_Image[i].clearPicture();
    }
    for (SeatRecord& s : c.table.Seats)
        for (TileSlot& slot : s.Slot) slot.Tile = 0;
    c.table.WildKnown = false;
    c.table.PastIndicator = false;
    c.table.BackReachedIndicator = false;
    for (int i = 0; i < 4; ++i) f.imgTing[i].setVisible(false);
    for (int i = 0; i < 6; ++i) {
        f.Operation[i].setEnabled(false);
        f.Operation[i].setVisible(false);
    }
    c.table.KongLogTile.fill(0);
    for (auto& row : c.table.KongLogKind) row.fill(0);
    c.table.KongLogCount = 0;
    for (QString& name : c.conn.SeatNames) name.clear();
    f.WL_Image->setVisible(false);
    if (!c.flags.IsSpectator) f.Zhuang->setCaption(QString());
}

void ResetTableView(Client& c) {
    MainForm& f = c.form();

    // 1. Everything of the table is hidden.
    for (int i = 0; i < kWallSize; ++i) f.MJ_Image[i].setVisible(false);
    f.Time_Img->setVisible(false);
    f.Number->setVisible(false);
    for (int i = 0; i < 6; ++i) f.Operation[i].setVisible(false);
    f.ZhiNan->setVisible(false);
    f.Host->setVisible(false);
    f.Zhuang->setVisible(false);
    for (int i = 0; i < 3; ++i) f.Speak[i].setVisible(false);
    f.Words->setVisible(false);
    for (int i = 0; i < 6; ++i) f.Chi[i].setVisible(false);
    for (int i = 0; i < 5; ++i) f.Gang[i].setVisible(false);
    Talk(c).window.hide();

    // 2, 3. The tile sizes of each side.
    SetWallTileSizes(c);
    for (int i = 0; i < kWallSize; ++i) {
        f.MJ_Image[i].setWidth(c.flags.TileW[i / 34]);
        f.MJ_Image[i].setHeight(c.flags.TileH[i / 34]);
    }

    // 4. Stack 0 of every side; the right wall's upper tile goes in front.
    for (int s = 0; s < 4; ++s) {
        Tile(c, s, 0, 0).move(SX(c, kSides[s].left), SY(c, kSides[s].top));
        if (s == 3) Tile(c, 3, 0, 0).bringToFront();
        PlaceLower(c, s, 0);
    }

    // 5. The further stacks, the four sides together, each from the one before.
    for (int k = 1; k < kStacks; ++k)
        for (int s = 0; s < 4; ++s) {
            PlaceUpper(c, s, k);
            PlaceLower(c, s, k);
            platform::Image& upper = Tile(c, s, k, 0);
            platform::Image& lower = Tile(c, s, k, 1);
            if (s == 0 || s == 2) {
                upper.bringToFront();
                lower.sendToBack();
            } else if (s == 3) {
                lower.bringToFront();
                upper.bringToFront();
            }
        }

    // 6. Where the walls overlap: the bottom wall's first stacks, the left wall from its far end to its
    // near end, and the top wall's first lower tiles behind the left wall's last stack.
    f.MJ_Image[0].bringToFront();
    f.MJ_Image[2].bringToFront();
    for (int k = kStacks - 1; k >= 0; --k) {
        Tile(c, 1, k, 1).bringToFront();
        Tile(c, 1, k, 0).bringToFront();
    }
    f.MJ_Image[69].sendToBack();
    f.MJ_Image[71].sendToBack();

    // 7. The anchors of each seat's hand and discard pile.
    for (int r = 0; r < 4; ++r) {
        SeatRecord& s = c.table.Seats[r];
        s.HandX = RoundHalfEven(SX(c, kAnchors[r].handX));
        s.HandY = RoundHalfEven(SY(c, kAnchors[r].handY));
        s.DiscardX = RoundHalfEven(SX(c, kAnchors[r].discardX));
        s.DiscardY = RoundHalfEven(SY(c, kAnchors[r].discardY));
        s.RowStartX = s.DiscardX;
        s.RowStartY = s.DiscardY;
    }
}

}  // namespace yx
