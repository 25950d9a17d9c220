// The side piles of red dragons and wild tiles that a seat lays aside as single-tile kongs.
#include "table/side_piles.h"

#include "client/client.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {
constexpr int kPileDepth = 4;  // red dragons in entries 0-3, wild tiles in 4-7
}

QPointF SideTilePlace(const Client& c, int r, bool red, double unitX, double unitY) {
    const SeatRecord& s = c.table.Seats[r];
    const int n = red ? s.RedCount : s.WildPileCount;
    const double x = s.HandX, y = s.HandY, w = c.flags.TileW[r], h = c.flags.TileH[r];
    // The count is read before the new tile is added, so the first tile lies at the base and, with
    // two already there, the third goes 36 * unitY higher.
    const double up = n * 18 * unitY;
    if (red) return {r == 3 ? x - 10 * unitX : x, y - up};
    switch (r) {
        case 0:
            return {x + w - 2, y - up};
        case 1:
            return {x - 5 * unitX, y + (h - 17 * unitY) - up};
        case 2:
            return {x - w, y - up};
        default:
            return {x - 15 * unitX, y - (h - 17) - up};
    }
}

void LaySideTile(Client& c, int r, bool red, int image, int tile) {
    // The place depends on the pile's count, so it must be taken before RecordSideTile raises that
    // count.
    const QPointF p = SideTilePlace(c, r, red, c.flags.ScaleX, c.flags.ScaleY);
    platform::Image& im = c.form().MJ_Image[image];
    im.move(p.x(), p.y(), c.flags.TileW[r], c.flags.TileH[r]);
    if (r == 1) im.sendToBack();
    if (r == 3) im.bringToFront();
    RecordSideTile(c, r, red, image, tile);
}

void RecordSideTile(Client& c, int r, bool red, int image, int tile) {
    SeatRecord& s = c.table.Seats[r];
    int& count = red ? s.RedCount : s.WildPileCount;
    const int n = count;
    // Checked before anything is stored: a red count of 4 would index entry 4, the first wild
    // tile's, and a wild count of 4 would index entry 8, past the row's end.
    if (n < 0 || n >= kPileDepth) platform::fail("a fifth tile on a side pile");
    c.table.SideTileImage[r][(red ? 0 : kPileDepth) + n] = image;
    count = n + 1;
    ShowTileFace(c, image, TileFaceOf(r, tile));
}

void RepairSidePileOrder(Client& c, int r) {
    const TableState& t = c.table;
    const SeatRecord& s = t.Seats[r];
    MainForm& f = c.form();
    if (r == 1) {
        if (s.Slot[1].ImageNo >= 0) f.MJ_Image[s.Slot[1].ImageNo].sendToBack();
        // Each call puts its image above the one before, so going up the pile leaves later tiles
        // over earlier ones.
        for (int i = 1; i < s.WildPileCount; ++i)
            f.MJ_Image[t.SideTileImage[1][kPileDepth + i]].bringToFront();
        if (s.Slot[0].ImageNo >= 0) {
            for (int i = 0; i < s.RedCount; ++i) f.MJ_Image[t.SideTileImage[1][i]].sendToBack();
            // Red dragons numbered from the wild count up return to the front: with three red and
            // one wild, red 0 stays at the back and red 2 ends topmost.
            for (int i = s.WildPileCount; i < s.RedCount; ++i)
                f.MJ_Image[t.SideTileImage[1][i]].bringToFront();
        }
    } else if (r == 3) {
        // Wild tiles are raised first, so the red pile ends up above them.
        for (int i = 0; i < s.WildPileCount; ++i)
            f.MJ_Image[t.SideTileImage[3][kPileDepth + i]].bringToFront();
        for (int i = 0; i < s.RedCount; ++i) f.MJ_Image[t.SideTileImage[3][i]].bringToFront();
    }
}

}  // namespace yx
