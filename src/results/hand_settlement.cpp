// The end of a hand on screen: settlement of a won hand, the drawn-hand display, the continue countdown.
#include "results/hand_settlement.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <limits>

#include "client/client.h"
#include "connection/scheduler.h"
#include "platform/gbk.h"
#include "results/hand_record.h"
#include "results/history_window.h"
#include "results/pattern_lines.h"
#include "results/result_window.h"
#include "table/snapshot.h"
#include "table/tile_codes.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Its negative also fits in a long long, so FinalScore can negate a clamped magnitude without
// overflow.
constexpr long long kMost = std::numeric_limits<long long>::max();
constexpr int kReadySeconds = 15;

const QString kCoins = QStringLiteral("金币");
const QString kBars = QStringLiteral("金条");

// The unit of a seat's amounts: coins when the low byte of its currency entry is 1, else gold bars.
QString Unit(const Client& c, int s) { return (c.conn.ResultDetail[s][1] & 0xFF) == 1 ? kCoins : kBars; }

// Entries 22-29 as an unsigned little-endian number (22 least significant), negative when entry 30 is
// 2. A magnitude beyond 64-bit signed numbers is held at the largest of them.
long long FinalScore(const Client& c, int s) {
    const auto& d = c.conn.ResultDetail[s];
    unsigned long long v = 0;
    // Eight bytes fill the unsigned 64 bits exactly, most significant first. With 44 in entry 22,
    // 1 in entry 23 and zeros above, v ends as 1 * 256 + 44 = 300, and entry 30 equal to 2 makes
    // that -300.
    for (int j = 29; j >= 22; --j) v = v * 256 + static_cast<unsigned long long>(d[j] & 0xFF);
    const long long m = v > static_cast<unsigned long long>(kMost) ? kMost : static_cast<long long>(v);
    return d[30] == 2 ? -m : m;
}

long long SaturatingAdd(long long a, long long b) {
    long long r = 0;
    // A sum can overflow only when both terms have the same sign, so the sign of b alone tells
    // which end to hold the result at.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kMost : std::numeric_limits<long long>::min();
    return r;
}

// The seat's level text: one double-byte character per pair of entries from 31 on, up to a zero lead.
QString LevelText(const Client& c, int s) {
    const auto& d = c.conn.ResultDetail[s];
    QString text;
    // Leads are read from entries 31, 33 and so on up to 45, each with its second byte in the
    // entry after it, so the text has at most eight characters.
    for (int k = 0; k < 16; k += 2) {
        const int lead = d[31 + k] & 0xFF;
        if (lead == 0) break;
        QByteArray pair;
        pair += static_cast<char>(lead);
        pair += static_cast<char>(d[32 + k] & 0xFF);
        // Each pair adds no more than one character, whatever the decoder returns for it.
        text += platform::decodeGbk(pair).left(1);
    }
    return text;
}

void AddCounted(std::int32_t& counter) {
    // The check comes before the increment because signed overflow is undefined in C++; a full
    // counter is reported through platform::fail.
    if (counter == std::numeric_limits<std::int32_t>::max()) platform::fail("overflow: win or loss count");
    counter += 1;
}

void SetCaption(ControlArray<platform::Label>& labels, int i, const QString& text) {
    // An index that the control array does not hold is passed over, so callers can loop over all
    // four seats.
    if (labels.contains(i)) labels[i].setCaption(text);
}

void ShowBoard(Client& c) {
    ScoreForm& board = Score(c);
    board.window.show();
    // CloseSettlementBoard reads this mark to tell a board shown here from one opened by hand.
    c.results.BoardFromSettlement = true;
}

