// Tests of the end of a hand from raw frames: drawn hand, self-drawn win, win on a discard, record,
// countdown.
#include "results/hand_settlement.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "connection/seat_list.h"
#include "results/class_ini_file.h"
#include "results/hand_record.h"
#include "results/history_window.h"
#include "results/result_frames.h"
#include "results/result_window.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

namespace {

using namespace resulttest;

// Keeps each entry exactly as the list holds it, blanks included, so comparisons also check
// padding and empty rows. An empty list gives an empty QStringList.
QStringList Lines(const platform::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i);
    return out;
}

// One concealed kong to be logged before the hand ends: the seat that owns it, 0 to 3, and the
// tile code, for instance 0x15, which the board prints as 红中.
struct Kong {
    int seat;
    int tile;
};

// One hand as input and expected output. The arrays are indexed by seat 0 to 3: coins and details
// become the frames sent, while columns, finals and grades are what the score board and the
// history must then show.
struct HandCase {
    const char* name;
    // The coin result feeds the 总分 line of the board, and the score in the details feeds the 最终分
    // line. The two are equal in the basic cases, so only a test that sets them apart can tell
    // which one a line uses.
    long long coins[4];
    Detail details[4];
    // A value of -1 means that no winner was announced, so the seat has to be found from the coin
    // results.
    int winnerAnnounced;  // WinnerSeat as the win announcement left it
    std::vector<Kong> concealedKongs;
    QStringList columns[4];
    QString finals[4];
    QString grades[4];
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure.
// Without it a failing parameter would be dumped as raw bytes.
void PrintTo(const HandCase& k, std::ostream* os) { *os << k.name; }

// Builds the score details of one seat. Entries maps an index in the detail to its value, so a
// case names just the entries it needs. The stake is left at its default, which the board shows as
// 5.
Detail D(long long score, int currency, std::map<int, int> entries, const QString& level = {}, int tax = 0) {
    Detail d;
    d.score = score;
    d.currency = currency;
    d.entries = std::move(entries);
    d.level = level;
    d.taxParam = tax;
    return d;
}

// These three lines must match the board character for character, including the two blanks before
// the 5 and the blanks around the dashes.
const QString kStake = QStringLiteral("房间条数:  5");
const QString kRule = QStringLiteral("====================");
const QString kDash = QStringLiteral("   --------------- ");

// Seat 0 draws the winning tile: 清一色 一条龙 with a kong win and an edge wait, multiplier 2^3, and a
// concealed kong of red dragons; seat 2 has an opened hand. The winner is found from the coin results.
HandCase SelfDrawnWin() {
    // Each other seat pays the kong's owner twice the stake of 5, so the owner's line reads 3 x 10
    // = 30 and the others read - 10. The columns have 17 rows, with the pattern in row 2, the
    // opened hand in row 3, the 总分 in row 13 and the tax in row 15, counted from 0.
    return HandCase{
        "selfDrawnWinInCoins",
        {2400, -800, -800, -800},
        {D(2400, 1, {{4, 9}, {6, 2}, {9, 1}, {15, 1}, {47, 3}}, QStringLiteral("雀圣")),
         D(-800, 1, {}, QStringLiteral("新手")), D(-800, 1, {{12, 1}}), D(-800, 1, {})},
        -1,
        {{0, 0x15}},
        {{kStake, " ", " 清一色一条龙 ×8", "    ", " 杠开   ×2", " 边张   ×2", " ", " ", "  ", kDash,
          " 自摸   ×2", kRule, "红中暗杠: 30金币", "总分：2400金币", "", "扣税：3%", "最终分：2400金币"},
         {kStake, " ", "    ", "    ", "        ", "    ", " ", " ", "  ", kDash, "    ", kRule,
          "红中暗杠: - 10金币", "总分：-800金币", "", " ", "最终分：-800金币"},
         {kStake, " ", "    ", " 开门   ×2", "        ", "    ", " ", " ", "  ", kDash, "    ", kRule,
          "红中暗杠: - 10金币", "总分：-800金币", "", " ", "最终分：-800金币"},
         {kStake, " ", "    ", "    ", "        ", "    ", " ", " ", "  ", kDash, "    ", kRule,
          "红中暗杠: - 10金币", "总分：-800金币", "", " ", "最终分：-800金币"}},
        {"最终分：2400金币", "最终分：-800金币", "最终分：-800金币", "最终分：-800金币"},
        {"     2400金币", "     -800金币", "     -800金币", "     -800金币"}};
}

// Seat 2 wins on seat 1's discard: 飘 豪华七对, multiplier 2^2, an earthly ready hand and win; seat 3
// fed a kong discard and plays 潇洒; seat 0 opened two melds. No tax line; gold bars, except for seat 3
// whose currency entry has the low byte 1.
HandCase WinOnDiscard() {
    // These columns have 14 rows, as there is no kong line, no tax line and one row less above the
    // dashes. Rows 2 and 3 still hold the pattern and the opened hand, but later rows are not
    // where the self-drawn case has them. Currencies 2 and 3 both print 金条, while 0x101 has the
    // low byte 1 and prints 金币.
    return HandCase{"winOnDiscardInGoldBars",
                    {0, -1600, 1600, 0},
                    {D(0, 2, {{12, 2}}, {}, 0x21), D(-1600, 3, {{6, 1}}, {}, 0x21),
                     D(1600, 2, {{3, 2}, {4, 128}, {13, 0}, {20, 2}, {21, 2}, {47, 2}}, {}, 0x21),
                     D(0, 0x101, {{10, 1}, {18, 1}}, {}, 0x21)},
                    2,
                    {},
                    {{kStake, " ", "    ", " 开门   ×4", "", " ", " ", "  ", kDash, "", kRule, "总分：0金条",
                      "", "最终分：0金条"},
                     {kStake, " ", "    ", "    ", "", " ", " ", "  ", kDash, " 点炮   ×2", kRule,
                      "总分：-1600金条", "", "最终分：-1600金条"},
                     {kStake, " ", " 飘豪华七对 ×4", "    ", " ", " 地听   ×2", " 地胡   ×4", "  ", kDash,
                      " 吃炮    ", kRule, "总分：1600金条", "", "最终分：1600金条"},
                     {kStake, " ", "    ", "    ", " 杠上点   ×2", " 潇洒   ×2", " ", "  ", kDash, "", kRule,
                      "总分：0金币", "", "最终分：0金币"}},
                    {"最终分：0金条", "最终分：-1600金条", "最终分：1600金条", "最终分：0金币"},
                    {"        0金条", "    -1600金条", "     1600金条", "        0金币"}};
}

// Shared fixture: a seated client with its table window started and hand 1 running. The tests feed
// it frames through playHand and then read the board, the history, the player data and the record
// file.
class HandSettlementTest : public ::testing::Test {
  protected:
    // The state is set to the opposite of what the end of a hand must leave: a running hand, a
    // cleared table, button 2 off and old lines in both message lists. Checks in
    // expectNextHandAnnounced could otherwise pass without anything having happened.
    HandSettlementTest() {
        testing_support::StartTableWindow(c());
        c().conn.HandNo = 1;
        c().flags.HandRunning = true;
        c().conn.TableCleared = true;
        c().win.ButtonOff[2] = true;
        for (int i = 0; i < 2; ++i) c().form().Sysmsg[i].addItem(QStringLiteral("an earlier hand's line"));
        // Puts a tile in front first, so the later check that the clock lies above the tiles
        // depends on the settlement raising it.
        c().form().MJ_Image[0].bringToFront();
    }
    yx::Client& c() { return t.c(); }
    // The four coin results and, unless all are 0, the four score details of a hand.
    void playHand(const HandCase& k) {
        // Must be set before the frames arrive, because the settlement reads it to choose the
        // winner's column. Setting it for each hand also drops the winner left by the hand before.
        c().flags.WinnerSeat = k.winnerAnnounced;
        // Restarts the log for this hand, since several tests play more than one hand on the same
        // client. Entries at or past the new count keep their old contents.
        c().table.KongLogCount = 0;
        for (const Kong& kong : k.concealedKongs) {
            const int n = c().table.KongLogCount++;
            c().table.KongLogKind[n].fill(0);
            // Kind 3 in the owner's slot marks a concealed kong. The other three slots were
            // cleared just before, so one seat alone owns the entry.
            c().table.KongLogKind[n][kong.seat] = 3;
            c().table.KongLogTile[n] = kong.tile;
        }
        for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), k.coins[r]));
        // Four coin results of 0 mean a drawn hand, and then no score details are sent: the fourth
        // coin result alone has to bring up the board.
        bool drawn = true;
        for (long long v : k.coins) drawn = drawn && v == 0;
        // The details go out in the order 3, 1, 0, 2, so the result cannot rely on them arriving
        // by seat number.
        if (!drawn)
            for (int r : {3, 1, 0, 2}) t.receive(ScoreDetail(BitOfRelative(r), k.details[r]));
    }
    // The board has eight lists: 0 to 3 are the seats' columns, and 4 to 7 hold one line each, the
    // final score of seat s in list s + 4.
    void expectBoard(const HandCase& k) {
        yx::ScoreForm& board = yx::Score(c());
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(Lines(board.State[s]), k.columns[s]) << "column " << s;
            EXPECT_EQ(Lines(board.State[s + 4]), QStringList{k.finals[s]}) << "final line " << s;
        }
    }
    // Holds for a player at the table in normal mode. Spectators and away mode get no running
    // countdown, so those tests check the single values themselves.
    void expectNextHandAnnounced() {
        yx::MainForm& f = c().form();
        EXPECT_EQ(Lines(f.Sysmsg[0]), QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
        EXPECT_EQ(Lines(f.Sysmsg[1]), QStringList{QStringLiteral("游戏将在15秒内开始")});
        EXPECT_FALSE(c().win.ButtonOff[2]);
        EXPECT_FALSE(c().flags.HandRunning);
        EXPECT_FALSE(c().conn.TableCleared);
        EXPECT_TRUE(c().conn.TickFlag[7]);
        // The tick count has to start from 0 for the countdown to run its full 15 seconds.
        EXPECT_EQ(c().conn.TickCount[7], 0);
        EXPECT_EQ(c().flags.Countdown, 15);
        EXPECT_EQ(f.Number->caption(), QStringLiteral("15"));
        EXPECT_EQ(f.Number->foreColor(), (platform::Rgb{0, 255, 0}));
        EXPECT_TRUE(f.Number->visible());
        EXPECT_TRUE(f.Time_Img->visible());
        EXPECT_GT(f.Time_Img->zIndex(), f.MJ_Image[0].zIndex()) << "the clock in front of the tiles";
        // The number lies directly above the clock picture, with nothing between them, so the
        // clock cannot hide it.
        EXPECT_EQ(f.Number->zIndex(), f.Time_Img->zIndex() + 1);
    }
    // The board as the record file holds it for a section: count and entries of the eight lists.
    std::vector<QStringList> recorded(int n) {
        // Opens the file anew on each call, so the result comes from what was saved and not from
        // the lists on screen. The argument is the record section, which is the history row and
        // can differ from the hand number once that restarts.
        yx::classIniFile ini;
        ini.INIFileName(yx::HandRecordPath(c()));
        std::vector<QStringList> lists;
        for (int i = 0; i < 8; ++i) {
            // A list is stored as a count key plus one key per entry, such as count( 4 ) and
            // count( 4 )( 0 ). A missing count converts to 0 and yields an empty list.
            const QString count = ini.GetIniKey(yx::RecordSection(n), QStringLiteral("count( %1 )").arg(i));
            QStringList l;
            for (int j = 0; j < count.toInt(); ++j)
                l << ini.GetIniKey(yx::RecordSection(n), QStringLiteral("count( %1 )( %2 )").arg(i).arg(j));
            lists.push_back(l);
        }
        return lists;
    }
    SeatedClient t;
};

