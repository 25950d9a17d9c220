// The game-state resets between hands and when leaving: seat records, wall flags and per-hand tables.
#include "table/game_reset.h"

#include "client/client.h"
#include "connection/frame_rings.h"

namespace yx {

namespace {

void Reset(Client& c, bool buffers) {
    c.advanceEpoch();
    for (int i = 0; i < 4; ++i) {
        SeatRecord& s = c.table.Seats[i];
        s.HandCoins = 0;
        s.Dealer = 0;
        for (TileSlot& slot : s.Slot) {
            slot.Kind = SlotEmpty;
            slot.ImageNo = -1;
        }
        s.FirstConcealed = 4;
        s.ConcealedCount = 0;
        s.WildCount = 0;
        s.RedCount = 0;
        s.WildPileCount = 0;
        s.MeldEnd = i == 0 ? 3 : 4;
        c.results.HandScore[i] = 0;
        c.conn.SeatNames[i].clear();
    }
    c.table.WildTile = -1;
    c.table.DrawFromFront = true;
    c.flags.MayDiscard = false;
    c.conn.SeriesCount = 0;
    // Whole frames only: a received frame that has partly arrived keeps its bytes, so the stream stays
    // aligned on frame boundaries.
    if (buffers) DropWaitingFrames(c);
    for (auto& row : c.table.RevealTiles) row.fill(0);
    c.table.RightPileImage.fill(0);
    c.table.RightPileCount = 0;
    for (auto& row : c.table.SideTileImage) row.fill(0);
    c.flags.WinnerSeat = -1;
    c.conn.ResultMsgCount = 0;
    c.flags.HandRunning = false;
}

}  // namespace

void ResetGameState(Client& c) { Reset(c, false); }

void ResetGameStateAndBuffers(Client& c) { Reset(c, true); }

}  // namespace yx