// The lines that close every hand: the continue hint, the continue button usable again, the table not
// yet cleared for the next hand, and (not spectating) the 15-second continue countdown.
void AnnounceNextHand(Client& c) {
    MainForm& f = c.form();
    f.Sysmsg[0].clear();
    f.Sysmsg[0].addItem(QStringLiteral("请点击【继续】按钮继续游戏！"));
    c.win.ButtonOff[2] = false;
    GiveBackSnapshotButtons(c);
    c.flags.HandRunning = false;
    c.conn.TableCleared = false;
    f.Sysmsg[1].clear();
    f.Sysmsg[1].addItem(QStringLiteral("游戏将在15秒内开始"));
    // A spectator gets the messages and the flag changes above, but no countdown is armed or
    // drawn.
    if (c.flags.IsSpectator) return;
    ArmBlock(c, BlockReadyCountdown);
    c.flags.Countdown = kReadySeconds;
    f.Number->setCaption(QString::number(kReadySeconds));
    f.Number->setForeColor(platform::Rgb{0, 255, 0});
    f.Number->setVisible(true);
    f.Time_Img->setVisible(true);
    f.Time_Img->bringToFront();
    // The number is raised after the picture, so that the digits lie on top of it.
    f.Number->bringToFront();
}

}  // namespace

QString DecimalText(long long v) { return QString::number(v); }

QString DecimalText(double v) {
    // Whole values use fixed notation because 'g' with 15 digits would turn 1e16 into "1e+16".
    // Fractions, infinities and NaN take the general form below.
    if (std::isfinite(v) && std::floor(v) == v) return QString::number(v, 'f', 0);
    return QString::number(v, 'g', 15);
}

void ShowHandSettlement(Client& c) {
    ScoreForm& board = Score(c);
    HeroForm& history = Hero(c);
    MainForm& f = c.form();
    auto& RD = c.conn.ResultDetail;

    // All four final scores are stored before anything is printed, since the later steps read
    // HandScore. The running total is held at the 64-bit limits instead of wrapping.
    for (int s = 0; s < 4; ++s) {
        c.results.HandScore[s] = FinalScore(c, s);
        c.results.RunningTotal[s] = SaturatingAdd(c.results.RunningTotal[s], c.results.HandScore[s]);
        PlayerInfo& p = c.conn.Players[s];
        p.LevelText = LevelText(c, s);
        SetCaption(f.Level, s, p.LevelText);
    }

    // The row has to be added before LastRecordedHand is called: that function counts the rows of
    // this list, and its result is the number used for the colours and for the saved record.
    history.Num->addItem(PadLeft(QString::number(c.conn.HandNo), 12));
    // A win announced in this hand coloured the names: they are this row's colours.
    if (c.flags.WinnerSeat >= 0) c.results.WinColourHand = LastRecordedHand(c);
    ColourNamesForHand(c, LastRecordedHand(c));

    // With no announced winner, the seat with positive hand coins is taken, the highest-numbered
    // one if there are several. This comes after the colouring, so a seat found here does not set
    // WinColourHand.
    if (c.flags.WinnerSeat < 0)
        for (int s = 0; s < 4; ++s)
            if (c.table.Seats[s].HandCoins > 0) c.flags.WinnerSeat = s;

    for (int s = 0; s < 4; ++s) {
        board.State[s].addItem(QStringLiteral("房间条数:  ") + QString::number(RD[s][0]));
        board.State[s].addItem(QStringLiteral(" "));
    }

    FillResultPatternLines(c);

    for (int s = 0; s < 4; ++s) board.State[s].addItem(QStringLiteral("===================="));

    // Concealed kongs: the owner is paid 6 units by the table, each other seat pays 2.
    for (int t = 0; t < c.table.KongLogCount; ++t) {
        for (int s = 0; s < 4; ++s) {
            if (c.table.KongLogKind[t][s] != 3) continue;
            // The low four bits and the next four bits of the tile code are passed to TileName
            // separately: code 35 gives 3 and 2.
            const int tile = c.table.KongLogTile[t];
            const QString name = TileName(static_cast<int>(platform::floorMod(tile, 16)),
                                          static_cast<int>(platform::floorMod(tile / 16, 16)));
            const int u = RD[s][0] & 0xFF;
            // With u = 5 the owner's list shows 30 and each of the other three shows "- 10", which
            // balances. These lines only display the amounts; no score or balance changes here.
            board.State[s].addItem(name + QStringLiteral("暗杠: ") + QString::number(6 * u) + kCoins);
            for (int i = 0; i < 4; ++i)
                if (i != s)
                    board.State[i].addItem(name + QStringLiteral("暗杠: - ") + QString::number(2 * u) +
                                           kCoins);
        }
    }

    for (int s = 0; s < 4; ++s) {
        const long long score = c.results.HandScore[s];
        const long long coins = c.table.Seats[s].HandCoins;
        const QString unit = Unit(c, s);
        PlayerInfo& p = c.conn.Players[s];
        p.Coins += static_cast<double>(score);
        if (p.Coins < 0) p.Coins = 0;
        // A final score of 0 still counts as a win when the seat's hand coins are positive; 0 with
        // no positive coins counts as a loss.
        if (score > 0 || (score == 0 && coins > 0))
            AddCounted(p.Wins);
        else
            AddCounted(p.Losses);
        p.Points += static_cast<double>(score);
        // Points that fall below zero become 1, while coins above become 0: 20 points and a score
        // of -30 give 1. A result of exactly 0 is kept in both.
        if (p.Points < 0) p.Points = 1;
        // The caption is set after the score has been added and the floor applied, so it shows the
        // new balance.
        SetCaption(f.Cash, s, DecimalText(p.Coins) + unit);
        board.State[s].addItem(QStringLiteral("总分：") + DecimalText(coins) + unit);
        board.State[s].addItem(QString());
        board.State[s + 4].addItem(QStringLiteral("最终分：") + DecimalText(score) + unit);
        history.Grade[s].addItem(PadLeft(DecimalText(score), 9) + unit);
        history.sumScore[s].setCaption(DecimalText(c.results.RunningTotal[s]) + unit);
    }

    if (!c.conn.NoTaxLine)
        for (int s = 0; s < 4; ++s)
            board.State[s].addItem(c.results.HandScore[s] > 0 ? QStringLiteral("扣税：3%")
                                                              : QStringLiteral(" "));

    // This closes lists 0 to 3, below any tax line; lists 4 to 7 received the same score in the
    // seat loop above.
    for (int s = 0; s < 4; ++s)
        board.State[s].addItem(QStringLiteral("最终分：") + DecimalText(c.results.HandScore[s]) + Unit(c, s));

    // With the table window minimized the board is filled but not shown, and BoardFromSettlement
    // keeps its earlier value.
    if (!f.window.minimized()) ShowBoard(c);
    AnnounceNextHand(c);
    // Saving reads the lines back from the board's lists, so it must follow every addItem above;
    // it runs whether or not the board was shown.
    SaveResultRecord(c, LastRecordedHand(c));
}