TEST_F(HandSettlementTest, DrawnHand) {
    HandCase drawn{"drawn", {0, 0, 0, 0}, {}, -1, {}, {}, {}, {}};
    for (int s = 0; s < 4; ++s) {
        drawn.columns[s] = {QStringLiteral("      黄  庄")};
        drawn.finals[s] = QStringLiteral("最终分：0金币");
    }
    // An amount other than 0, so that the check after the hand shows a drawn hand leaves the money
    // alone.
    c().conn.Players[1].Coins = 500;
    playHand(drawn);
    expectBoard(drawn);
    yx::HeroForm& history = yx::Hero(c());
    EXPECT_EQ(Lines(*history.Num), QStringList{"           1"});
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(Lines(history.Grade[s]), QStringList{"        0金币"});
        // The sum captions stay empty because a drawn hand brings no score to add up. The history
        // still gets a row with 0 for each seat.
        EXPECT_EQ(history.sumScore[s].caption(), QString());
        EXPECT_EQ(c().conn.Players[s].Wins + c().conn.Players[s].Losses, 0);
    }
    EXPECT_EQ(c().conn.Players[1].Coins, 500);
    EXPECT_TRUE(yx::Score(c()).window.isVisible());
    expectNextHandAnnounced();
    // The blanks around the text are trimmed when saved, while the two between the characters
    // stay.
    EXPECT_EQ(recorded(1)[0], QStringList{"黄  庄"});
    EXPECT_EQ(recorded(1)[5], QStringList{"最终分：0金币"});
}

