// Tests of the end-of-hand messages: coin results (type 9), score details (type 17), seats and series.
#include "connection/hand_results.h"

#include <gtest/gtest.h>

#include "results/history_window.h"
#include "results/result_frames.h"
#include "results/result_window.h"

namespace {

using namespace resulttest;

// The bytes are the amount as sent, lowest byte first: 10 27 is 0x2710, or 10000. A sign of 0
// negates the amount; another value, such as 1 or 7, leaves it as it is.
struct CoinCase {
    const char* name;
    std::array<std::uint8_t, 8> bytes;
    int sign;
    long long expected;
};

// The test library finds this function by the type's namespace and prints the name in place of the
// raw bytes when a case fails.
void PrintTo(const CoinCase& k, std::ostream* os) { *os << k.name; }

class HandResultsCoinTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(HandResultsCoinTest, AmountAndSign) {
    SeatedClient t;
    const CoinCase& k = GetParam();
    t.receive(CoinResultBytes(BitOfRelative(2), k.sign, k.bytes));
    EXPECT_FALSE(t.c().ended());
    EXPECT_EQ(t.c().table.Seats[2].HandCoins, k.expected);
    EXPECT_EQ(t.c().conn.ResultMsgCount, 1);
}

// The last case is close to the lower limit: a top byte of 0x81 over zeros is -127 * 2^56, which
// is still accepted.
INSTANTIATE_TEST_SUITE_P(
    HandResultsTest, HandResultsCoinTest,
    ::testing::Values(
        CoinCase{"plus10000", {0x10, 0x27, 0, 0, 0, 0, 0, 0}, 1, 10000},
        CoinCase{"plus10000Negated", {0x10, 0x27, 0, 0, 0, 0, 0, 0}, 0, -10000},
        CoinCase{"minus10000", {0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 1, -10000},
        CoinCase{"minus10000Negated", {0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 7, -10000},
        CoinCase{"minus10000SignZero", {0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 10000},
        CoinCase{"beyond32Bits", {0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}, 1, 5000000000LL},
        CoinCase{"largest", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, 1, 9223372036854775807LL},
        CoinCase{"mostNegativeKept", {0, 0, 0, 0, 0, 0, 0, 0x81}, 1, -9151314442816847872LL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandResultsTest, AnAmountNoNumberHoldsTakesTheErrorExit) {
    SeatedClient t;
    // These bytes are -2^63, the one 64-bit value with no positive counterpart. It is refused even
    // with sign 1, where nothing has to be negated.
    t.receive(CoinResultBytes(BitOfRelative(1), 1, {0, 0, 0, 0, 0, 0, 0, 0x80}));
    EXPECT_TRUE(t.c().ended());
    EXPECT_EQ(LobbyRestores(t.t.lobby), 1);
}

TEST(HandResultsTest, CoinResultClearsItsSeatsLinesAndEndsTheWaitForAResult) {
    SeatedClient t;
    yx::ScoreForm& board = yx::Score(t.c());
    for (int i = 0; i < 8; ++i) board.State[i].addItem(QStringLiteral("old"));
    t.c().conn.ResultPending = true;
    t.receive(CoinResult(BitOfRelative(3), -300));
    EXPECT_FALSE(t.c().conn.ResultPending);
    // A seat owns two of the eight lists, r and r + 4, so the result for seat 3 empties lists 3
    // and 7 and leaves the others.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(board.State[i].count(), i == 3 || i == 7 ? 0 : 1) << "list " << i;
    EXPECT_EQ(t.c().table.Seats[3].HandCoins, -300);
}

TEST(HandResultsTest, FourCoinResultsWithAWinnerWaitForTheScoreDetails) {
    SeatedClient t;
    const long long coins[4] = {0, 900, -900, 0};
    for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), coins[r]));
    // The counter is back at 0 after the fourth result. Because somebody won, the history entry
    // and the score window are held back until the score details arrive.
    EXPECT_EQ(t.c().conn.ResultMsgCount, 0);
    EXPECT_EQ(yx::Hero(t.c()).Num->count(), 0);
    EXPECT_FALSE(yx::Score(t.c()).window.isVisible());
    EXPECT_FALSE(t.c().conn.TickFlag[7]);
}

TEST(HandResultsTest, ScoreDetailsFillTheSendersRow) {
    SeatedClient t;
    Detail d;
    d.stake = -2;  // 0xFFFE on the wire
    d.currency = 300;
    d.score = 0x0102030405060708LL;
    d.entries = {{2, 0xAB}, {47, 3}};
    t.receive(ScoreDetail(BitOfRelative(1), d));
    const auto& row = t.c().conn.ResultDetail[1];
    EXPECT_EQ(row[0], -2);
    EXPECT_EQ(row[1], 300);
    EXPECT_EQ(row[2], 0xAB);
    // The score is stored byte by byte, lowest first: column 22 holds 08 and column 29 holds 01.
    for (int j = 22; j <= 29; ++j) EXPECT_EQ(row[j], 8 - (j - 22)) << "column " << j;
    EXPECT_EQ(row[47], 3);
    EXPECT_EQ(t.c().conn.DetailMsgCount, 1);
    for (int r : {0, 2, 3}) EXPECT_EQ(t.c().conn.ResultDetail[r][2], 0);
}

TEST(HandResultsTest, TaxLineFlagFollowsTheLowFourBitsOfTheLastMessage) {
    const struct {
        int param;
        bool noTax;
    } cases[] = {{0x21, true}, {0x12, false}, {0x01, true}, {0x00, false}, {-15, true}};
    // The first message sets the flag in every case, so a false result shows that the later
    // message decides. The low four bits must be 1: 0x21 and 0x01 pass, 0x12 gives 2 and does not,
    // and -15 ends in binary 0001 and passes.
    for (const auto& k : cases) {
        SeatedClient t;
        Detail d;
        d.taxParam = 0x21;
        t.receive(ScoreDetail(BitOfRelative(0), d));
        d.taxParam = k.param;
        t.receive(ScoreDetail(BitOfRelative(1), d));
        EXPECT_EQ(t.c().conn.NoTaxLine, k.noTax) << "parameter 2 = " << k.param;
    }
}

TEST(HandResultsTest, SettlementRunsOnEveryFourthScoreDetail) {
    SeatedClient t;
    yx::HeroForm& history = yx::Hero(t.c());
    for (int n = 1; n <= 9; ++n) {
        t.receive(ScoreDetail(BitOfRelative(n % 4), Detail{}));
        // The history grows at messages 4 and 8, when the counter returns to 0. Message 9 begins a
        // new round, with one entry counted and nothing settled.
        EXPECT_EQ(history.Num->count(), n / 4) << "after message " << n;
        EXPECT_EQ(t.c().conn.DetailMsgCount, n % 4);
    }
}

}  // namespace