void CloseSettlementBoard(Client& c) {
    // Both conditions are needed: the mark stays set after the board is hidden, so visibility is
    // tested as well.
    if (platform::Form& board = Score(c).window; c.results.BoardFromSettlement && board.isVisible()) board.hide();
}

void ShowDrawnHand(Client& c) {
    ScoreForm& board = Score(c);
    HeroForm& history = Hero(c);
    c.flags.HandRunning = false;
    // As in a settlement, this row comes first because LastRecordedHand counts the rows. Running
    // totals, balances and win or loss counts stay untouched for a drawn hand.
    history.Num->addItem(PadLeft(QString::number(c.conn.HandNo), 12));
    for (int s = 0; s < 4; ++s) {
        board.State[s].addItem(QStringLiteral("      黄  庄"));
        board.State[s + 4].addItem(QStringLiteral("最终分：0金币"));
        history.Grade[s].addItem(PadLeft(QStringLiteral("0"), 9) + kCoins);
    }
    ColourNamesForHand(c, LastRecordedHand(c));
    // Away mode keeps the board from being shown, but the hand is still recorded and the next one
    // announced.
    if (!c.win.AwayMode) ShowBoard(c);
    SaveResultRecord(c, LastRecordedHand(c));
    AnnounceNextHand(c);
}

}  // namespace yx
