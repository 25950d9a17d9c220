// The discard piles: tile sizes, where each seat's next pile tile goes, rows of eight, and the
// right-hand pile's overlap order.
#include "table/discard_pile.h"

#include "client/client.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kPileW[4] = {36, 48, 30, 48};
constexpr int kPileH[4] = {50, 35, 36, 35};
constexpr int kRowLength = 8;

// The right-hand pile is kept in front-to-back order: within a row an earlier tile lies over a later
// one, and each newer row over the rows before it. Entries past the list's end are not recorded.
void RepairRightPileOrder(Client& c) {
    TableState& t = c.table;
    const int n = t.RightPileCount;
    const int listed = static_cast<int>(t.RightPileImage.size());
    auto front = [&](int i) {
        if (i < listed) c.form().MJ_Image[t.RightPileImage[i]].bringToFront();
    };
    if (n <= 8) {
        for (int i = n - 1; i >= 0; --i) front(i);
    } else if (n <= 16) {
        for (int i = n - 1; i >= 8; --i) front(i);
    } else {
        for (int i = 15; i >= 8; --i) front(i);
        for (int i = n - 1; i >= 16; --i) front(i);
    }
}

// Moves seat r's pile position on by one tile; after the eighth tile of a row the next row begins.
void AdvancePilePosition(Client& c, int r) {
    SeatRecord& s = c.table.Seats[r];
    const int w = c.flags.TileW[r], h = c.flags.TileH[r];
    switch (r) {
        case 0:
            s.DiscardX += w;
            if ((s.DiscardX - s.RowStartX) / w == kRowLength) {
                s.DiscardX = s.RowStartX;
                s.DiscardY = RoundHalfEven(s.DiscardY - h + SY(c, 18));
            }
            break;
        case 1: {
            const int d = RoundHalfEven(h - SY(c, 17));
            s.DiscardY = RoundHalfEven(s.DiscardY + h - SY(c, 17));
            s.DiscardX -= 5;
            if ((s.DiscardY - s.RowStartY) / d == kRowLength) {
                s.DiscardY = s.RowStartY;
                s.DiscardX = RoundHalfEven(s.DiscardX + w + 40 - SX(c, 5));
            }
            break;
        }
        case 2:
            s.DiscardX -= w;
            if ((s.RowStartX - s.DiscardX) / w == kRowLength) {
                s.DiscardX = s.RowStartX;
                s.DiscardY = RoundHalfEven(s.DiscardY + h - SY(c, 14));
            }
            break;
        default: {
            const int d = RoundHalfEven(h - SY(c, 17));
            s.DiscardY = RoundHalfEven(s.DiscardY - h + SY(c, 17));
            s.DiscardX -= 5;
            if ((s.RowStartY - s.DiscardY) / d == kRowLength) {
                s.DiscardY = s.RowStartY;
                s.DiscardX = RoundHalfEven(s.DiscardX - w + 40 + SX(c, 5));
            }
            break;
        }
    }
}

}  // namespace

void SetPileTileSize(Client& c, int r) {
    c.flags.TileW[r] = RoundHalfEven(SX(c, kPileW[r]));
    c.flags.TileH[r] = RoundHalfEven(SY(c, kPileH[r]));
}

void FileIntoPile(Client& c, int r, int image) {
    TableState& t = c.table;
    SeatRecord& s = t.Seats[r];
    platform::Image& tile = c.form().MJ_Image[image];

    SetPileTileSize(c, r);
    tile.move(s.DiscardX, s.DiscardY, c.flags.TileW[r], c.flags.TileH[r]);
    if (r == 1 || r == 2)
        tile.bringToFront();
    else
        tile.sendToBack();
    if (r == 3) {
        if (t.RightPileImage.contains(t.RightPileCount)) t.RightPileImage[t.RightPileCount] = image;
        t.RightPileCount += 1;
        RepairRightPileOrder(c);
    }
    t.PrevPileX = s.DiscardX;
    t.PrevPileY = s.DiscardY;
    AdvancePilePosition(c, r);
}

}  // namespace yx
