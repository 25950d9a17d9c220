// Discards in the player's view: another seat's discard shown face down in the board centre, and the
// last discard filed into its owner's pile when the next tile is drawn.
#include "table/discards.h"

#include "client/client.h"
#include "connection/lobby_window.h"
#include "table/discard_pile.h"
#include "table/relative_seat.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"

namespace yx {

void PlaceInBoardCentre(Client& c, int image, int w, int h) {
    MainForm& f = c.form();
    platform::Image& tile = f.MJ_Image[image];
    const double left = (f.Pic1->scaleWidth() - tile.width()) / 2;
    const double top = (f.Pic1->scaleHeight() - tile.height()) / 2;
    tile.move(left, top, w, h);
}

void ShowDiscard(Client& c, int seatBit, int tile) {
    try {
        SharedFlags& g = c.flags;
        TableState& t = c.table;
        g.LastDiscard = tile;
        const int r = RelativeSeatOf(c, seatBit);
        g.LastDiscarder = r;
        // A new discard is filed at the next draw, also when no draw came since a snapshot (whose last
        // pile tile is filed already).
        t.DiscardTaken = false;
        if (r != 0) {
            SeatRecord& s = t.Seats[r];
            SetPileTileSize(c, r);
            if (s.ConcealedCount <= 0) platform::fail("a discard from a hand without concealed tiles");
            const int image = s.Slot[s.FirstConcealed + s.ConcealedCount - 1].ImageNo;
            if (image < 0) platform::fail("a discard from a slot without a tile image");
            g.LastDiscardImage = image;
            platform::Image& im = c.form().MJ_Image[image];
            ShowTileFace(c, image, BackFace(r, kLyingBack));
            PlaceInBoardCentre(c, image, g.TileW[r], g.TileH[r]);
            if (r == 3)
                im.sendToBack();
            else
                im.bringToFront();
            s.ConcealedCount -= 1;
        }
        if ((t.WildDice[0] + t.WildDice[1]) % 2 != 0 && t.PastIndicator)
            c.form().MJ_Image[t.IndicatorPos].bringToFront();
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

void FileLastDiscard(Client& c, int drawerSeatBit, int count) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    if (t.DiscardTaken || g.LastDiscardImage < 0) return;
    if (count == 1) SleepSeconds(c, 0.4);
    const int d = g.LastDiscarder;
    if (d == 0 && (drawerSeatBit & 15) != (t.Seats[3].SeatBit & 15)) return;

    FileIntoPile(c, d, g.LastDiscardImage);
    if (d == 3 && t.PastIndicator) {
        const int side = ((t.IndicatorPos + 2) % kWallSize) / 34;
        if (side == 0) c.form().MJ_Image[t.IndicatorPos].bringToFront();
    }
    c.conn.BlinkCount = 3;
}

}  // namespace yx
