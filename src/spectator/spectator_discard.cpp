// Discards of the watched table: the discarder's voice names the tile, the tile turns face up, is shown
// enlarged once a snapshot has been laid, and goes straight into the discarder's pile.
#include "spectator/spectator_discard.h"

#include <utility>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "results/sound_player.h"
#include "spectator/snapshot_view.h"
#include "table/discard_pile.h"
#include "table/relative_seat.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace yx {

namespace {

// Runs one step; a run-time error in it skips the step.
template <class F>
void Step(F&& step) {
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

// The hand tile size a seat gets back after its discard: 48 x 78, 35 x 66, 37 x 50, 35 x 66.
void SetHandSizeAfterDiscard(Client& c, int r) {
    static constexpr int kW[4] = {48, 35, 37, 35};
    static constexpr int kH[4] = {78, 66, 50, 66};
    c.flags.TileW[r] = RoundHalfEven(SX(c, kW[r]));
    c.flags.TileH[r] = RoundHalfEven(SY(c, kH[r]));
}

}  // namespace

void BringWatchedCode(Client& c, int to, int code, int keptFrom, int keptCount) {
    SeatRecord& s = c.table.Seats[0];
    if (s.Slot[to].Tile == code) return;
    for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount; ++i) {
        if (i == to || (i >= keptFrom && i < keptFrom + keptCount) || s.Slot[i].Tile != code) continue;
        std::swap(s.Slot[i].Tile, s.Slot[to].Tile);
        return;
    }
}

void SpectatorShowDiscard(Client& c, int seatBit, int tile) {
    seatBit &= 15;
    if (!IsSingleSeatBit(seatBit)) return;
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    MainForm& f = c.form();
    int r = 0;
    try {
        g.LastDiscard = tile;
        r = RelativeSeatOf(c, seatBit);
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
    const bool isTile = IsTileCode(tile);
    SeatRecord& s = t.Seats[r];

    // The discarder names the tile.
    Step([&] {
        if (!g.SoundOn || !isTile) return;
        PlaySoundFile(c, VoiceFile(c, r, TileVoiceCode(tile)), 0);
        SetSoundVolume(c, 3000);
    });
    g.LastDiscarder = r;
    Step([&] { SetPileTileSize(c, r); });
    // The last hidden tile stands for the discarded one; the watched hand's codes follow the real tile.
    Step([&] {
        g.LastDiscardImage = -1;
        if (s.ConcealedCount <= 0) platform::fail("a discard from a hand without hidden tiles");
        const int last = s.FirstConcealed + s.ConcealedCount - 1;
        if (r == 0 && isTile) BringWatchedCode(c, last, tile);
        g.LastDiscardImage = s.Slot[last].ImageNo;
    });
    Step([&] { ShowTileFace(c, g.LastDiscardImage, isTile ? TileFaceOf(r, tile) : BackFace(r, kLyingBack)); });
    Step([&] {
        if (!SnapshotLaid(c)) return;
        platform::Image& im = f.MJ_Image[g.LastDiscardImage];
        // Rounded to whole pixels like every place and size of a discard: 43 x 60 at (490, 354) on the
        // full-size board for the bottom seat.
        const int w = RoundHalfEven(1.2 * g.TileW[r]), h = RoundHalfEven(1.2 * g.TileH[r]);
        im.move(RoundHalfEven((f.Pic1->scaleWidth() - w) / 2), RoundHalfEven((f.Pic1->scaleHeight() - h) / 2), w, h);
        if (r == 1 || r == 2)
            im.bringToFront();
        else
            im.sendToBack();
        SleepSeconds(c, 1);
    });
    Step([&] { FileIntoPile(c, r, g.LastDiscardImage); });
    Step([&] { SetHandSizeAfterDiscard(c, r); });
    Step([&] {
        if (s.ConcealedCount > 0) s.ConcealedCount -= 1;
    });
    Step([&] { f.MJ_Image[t.IndicatorPos].bringToFront(); });
}

}  // namespace yx
