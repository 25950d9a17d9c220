// Tests of the result board's scoring lines: pattern text, multipliers, filler rules, every flagged line.
#include "results/pattern_lines.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "results/result_window.h"
#include "support/test_client.h"

namespace {

// One row of the case table. winner is a seat, or -1 for none. entries is sparse: a case names
// only the cells it is about, and the rest stay as a fresh client has them. columns[s] is the
// whole expected list of seat s from top to bottom, blank lines included.
struct PatternCase {
    const char* name;
    int winner;
    std::map<int, std::map<int, int>> entries;  // seat -> column -> value
    QStringList columns[4];
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failure would dump the
// struct's bytes instead of the case's name.
void PrintTo(const PatternCase& k, std::ostream* os) { *os << k.name; }

// Closes the block of pattern and flag lines. Lines from entry 6 follow it: when seats 1 and 3
// hold 1 there and seat 2 wins, seat 2 gets one 吃炮 line for each of them below the dashes.
const QString kDash = QStringLiteral("   --------------- ");

// The lines every column gets when no seat is flagged, around the parts a case changes.
QStringList Plain(const QString& pattern, const QString& opened) {
    // Lines for entries 9, 10, 11 and 15 to 17 go between the opened line and the first blank, so
    // cases with such lines spell out their lists in full. The blanks are positions too: entry 18
    // replaces the first, entry 21 the second.
    return {pattern, opened, " ", " ", "  ", kDash};
}

// Needs no set-up: the test body builds its own client, so no entry of one case reaches the next.
class PatternLinesTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternLinesTest, Columns) {
    testing_support::TestClient t;
    yx::Client& c = t.c();
    const PatternCase& k = GetParam();
    c.flags.WinnerSeat = k.winner;
    // The winner's pattern text draws on more rows than the winner's own: in sevenPairsGrades
    // seats 0 to 3 hold 3, 4, 8 and 17 in column 3, and all four names are joined in seat 0's
    // column.
    for (const auto& [seat, row] : k.entries)
        for (const auto& [column, value] : row) c.conn.ResultDetail[seat][column] = value;
    yx::FillResultPatternLines(c);
    yx::ScoreForm& board = yx::Score(c);
    for (int s = 0; s < 4; ++s) {
        // The list is read whole before comparing, so a missing, extra or misplaced line fails and
        // the message shows both lists.
        QStringList lines;
        for (int i = 0; i < board.State[s].count(); ++i) lines << board.State[s].item(i);
        EXPECT_EQ(lines, k.columns[s]) << "column " << s;
        // Lists 4 to 7 take the final-score lines of the same seats, so the pattern lines must
        // leave them empty.
        EXPECT_EQ(board.State[s + 4].count(), 0);
    }
}

// Stands in for an unused pattern or opened line, and for a flag another seat has. With entry 16
// at 1 for seats 0 and 2, seats 1 and 3 get two of these, the flagged seats only their own line.
const QString F = QStringLiteral("    ");

// Entry 4 is read as bits with exceptions: 12 (8 + 4) names 清一色 and 混一色, 7 (4 + 2 + 1) only 混一色,
// and 200 (128 + 64 + 8) gives 清一色飘 without 屁胡, which takes exactly 64 and no other pattern.
// Multipliers are powers of two: entry 12 at 3 shows ×8, and entry 47 at 3 and 5 for two seats
// shows 2^5 = 32, not a sum's 256. Case names become test names, so they must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    PatternLinesTest, PatternLinesTest,
    ::testing::Values(
        PatternCase{
            "plainWin", 0, {{0, {{4, 64}}}}, {Plain(" 屁胡 ×1", F), Plain(F, F), Plain(F, F), Plain(F, F)}},
        // Entry 4 with only its 64 bit or its high bits below 128 set names no pattern.
        PatternCase{"onlySixtyFourIsAPlainWin",
                    0,
                    {{0, {{4, 96}}}, {3, {{4, 32}}}},
                    {Plain("  ×1", F), Plain(F, F), Plain(F, F), Plain(F, F)}},
        PatternCase{"fullFlushAndHalfFlush",
                    0,
                    {{0, {{4, 12}}}},
                    {Plain(" 清一色混一色 ×1", F), Plain(F, F), Plain(F, F), Plain(F, F)}},
        PatternCase{"fullFlushAndDragon",
                    0,
                    {{0, {{4, 9}, {47, 1}}}},
                    {Plain(" 清一色一条龙 ×2", F), Plain(F, F), Plain(F, F), Plain(F, F)}},
        PatternCase{"halfFlushHidesTheLowBits",
                    3,
                    {{3, {{4, 7}}}},
                    {Plain(F, F), Plain(F, F), Plain(F, F), Plain(" 混一色 ×1", F)}},
        PatternCase{"mixedDragon",
                    3,
                    {{3, {{4, 2}}}},
                    {Plain(F, F), Plain(F, F), Plain(F, F), Plain(" 本混龙 ×1", F)}},
        PatternCase{"flushAndPiao",
                    2,
                    {{2, {{4, 200}}}},
                    {Plain(F, F), Plain(F, F), Plain(" 清一色飘 ×1", F), Plain(F, F)}},
        PatternCase{
            "sevenPairsGrades",
            0,
            {{0, {{3, 3}}}, {1, {{3, 4}}}, {2, {{3, 8}}}, {3, {{3, 17}}}},
            {Plain(" 豪华七对超豪华七对三豪华七对七对 ×1", F), Plain(F, F), Plain(F, F), Plain(F, F)}},
        PatternCase{"plainWinNeedsNoOtherPattern",
                    1,
                    {{1, {{4, 64}}}, {2, {{3, 1}}}},
                    {Plain(F, F), Plain(" 七对 ×1", F), Plain(F, F), Plain(F, F)}},
        PatternCase{"lastExponentCounts",
                    0,
                    {{0, {{47, 3}}}, {2, {{47, 5}}}},
                    {Plain("  ×32", F), Plain(F, F), Plain(F, F), Plain(F, F)}},
        PatternCase{"noWinnerShowsEveryOpenedHand",
                    -1,
                    {{0, {{4, 8}, {12, 1}}}, {1, {{12, 3}}}, {2, {{12, 0}}}},
                    {Plain(F, " 开门   ×2"), Plain(F, " 开门   ×8"), Plain(F, F), Plain(F, F)}},
        PatternCase{"winnerGetsNoOpenedLine",
                    1,
                    {{1, {{12, 2}}}, {2, {{12, 1}}}},
                    {Plain(F, F), Plain("  ×1", F), Plain(F, " 开门   ×2"), Plain(F, F)}},
        PatternCase{"kongWinFillsTheOthers",
                    0,
                    {{0, {{9, 1}}}},
                    {{"  ×1", F, " 杠开   ×2", " ", " ", "  ", kDash},
                     {F, F, "        ", " ", " ", "  ", kDash},
                     {F, F, "        ", " ", " ", "  ", kDash},
                     {F, F, "        ", " ", " ", "  ", kDash}}},
        PatternCase{"kongDiscardLeavesTheWinnerShorter",
                    0,
                    {{1, {{10, 1}}}},
                    {{"  ×1", F, " ", " ", "  ", kDash},
                     {F, F, " 杠上点   ×2", " ", " ", "  ", kDash},
                     {F, F, "", " ", " ", "  ", kDash},
                     {F, F, "", " ", " ", "  ", kDash}}},
        PatternCase{"twoFlaggedSeatsGiveTwoFillers",
                    3,
                    {{0, {{16, 1}}}, {2, {{16, 1}}}},
                    {{F, F, " 卡张   ×2", " ", " ", "  ", kDash},
                     {F, F, F, F, " ", " ", "  ", kDash},
                     {F, F, " 卡张   ×2", " ", " ", "  ", kDash},
                     {"  ×1", F, F, F, " ", " ", "  ", kDash}}},
        // A flag entry other than 0 and 1 gets neither the line nor a filler.
        PatternCase{"fillersOnlyWhereTheEntryIsZero",
                    2,
                    {{0, {{10, 1}}},
                     {1, {{10, 2}, {11, 1}, {15, 1}, {16, 1}, {17, 1}}},
                     {2, {{11, 2}, {15, 2}, {16, 3}, {17, 255}}}},
                    {{F, F, " 杠上点   ×2", F, F, F, F, " ", " ", "  ", kDash},
                     {F, F, " 素的   ×2", " 边张   ×2", " 卡张   ×2", " 单吊   ×2", " ", " ", "  ", kDash},
                     {"  ×1", F, " ", " ", "  ", kDash},
                     {F, F, "", F, F, F, F, " ", " ", "  ", kDash}}},
        PatternCase{"flagLinesInOrder",
                    0,
                    {{0, {{11, 1}, {15, 1}, {17, 1}}}, {1, {{18, 1}}}},
                    {{"  ×1", F, " 素的   ×2", " 边张   ×2", " 单吊   ×2", " ", " ", "  ", kDash},
                     {F, F, F, F, F, " 潇洒   ×2", " ", "  ", kDash},
                     {F, F, F, F, F, " ", " ", "  ", kDash},
                     {F, F, F, F, F, " ", " ", "  ", kDash}}},
        PatternCase{"readyAnnouncementsOnlyWhereFlagged",
                    0,
                    {{0, {{20, 2}, {13, 1}, {21, 2}}}, {2, {{20, 2}}}, {3, {{21, 2}}}},
                    {{"  ×1", F, " ", " 天听   ×2", " 天胡   ×4", "  ", kDash},
                     {F, F, " ", " ", "  ", kDash},
                     {F, F, " ", " ", " ", "  ", kDash},
                     {F, F, " ", " 地胡   ×4", "  ", kDash}}},
        PatternCase{"earthlyReadyBesideAnotherSeatsAnnouncement",
                    1,
                    {{1, {{20, 2}, {13, 0}}}, {3, {{20, 2}}}},
                    {Plain(F, F),
                     {"  ×1", F, " ", " 地听   ×2", " ", "  ", kDash},
                     Plain(F, F),
                     {F, F, " ", " ", " ", "  ", kDash}}},
        PatternCase{"winnerWithAnotherThirteenGetsNoReadyLine",
                    2,
                    {{2, {{20, 2}, {13, 5}}}},
                    {Plain(F, F), Plain(F, F), Plain("  ×1", F), Plain(F, F)}},
        PatternCase{"discardAndTheWinnersCatch",
                    2,
                    {{1, {{6, 1}}}, {3, {{6, 1}}}},
                    {{F, F, " ", " ", "  ", kDash, "", ""},
                     {F, F, " ", " ", "  ", kDash, " 点炮   ×2"},
                     {"  ×1", F, " ", " ", "  ", kDash, " 吃炮    ", " 吃炮    "},
                     {F, F, " ", " ", "  ", kDash, " 点炮   ×2"}}},
        PatternCase{"selfDraw",
                    3,
                    {{3, {{6, 2}}}},
                    {{F, F, " ", " ", "  ", kDash, F},
                     {F, F, " ", " ", "  ", kDash, F},
                     {F, F, " ", " ", "  ", kDash, F},
                     {"  ×1", F, " ", " ", "  ", kDash, " 自摸   ×2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ShownPower raises two to the exponent and is held at both ends: a negative exponent counts as 0,
// and one too large gives the biggest signed 64-bit value.
TEST(PatternLinesShownPowerTest, SixtyFourBitPowersAndTheirLimit) {
    EXPECT_EQ(yx::ShownPower(-3), 1);
    EXPECT_EQ(yx::ShownPower(0), 1);
    EXPECT_EQ(yx::ShownPower(15), 32768);
    EXPECT_EQ(yx::ShownPower(62), 4611686018427387904LL);
    // 2^62 is the last power that fits. 2^63 is one more than the type's maximum, so the maximum
    // is shown.
    EXPECT_EQ(yx::ShownPower(63), 9223372036854775807LL);
    // 255 is the most a one-byte entry of a score frame can carry; a plain shift by that much
    // would be undefined.
    EXPECT_EQ(yx::ShownPower(255), 9223372036854775807LL);
}

}  // namespace