// Away mode keeps the board hidden, and spectating keeps the countdown from starting. The message
// line and the history row still appear.
TEST_F(HandSettlementTest, DrawnHandInAwayModeOrWhileSpectatingShowsLess) {
    c().win.AwayMode = true;
    c().flags.IsSpectator = true;
    playHand(HandCase{"drawn", {0, 0, 0, 0}, {}, -1, {}, {}, {}, {}});
    EXPECT_FALSE(yx::Score(c()).window.isVisible());
    EXPECT_FALSE(c().conn.TickFlag[7]);
    EXPECT_FALSE(c().form().Number->visible());
    EXPECT_EQ(c().form().Sysmsg[1].item(0), QStringLiteral("游戏将在15秒内开始"));
    EXPECT_EQ(yx::Hero(c()).Num->count(), 1);
}

// Adds the case parameter to the fixture in a class of its own, so that the plain TEST_F tests can
// go on using the base without a parameter.
class HandSettlementCaseTest : public HandSettlementTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandSettlementCaseTest, BoardsMoneyCountersAndRecord) {
    const HandCase& k = GetParam();
    for (int s = 0; s < 4; ++s) {
        // With 1000 to start from, a loss of 800 leaves 200, while a loss of 1600 goes below zero
        // and reaches the lower limits of both money and points.
        c().conn.Players[s].Coins = 1000;
        c().conn.Players[s].Points = 1000;
    }
    playHand(k);
    ASSERT_FALSE(c().ended());
    expectBoard(k);
    yx::HeroForm& history = yx::Hero(c());
    EXPECT_EQ(Lines(*history.Num), QStringList{"           1"});
    for (int s = 0; s < 4; ++s) {
        const long long score = k.details[s].score;
        // The low byte alone selects the unit, so 0x101 counts as coins just as 1 does.
        const bool coins = (k.details[s].currency & 0xFF) == 1;
        const QString unit = coins ? QStringLiteral("金币") : QStringLiteral("金条");
        EXPECT_EQ(c().results.HandScore[s], score);
        EXPECT_EQ(c().results.RunningTotal[s], score);
        EXPECT_EQ(Lines(history.Grade[s]), QStringList{k.grades[s]}) << "seat " << s;
        EXPECT_EQ(history.sumScore[s].caption(), QString::number(score) + unit);
        const yx::PlayerInfo& p = c().conn.Players[s];
        const long long money = std::max(0LL, 1000 + score);
        EXPECT_EQ(p.Coins, money);
        // Points below zero become 1, whereas money stops at 0: 1000 - 1600 gives 1 point and 0
        // coins. A result of exactly 0 points stays 0.
        EXPECT_EQ(p.Points, 1000 + score < 0 ? 1 : 1000 + score);
        EXPECT_EQ(c().form().Cash[s].caption(), QString::number(money) + unit);
        // The score decides first, and the coin result matters just for a score of 0. A seat with
        // 0 in both is counted as a loss, as seats 0 and 3 are in the discard case.
        const bool win = score > 0 || (score == 0 && k.coins[s] > 0);
        EXPECT_EQ(p.Wins, win ? 1 : 0) << "seat " << s;
        EXPECT_EQ(p.Losses, win ? 0 : 1) << "seat " << s;
        EXPECT_EQ(p.LevelText, k.details[s].level);
        EXPECT_EQ(c().form().Level[s].caption(), k.details[s].level);
    }
    EXPECT_TRUE(yx::Score(c()).window.isVisible());
    expectNextHandAnnounced();
    // The record keeps the board as the list shows it, less the blanks around each entry.
    const std::vector<QStringList> rec = recorded(1);
    for (int i = 0; i < 8; ++i) {
        QStringList expected;
        for (const QString& line : Lines(yx::Score(c()).State[i])) expected << line.trimmed();
        EXPECT_EQ(rec[static_cast<std::size_t>(i)], expected) << "list " << i;
    }
}

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(HandSettlementTest, HandSettlementCaseTest,
                         ::testing::Values(SelfDrawnWin(), WinOnDiscard()),
                         [](const auto& info) { return std::string(info.param.name); });

