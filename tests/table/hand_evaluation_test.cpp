// Tests of automatic play's hand evaluation: worked suit scores, tile counts, discard choice, kong
// acceptance.
#include "table/hand_evaluation.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_client.h"

namespace {

class HandEvaluationTest : public ::testing::Test {
  protected:
    yx::Client& c() { return t.c(); }
    // The local concealed run from slot 4 on.
    void hand(const std::vector<int>& codes) {
        yx::SeatRecord& s = c().table.Seats[0];
        s.FirstConcealed = 4;
        s.ConcealedCount = static_cast<int>(codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i) {
            s.Slot[4 + static_cast<int>(i)] = {yx::SlotConcealed, codes[i], static_cast<int>(i)};
        }
    }
    int score(int mode, int code) {
        yx::CountHandTiles(c());
        return yx::EvaluateSuit(c(), mode, code);
    }
    testing_support::TestClient t;
};

constexpr int B(int rank) { return 0x20 + rank; }  // bamboo
constexpr int W(int rank) { return 0x40 + rank; }  // characters
constexpr int D(int rank) { return 0x80 + rank; }  // dots
constexpr int H(int rank) { return 0x10 + rank; }  // honours
constexpr int SuitIndex(int code) { return code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3; }

TEST_F(HandEvaluationTest, WorkedCasesOfOneSuit) {
    const struct {
        const char* name;
        std::vector<int> tiles;
        int mode;
        int code;
        int seen;  // times the code's tile was seen on the table
        int expected;
    } cases[] = {
        {"run 1-2-3", {B(1), B(2), B(3)}, 0, B(1), 0, 1000},
        {"run 1-2-3 without group reward", {B(1), B(2), B(3)}, 4, B(1), 0, 0},
        {"single 5", {W(5)}, 0, W(1), 0, -23},
        {"single 5 seen twice", {W(5)}, 0, W(5), 2, -27},
        {"pair of 3s", {D(3), D(3)}, 0, D(1), 0, -28},
        {"single honour", {H(2)}, 0, H(1), 0, -100},
        {"pair of honours", {H(6), H(6)}, 0, H(1), 0, -30},
        {"pair of honours seen once", {H(6), H(6)}, 0, H(6), 1, -32},
        {"honour triplet", {H(5), H(5), H(5)}, 0, H(5), 0, 1000},
        {"the 5 taken out of 5-5", {W(5), W(5)}, 1, W(5), 0, -23},
        {"empty suit", {B(4)}, 0, D(1), 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        hand(k.tiles);
        for (auto& row : c().table.SeenCount) row.fill(0);
        if (k.seen) c().table.SeenCount[SuitIndex(k.code)][k.code & 15] = k.seen;
        EXPECT_EQ(score(k.mode, k.code), k.expected);
    }
}

TEST_F(HandEvaluationTest, TheFirstPassTakesTheLowestOfTiedRanks) {
    // Ranks 1 and 4 of 1-2-3-4 both weigh 6: the group starts at rank 1 and the 4 is left over.
    hand({B(1), B(2), B(3), B(4)});
    EXPECT_EQ(score(0, B(1)), 966);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(c().table.SuitCount[1][r], 0) << r;
        EXPECT_EQ(c().table.GroupedCount[1][r], 1) << r;
    }
    EXPECT_EQ(c().table.SuitCount[1][4], 1);
    EXPECT_EQ(c().table.GroupedCount[1][4], 0);
}

TEST_F(HandEvaluationTest, ModeOnePutsTheTileBackButKeepsTheGroupsOut) {
    hand({D(4), D(5), D(6), D(6)});
    yx::CountHandTiles(c());
    yx::EvaluateSuit(c(), 1, D(6));
    EXPECT_EQ(c().table.SuitCount[3][6], 1);
    EXPECT_EQ(c().table.GroupedCount[3][4] + c().table.GroupedCount[3][5] + c().table.GroupedCount[3][6], 3);
}

TEST_F(HandEvaluationTest, CountsTheConcealedRunReducedToItsLowByte) {
    hand({0x121, B(1), W(9), 0x15, H(8), 0x0A, 0x33});
    c().table.WildTile = W(9);
    yx::CountHandTiles(c());
    const yx::SeatRecord& s = c().table.Seats[0];
    EXPECT_EQ(s.Slot[4].Tile, 0x21);
    EXPECT_EQ(c().table.SuitCount[1][1], 2);
    EXPECT_EQ(c().table.SuitCount[2][9], 0);  // the wild tile, while the hand is not opened
    EXPECT_EQ(c().table.SuitCount[0][5], 1);
    EXPECT_EQ(c().table.SuitCount[0][8], 1);  // rank 8 of the honours is counted, not scored
    EXPECT_EQ(c().table.SuitCount[1][3], 1);  // 0x33: suit bit 3 counts as bamboo
    c().table.HandOpened = true;
    yx::CountHandTiles(c());
    EXPECT_EQ(c().table.SuitCount[2][9], 1);
    c().table.GroupedCount[2][1] = 5;
    yx::CountHandTiles(c());
    EXPECT_EQ(c().table.GroupedCount[2][1], 0);
}

TEST_F(HandEvaluationTest, DiscardChoice) {
    const struct {
        const char* name;
        std::vector<int> tiles;
        int wild;
        bool opened;
        int expected;
    } cases[] = {
        // Two complete runs, a pair and an isolated honour: the honour goes.
        {"isolated honour", {B(1), B(2), B(3), W(4), W(5), W(6), D(7), D(7), H(1)}, -1, false, H(1)},
        // A lone terminal is worse than a tile that connects.
        {"lone terminal", {B(2), B(3), W(1), D(5), D(6), D(7), D(8)}, -1, false, W(1)},
        // The wild tile is never chosen, not even once the hand is opened.
        {"wild kept", {H(3), B(5), B(6), B(7)}, H(3), false, B(7)},
        {"wild kept when opened", {H(3), B(5), B(6), B(7)}, H(3), true, B(7)},
        // Only wild tiles: the last slot.
        {"only wild tiles", {H(3), H(3)}, H(3), false, H(3)},
        // Choices won by a point or on a tie, each turned by one weight of the leftover scores.
        // Out of 2-4-4-8-8 a 4 keeps the 2 and the 8 with their bonus of 54 beside the pair of 8s, the 2
        // keeps the 8 only: the 4 by one point, which a smaller bonus takes away.
        {"2-5-8 beside a pair, less", {B(2), B(4), B(4), B(8), B(8)}, -1, false, B(4)},
        // Out of 1-1-5-5-8 the 8 and a 1 tie but for one point; a larger bonus gives the 1 the lead.
        {"2-5-8 beside a pair, more", {B(1), B(1), B(5), B(5), B(8)}, -1, false, B(8)},
        // The 4 of bamboo and the 2 of characters tie; a smaller bonus of 10 for a 2-5-8 without a
        // pair, a larger 8 for fewer than two such tiles or a smaller weight at distance 3 (a third
        // instead of a quarter) lets the 2 of characters win.
        {"2-5-8 without a pair, fewer, distance 3", {B(2), B(4), W(2), W(5), W(6)}, -1, false, B(4)},
        // All three tie: a larger 10 or a smaller 8 lets the 4 of characters win.
        {"2-5-8 without a pair against fewer", {B(2), B(8), W(4)}, -1, false, B(2)},
        // Hands whose choice rests on the groups taken out: the weights of the ranks and the costs of
        // their groups, a run ending at the 9, runs around the 2 and the 3.
        {"groups among the dots",
         {D(1), D(1), D(1), D(2), D(3), D(3), D(4), D(5), D(6), D(7), D(8), D(8), D(8), D(9)},
         -1, false, D(2)},
        {"a run ending at the 9, pairs of 2 and 8",
         {B(2), B(2), B(3), B(6), B(6), B(7), B(8), B(8), B(9)},
         -1, false, B(3)},
        {"runs around the 2 and the 3",
         {B(1), B(1), B(1), B(2), B(3), B(3), B(5), B(5), B(5), B(5), B(7), B(8)},
         -1, false, B(8)},
        // Ranks two and more apart: the weights at distance 2 and at 3 to 4, up to the 9.
        {"ranks apart", {D(2), D(2), D(4), D(6), D(9), D(9)}, -1, false, D(4)},
        // The honour left over from a four of a kind counts the triplet taken out of it.
        {"honour beside its triplet", {H(2), H(2), H(2), H(2), B(5), W(2), D(2), D(6)}, -1, false, D(6)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        hand(k.tiles);
        c().table.WildTile = k.wild;
        c().table.HandOpened = k.opened;
        EXPECT_EQ(yx::ChooseDiscardTile(c()), k.expected);
        EXPECT_FALSE(c().ended());
    }
}

TEST_F(HandEvaluationTest, EqualTotalsKeepTheEarlierSlot) {
    hand({H(1), H(2), H(3)});
    EXPECT_EQ(yx::ChooseDiscardTile(c()), H(1));
    hand({H(3), H(2), H(1)});
    EXPECT_EQ(yx::ChooseDiscardTile(c()), H(3));
}

TEST_F(HandEvaluationTest, HandAcceptance) {
    const struct {
        const char* name;
        std::vector<int> tiles;
        bool acceptable;
    } cases[] = {
        {"runs only", {B(1), B(2), B(3), W(7), W(8), W(9)}, true},
        {"one single honour: -100", {B(1), B(2), B(3), H(1)}, false},
        {"exactly -99", {B(2), B(4), B(7)}, true},
        {"a pair of 2s and a single honour: -75", {B(2), B(2), H(1)}, true},
        {"pairs", {D(3), D(3), W(5), W(5)}, true},
        {"scattered", {B(1), W(9), D(5)}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        hand(k.tiles);
        EXPECT_EQ(yx::IsHandAcceptable(c()), k.acceptable);
    }
}

TEST_F(HandEvaluationTest, ATileOutsideTheRanksTakesTheErrorExit) {
    hand({0x2C, B(2)});
    yx::RunGuarded(c(), [&] { yx::ChooseDiscardTile(c()); });
    EXPECT_TRUE(c().ended());
}

}  // namespace
