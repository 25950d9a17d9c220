// The game-state resets: what they set, what they keep, and the rings that only one of them empties.
#include <gtest/gtest.h>

#include "support/test_client.h"
#include "table/game_reset.h"

using testing_support::TestClient;

namespace {

// A table in the middle of a hand: every field the resets know about holds something.
void Dirty(yx::Client& c) {
    // Each value differs from what the reset leaves, so a field that the reset skips shows up in
    // ExpectReset. Values built from i also reveal a seat that was given another seat's data.
    for (int i = 0; i < 4; ++i) {
        yx::SeatRecord& s = c.table.Seats[i];
        s.Name = QStringLiteral("player%1").arg(i);
        s.SeatBit = 1 << i;
        s.HandCoins = -1200;
        s.Dealer = -1;
        s.DiscardX = 300 + i;
        s.DiscardY = 400 + i;
        s.RowStartX = 301;
        s.RowStartY = 401;
        s.HandX = 19;
        s.HandY = 564;
        // Tile codes run from 0x41 to 0x49 and repeat, so slot 3 holds 0x40 + 3 + 1 = 0x44, the
        // code ExpectReset looks for afterwards.
        for (int j = 0; j < 18; ++j) s.Slot[j] = {yx::SlotPong, 0x40 + j % 9 + 1, j + 17 * i};
        s.MeldEnd = 9;
        s.FirstConcealed = 10;
        s.ConcealedCount = 5;
        s.WildCount = 2;
        s.RedCount = 1;
        s.WildPileCount = 1;
        c.results.HandScore[i] = 88;
        c.conn.SeatNames[i] = "name";
        c.table.SideTileImage[i][5] = 77;
    }
    c.table.WildTile = 0x23;
    // Set to false because the reset value is true, unlike the flags below, which are reset to
    // false.
    c.table.DrawFromFront = false;
    c.flags.MayDiscard = true;
    c.conn.SeriesCount = 3;
    c.table.RevealTiles[2][17] = 0x19;
    c.table.RightPileImage[23] = 101;
    c.table.RightPileCount = 7;
    c.flags.WinnerSeat = 2;
    c.conn.ResultMsgCount = 3;
    c.flags.HandRunning = true;
    // Four different non-zero positions, with read and write apart in both rings, so that neither
    // ring is empty and a mixed-up position would be noticed.
    c.conn.RecvReadPos = 272;
    c.conn.RecvWritePos = 544;
    c.conn.SendReadPos = 816;
    c.conn.SendWritePos = 1088;
}

// Holds what both resets have in common. The ring positions are left to the two tests, since that
// is where the resets differ.
void ExpectReset(const yx::Client& c) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const yx::SeatRecord& s = c.table.Seats[i];
        EXPECT_EQ(s.HandCoins, 0);
        EXPECT_EQ(s.Dealer, 0);
        for (int j = 0; j < 18; ++j) {
            EXPECT_EQ(s.Slot[j].Kind, yx::SlotEmpty) << j;
            // The empty mark is -1 because 0 is a valid image number: Dirty gives it to slot 0 of
            // seat 0.
            EXPECT_EQ(s.Slot[j].ImageNo, -1) << j;
        }
        // The local seat's melds end one slot lower than the others', although the concealed run
        // starts at slot 4 for all four seats.
        EXPECT_EQ(s.MeldEnd, i == 0 ? 3 : 4);
        EXPECT_EQ(s.FirstConcealed, 4);
        EXPECT_EQ(s.ConcealedCount, 0);
        EXPECT_EQ(s.WildCount, 0);
        EXPECT_EQ(s.RedCount, 0);
        EXPECT_EQ(s.WildPileCount, 0);
        EXPECT_EQ(c.results.HandScore[i], 0);
        EXPECT_TRUE(c.conn.SeatNames[i].isEmpty());
        for (int j = 0; j < 8; ++j) EXPECT_EQ(c.table.SideTileImage[i][j], 0);
        // Kept: who sits here, the seat bit, the anchors and the slots' tiles.
        EXPECT_EQ(s.Name, QStringLiteral("player%1").arg(i));
        EXPECT_EQ(s.SeatBit, 1 << i);
        EXPECT_EQ(s.DiscardX, 300 + i);
        EXPECT_EQ(s.RowStartY, 401);
        EXPECT_EQ(s.HandY, 564);
        // Only the slot's kind and image are cleared and the old code stays behind, so a slot must
        // be judged empty by its Kind, not by its Tile.
        EXPECT_EQ(s.Slot[3].Tile, 0x44);
    }
    EXPECT_EQ(c.table.WildTile, -1);
    EXPECT_TRUE(c.table.DrawFromFront);
    EXPECT_FALSE(c.flags.MayDiscard);
    EXPECT_EQ(c.conn.SeriesCount, 0);
    EXPECT_EQ(c.table.RevealTiles[2][17], 0);
    EXPECT_EQ(c.table.RightPileImage[23], 0);
    EXPECT_EQ(c.table.RightPileCount, 0);
    // No winner is -1, as 0 would name the local seat.
    EXPECT_EQ(c.flags.WinnerSeat, -1);
    EXPECT_EQ(c.conn.ResultMsgCount, 0);
    EXPECT_FALSE(c.flags.HandRunning);
}

TEST(GameReset, ResetsTheGameAndKeepsTheSeatsAndTheRings) {
    TestClient t;
    yx::Client& c = t.c();
    Dirty(c);
    // Read after Dirty and just before the reset, so that the increase checked below can only come
    // from the reset itself.
    const auto epoch = c.epoch();
    yx::ResetGameState(c);
    ExpectReset(c);
    EXPECT_GT(c.epoch(), epoch);
    EXPECT_EQ(c.conn.RecvReadPos, 272);  // undispatched bytes and queued frames stay
    EXPECT_EQ(c.conn.SendWritePos, 1088);
}

TEST(GameReset, WithBuffersAlsoEmptiesBothRings) {
    TestClient t;
    yx::Client& c = t.c();
    Dirty(c);
    yx::ResetGameStateAndBuffers(c);
    ExpectReset(c);
    // With read and write both back at 0, nothing is left to dispatch or to send.
    EXPECT_EQ(c.conn.RecvReadPos, 0);
    EXPECT_EQ(c.conn.RecvWritePos, 0);
    EXPECT_EQ(c.conn.SendReadPos, 0);
    EXPECT_EQ(c.conn.SendWritePos, 0);
}

}  // namespace