// The pattern text goes to the winner's column: the announced winner, else the last seat whose coin
// result is above 0.
TEST_F(HandSettlementTest, TheWinnerAnnouncedOrFoundFromTheCoinResults) {
    const struct {
        const char* name;
        HandCase hand;
        int announced;
        std::array<long long, 4> coins;
        int winner;
        QString pattern;
    } cases[] = {
        {"two seats above 0: the later one", SelfDrawnWin(), -1, {2400, 10, -800, -800}, 1,
         " 清一色一条龙 ×8"},
        {"1 is above 0, 0 is not", WinOnDiscard(), -1, {0, -1, 1, 0}, 2, " 飘豪华七对 ×4"},
        {"seat 0 announced is kept", SelfDrawnWin(), 0, {2400, 10, -800, -800}, 0, " 清一色一条龙 ×8"},
    };
    // All cases run on one client with the same hand number, so each pass also needs the board to
    // be refilled rather than added to.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        HandCase hand = k.hand;
        hand.winnerAnnounced = k.announced;
        std::copy(k.coins.begin(), k.coins.end(), hand.coins);
        playHand(hand);
        EXPECT_EQ(c().flags.WinnerSeat, k.winner);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(yx::Score(c()).State[s].item(2), s == k.winner ? k.pattern : QStringLiteral("    "))
                << "column " << s;
    }
}

TEST_F(HandSettlementTest, LimitsOfMoneyPointsAndScores) {
    HandCase k = SelfDrawnWin();
    // The two entries are the low and high byte of the amount without its sign: 16 + 39 x 256 =
    // 10000.
    k.details[1].score = -10000;  // entries 22.. = 16, 39 and entry 30 = 2
    // Score and coin result both exceed 32 bits and differ, which shows below that 总分 takes the
    // 7000000000 and 最终分 the 6000000000.
    k.details[0].score = 6000000000LL;
    k.coins[0] = 7000000000LL;
    c().conn.Players[1].Coins = 300;
    c().conn.Players[1].Points = 300;
    // Large enough that a default floating-point format would switch to an exponent. The caption
    // must show all digits: 1000000000000000 + 6000000000 = 1000006000000000.
    c().conn.Players[0].Coins = 1e15;
    // Level texts of eight characters, and one whose first lead byte is 0.
    k.details[0].level = QStringLiteral("一二三四五六七八");
    k.details[2].entries[33] = 0xD0;
    k.details[2].entries[34] = 0xC2;
    // A score of 0 (from 0 points) and one of 1 (onto a running total already at the limit).
    k.details[2].score = 0;
    c().conn.Players[2].Points = 0;
    k.details[3].score = 1;
    // Adding 1 here would overflow a signed 64-bit value, so the running total has to stop at the
    // maximum, as the sum caption shows.
    c().results.RunningTotal[3] = std::numeric_limits<long long>::max();
    playHand(k);
    EXPECT_EQ(c().conn.Players[0].LevelText, QStringLiteral("一二三四五六七八"));
    EXPECT_EQ(c().conn.Players[2].LevelText, QString());
    EXPECT_EQ(c().form().Cash[0].caption(), QStringLiteral("1000006000000000金币"));
    EXPECT_EQ(c().conn.Players[2].Points, 0);
    EXPECT_EQ(yx::Score(c()).State[2].item(15), QStringLiteral(" ")) << "no tax line on a score of 0";
    EXPECT_EQ(yx::Score(c()).State[3].item(15), QStringLiteral("扣税：3%"));
    // Seat 3 has the coin result -800 but a score of 1, and the score wins: the hand counts as a
    // win and gets the tax line.
    EXPECT_EQ(c().conn.Players[3].Wins, 1);
    EXPECT_EQ(yx::Hero(c()).sumScore[3].caption(), QStringLiteral("9223372036854775807金币"));
    EXPECT_EQ(c().conn.ResultDetail[1][22], 16);
    EXPECT_EQ(c().conn.ResultDetail[1][23], 39);
    EXPECT_EQ(c().results.HandScore[1], -10000);
    EXPECT_EQ(c().conn.Players[1].Coins, 0);
    EXPECT_EQ(c().conn.Players[1].Points, 1);
    EXPECT_EQ(c().form().Cash[1].caption(), QStringLiteral("0金币"));
    EXPECT_EQ(yx::Score(c()).State[5].item(0), QStringLiteral("最终分：-10000金币"));
    EXPECT_EQ(yx::Score(c()).State[4].item(0), QStringLiteral("最终分：6000000000金币"));
    EXPECT_TRUE(yx::Score(c()).State[0].item(13) == QStringLiteral("总分：7000000000金币"));
    // Grades are padded on the left to nine characters before the unit. This number has ten digits
    // and is shown whole, not cut.
    EXPECT_EQ(yx::Hero(c()).Grade[0].item(0), QStringLiteral("6000000000金币"));
}

// Seats 0 and 3 both score 0. The single coin given to seat 0 makes its hand a win, while seat 3
// with 0 coins is given a loss.
TEST_F(HandSettlementTest, ScoreZeroCountsAWinOnlyWithPositiveCoins) {
    HandCase k = WinOnDiscard();
    k.coins[0] = 1;
    playHand(k);
    EXPECT_EQ(c().conn.Players[0].Wins, 1);
    EXPECT_EQ(c().conn.Players[3].Losses, 1);
}

TEST_F(HandSettlementTest, MultipliersBeyondSixteenBitsAreShownNotFatal) {
    const struct {
        int exponent;
        // 2^14 is the last power of two within a signed 16-bit value and 2^15 the first beyond it.
        // 2^40 passes 32 bits, and 2^255 is held at the largest 64-bit value.
        QString line;
    } cases[] = {{14, " 清一色一条龙 ×16384"},
                 {15, " 清一色一条龙 ×32768"},
                 {40, " 清一色一条龙 ×1099511627776"},
                 {255, " 清一色一条龙 ×9223372036854775807"}};
    for (const auto& e : cases) {
        // A new client for each exponent, so a client ended by one value cannot affect the next.
        SeatedClient fresh;
        HandCase k = SelfDrawnWin();
        k.details[0].entries[47] = e.exponent;
        k.details[2].entries[12] = e.exponent;
        fresh.c().conn.HandNo = 1;
        for (int r = 0; r < 4; ++r) fresh.receive(CoinResult(BitOfRelative(r), k.coins[r]));
        for (int r = 0; r < 4; ++r) fresh.receive(ScoreDetail(BitOfRelative(r), k.details[r]));
        ASSERT_FALSE(fresh.c().ended()) << e.exponent;
        EXPECT_EQ(yx::Score(fresh.c()).State[0].item(2), e.line);
        // The multiplier starts at position 9 of the pattern line, after a blank, six characters,
        // a blank and the ×. The opened-hand line of seat 2 has the same exponent and must show
        // the same number.
        EXPECT_EQ(yx::Score(fresh.c()).State[2].item(3), QStringLiteral(" 开门   ×") + e.line.mid(9));
    }
}

TEST_F(HandSettlementTest, MinimisedTableFillsAndSavesTheBoardWithoutShowingIt) {
    c().form().window.show();
    c().form().window.minimize();
    ASSERT_TRUE(c().form().window.minimized());
    playHand(SelfDrawnWin());
    EXPECT_FALSE(yx::Score(c()).window.isVisible());
    // 17 rows are the full column of the winning seat, so the board was filled even though its
    // window stayed hidden.
    EXPECT_EQ(yx::Score(c()).State[0].count(), 17);
    EXPECT_EQ(recorded(1)[4], QStringList{"最终分：2400金币"});
}

TEST_F(HandSettlementTest, SpectatorGetsNoCountdown) {
    c().flags.IsSpectator = true;
    playHand(WinOnDiscard());
    EXPECT_FALSE(c().conn.TickFlag[7]);
    EXPECT_FALSE(c().form().Number->visible());
    // The fixture had switched this button off. It comes back for a spectator too, and the history
    // still gets its row.
    EXPECT_FALSE(c().win.ButtonOff[2]);
    EXPECT_EQ(yx::Hero(c()).Num->count(), 1);
}

// Each kong is paid at its owner's room stake (its low byte), in coins whatever the seats' currency.
TEST_F(HandSettlementTest, ConcealedKongLinesForEveryColumnInCoins) {
    HandCase k = WinOnDiscard();
    // Each payer gives twice the owner's stake. Seat 0's stake 7 makes 14 from each and 42 for the
    // owner; seat 3's 0x102 has the low byte 2, so 4 from each and 12.
    const int stakes[4] = {7, 9, 5, 0x102};
    for (int s = 0; s < 4; ++s) k.details[s].stake = stakes[s];
    k.concealedKongs = {{2, 0x23}, {0, 0x89}, {3, 0x15}};
    // An entry past the count, left from an earlier hand, pays nothing.
    c().table.KongLogKind[3].fill(0);
    // Index 3 lies just past the three kongs logged by playHand, which writes entries 0 to 2 and
    // leaves this one in place.
    c().table.KongLogKind[3][1] = 3;
    c().table.KongLogTile[3] = 0x81;
    playHand(k);
    const QStringList kongs[4] = {
        {"3条暗杠: - 10金币", "9筒暗杠: 42金币", "红中暗杠: - 4金币"},
        {"3条暗杠: - 10金币", "9筒暗杠: - 14金币", "红中暗杠: - 4金币"},
        {"3条暗杠: 30金币", "9筒暗杠: - 14金币", "红中暗杠: - 4金币"},
        {"3条暗杠: - 10金币", "9筒暗杠: - 14金币", "红中暗杠: 12金币"},
    };
    const yx::ScoreForm& board = yx::Score(c());
    for (int s = 0; s < 4; ++s) {
        const QStringList lines = Lines(board.State[s]);
        // The heading shows the whole stake, so seat 3 reads 258, although its kong is paid at the
        // low byte 2.
        EXPECT_EQ(lines.first(), QStringLiteral("房间条数:  ") + QString::number(stakes[s]));
        const int at = static_cast<int>(lines.indexOf(kRule));
        EXPECT_EQ(lines.mid(at + 1, 3), kongs[s]) << "seat " << s;
        // The total follows straight after the third kong line, which shows that the entry past
        // the count added no fourth one.
        EXPECT_TRUE(lines.value(at + 4).startsWith(QStringLiteral("总分："))) << "seat " << s;
    }
}

// Three hands in a row: the history, the running totals and reopening each hand from the record.
TEST_F(HandSettlementTest, HistoryAndRecordAcrossHands) {
    playHand(HandCase{"drawn", {0, 0, 0, 0}, {}, -1, {}, {}, {}, {}});
    c().conn.HandNo = 2;
    playHand(SelfDrawnWin());
    c().conn.HandNo = 3;
    playHand(WinOnDiscard());
    yx::HeroForm& history = yx::Hero(c());
    EXPECT_EQ(Lines(*history.Num), (QStringList{"           1", "           2", "           3"}));
    EXPECT_EQ(Lines(history.Grade[2]), (QStringList{"        0金币", "     -800金币", "     1600金条"}));
    // The totals add plain numbers across currencies and take the unit of the latest hand: 0 +
    // 2400 + 0 for seat 0, and 0 - 800 + 1600 = 800 for seat 2. The history rows keep the unit of
    // their own hand.
    EXPECT_EQ(history.sumScore[0].caption(), QStringLiteral("2400金条"));
    EXPECT_EQ(history.sumScore[2].caption(), QStringLiteral("800金条"));
    EXPECT_EQ(yx::LastRecordedHand(c()), 3);

    // Reopening hand 2 from the history shows its board as the record keeps it.
    history.Num->setListIndex(1);
    yx::Hero_Num_DblClick(c());
    const HandCase self = SelfDrawnWin();
    for (int s = 0; s < 4; ++s) {
        QStringList expected;
        // Saving trims each entry, and loading shows an empty entry as one blank, so a reopened
        // board has the same rows but not the original padding.
        for (const QString& line : self.columns[s])
            expected << (line.trimmed().isEmpty() ? " " : line.trimmed());
        EXPECT_EQ(Lines(yx::Score(c()).State[s]), expected) << "column " << s;
        EXPECT_EQ(Lines(yx::Score(c()).State[s + 4]), QStringList{self.finals[s]});
    }
    // And the drawn hand 1, whose columns are one line long.
    yx::Hero(c()).Grade[3].setListIndex(0);
    yx::Hero_Grade_DblClick(c(), 3);
    EXPECT_EQ(Lines(yx::Score(c()).State[0]), QStringList{"黄  庄"});
    EXPECT_TRUE(yx::Score(c()).window.isVisible());
}

// The hand number restarts without a new seat list (a later login): each hand is still saved under its
// own history row, so an earlier hand's record stays and the history opens the hand it shows.
TEST_F(HandSettlementTest, HandNumberRestartKeepsRecordsAndHistoryInStep) {
    playHand(SelfDrawnWin());
    c().conn.HandNo = 1;  // the login reply set it to 0, the next hand start to 1
    playHand(WinOnDiscard());
    yx::HeroForm& history = yx::Hero(c());
    // Both rows show hand number 1, so the number cannot tell the records apart. The row position
    // does: sections 1 and 2 each keep their own hand.
    EXPECT_EQ(Lines(*history.Num), (QStringList{"           1", "           1"}));
    EXPECT_EQ(recorded(1)[4], QStringList{"最终分：2400金币"});
    EXPECT_EQ(recorded(2)[4], QStringList{"最终分：0金条"});
    // Selects the first of the two rows. Looking up by position brings back the 2400 of the first
    // hand, not the 0 of the second.
    history.Grade[0].setListIndex(0);
    yx::Hero_Grade_DblClick(c(), 0);
    EXPECT_EQ(yx::Score(c()).State[4].item(0), QStringLiteral("最终分：2400金币"));
}

}  // namespace
