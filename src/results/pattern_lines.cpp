// The result board's scoring lines: patterns and multiplier, opened hands, flags, discard or self-draw.
#include "results/pattern_lines.h"

#include <limits>

#include "client/client.h"
#include "results/result_window.h"

namespace yx {

namespace {

// Turns the finished hand's numbers in ResultDetail into text lines, appended to the four seat
// columns of the result board. FillResultPatternLines first gathers one pattern text and one
// exponent over the seats, then runs block after block, each looking at certain number columns of
// a seat's row. The order of the blocks is the order of the lines on the board. Seats without an
// entry often get blank filler lines, so that neighbouring columns stay level. Nothing is cleared
// here, so a second call adds the lines again below the first ones.
const QString kFiller4 = QStringLiteral("    ");
const QString kFiller8 = QStringLiteral("        ");
const QString kSpace = QStringLiteral(" ");
const QString kEmpty = QString();

}  // namespace

long long ShownPower(int n) {
    if (n <= 0) return 1;
    // A shift by 63 would leave the range of a signed 64-bit number; n = 62 is the largest
    // exponent shown exactly.
    if (n >= 63) return std::numeric_limits<long long>::max();
    return 1LL << n;
}

void FillResultPatternLines(Client& c) {
    ScoreForm& board = Score(c);
    const auto& RD = c.conn.ResultDetail;
    const int w = c.flags.WinnerSeat;
    auto add = [&](int s, const QString& line) { board.State[s].addItem(line); };

    // The pattern text, gathered over the four seats.
    QString P;
    for (int s = 0; s < 4; ++s) {
        // The low four bits are pattern bits: 8 stands by itself, and of 4, 2 and 1 only the
        // highest is named. A value of 13 gives 清一色, leaves 5, then gives 混一色, and the 1 adds
        // nothing.
        int g = RD[s][4] % 16;
        if (g >= 8) {
            P += QStringLiteral("清一色");
            g -= 8;
        }
        if (g >= 4)
            P += QStringLiteral("混一色");
        else if (g >= 2)
            P += QStringLiteral("本混龙");
        else if (g == 1)
            P += QStringLiteral("一条龙");
        // True from 128 upwards; 64 / 16 is only 4, so the plain-win value 64 passes through here
        // and through the test above without text.
        if (RD[s][4] / 16 >= 8) P += QStringLiteral("飘");
        const int pairs = RD[s][3] % 16;
        if (pairs >= 8)
            P += QStringLiteral("三豪华七对");
        else if (pairs >= 4)
            P += QStringLiteral("超豪华七对");
        else if (pairs >= 2)
            P += QStringLiteral("豪华七对");
        else if (pairs == 1)
            P += QStringLiteral("七对");
    }
    // The fallback needs exactly 64 and an otherwise empty text. It assigns instead of appending,
    // so the word stands once even if several seats match.
    if (P.isEmpty())
        for (int s = 0; s < 4; ++s)
            if (RD[s][4] == 64) P = QStringLiteral("屁胡");

    // The hand multiplier: the exponent of the last seat that has one.
    int n = 0;
    for (int k = 0; k < 4; ++k)
        if (RD[k][47] > 0) n = RD[k][47];

    // Only the winner's column shows the gathered text and multiplier, whichever seat's row they
    // came from. An exponent of 3 shows as ×8, and no exponent at all as ×1.
    for (int s = 0; s < 4; ++s)
        add(s, s == w ? kSpace + P + QStringLiteral(" ×") + QString::number(ShownPower(n)) : kFiller4);

    for (int s = 0; s < 4; ++s) {
        // The number is an exponent too: 2 shows as ×4. The winner's own count is left out.
        const int opened = RD[s][12];
        add(s, opened >= 1 && s != w ? QStringLiteral(" 开门   ×") + QString::number(ShownPower(opened))
                                     : kFiller4);
    }

    for (int s = 0; s < 4; ++s) {
        if (RD[s][9] != 1) continue;
        for (int k = 0; k < 4; ++k) add(k, k == s ? QStringLiteral(" 杠开   ×2") : kFiller8);
    }

    for (int s = 0; s < 4; ++s) {
        if (RD[s][10] != 1) continue;
        add(s, QStringLiteral(" 杠上点   ×2"));
        for (int k = 0; k < 4; ++k)
            if (k != w && RD[k][10] == 0) add(k, kEmpty);
    }

    const struct {
        int column;
        const char16_t* line;
    } kFlagLines[] = {{11, u" 素的   ×2"}, {15, u" 边张   ×2"}, {16, u" 卡张   ×2"}, {17, u" 单吊   ×2"}};
    // A flag that no seat holds takes up no line; otherwise the seats with 0 in that column get a
    // filler beside it.
    for (const auto& flag : kFlagLines) {
        for (int s = 0; s < 4; ++s) {
            if (RD[s][flag.column] != 1) continue;
            add(s, QString::fromUtf16(flag.line));
            for (int k = 0; k < 4; ++k)
                if (RD[k][flag.column] == 0) add(k, kFiller4);
        }
    }

    for (int s = 0; s < 4; ++s) add(s, RD[s][18] == 1 ? QStringLiteral(" 潇洒   ×2") : kSpace);

    // The value 2 opens a line for the seat, but just the winner's line can hold words; column 13
    // then chooses between the two.
    for (int s = 0; s < 4; ++s) {
        if (RD[s][20] != 2) continue;
        if (s != w)
            add(s, kSpace);
        else if (RD[s][13] == 1)
            add(s, QStringLiteral(" 天听   ×2"));
        else if (RD[s][13] == 0)
            add(s, QStringLiteral(" 地听   ×2"));
    }

    for (int s = 0; s < 4; ++s) {
        if (RD[s][21] == 2)
            add(s, RD[s][13] == 1 ? QStringLiteral(" 天胡   ×4") : QStringLiteral(" 地胡   ×4"));
        else
            add(s, kSpace);
    }

    for (int s = 0; s < 4; ++s) {
        add(s, QStringLiteral("  "));
        add(s, QStringLiteral("   --------------- "));
    }

    // With a 1 in seat 2 and seat 0 as winner, column 2 gets 点炮, column 0 gets 吃炮 on the same row,
    // and columns 1 and 3 an empty line. A 2 marks a self-draw, where the other three get fillers.
    for (int s = 0; s < 4; ++s) {
        const int v = RD[s][6];
        if (v == 1) {
            add(s, QStringLiteral(" 点炮   ×2"));
            for (int k = 0; k < 4; ++k) {
                if (k != w && RD[k][6] == 0) add(k, kEmpty);
                if (k == w) add(k, QStringLiteral(" 吃炮    "));
            }
        } else if (v == 2) {
            add(s, QStringLiteral(" 自摸   ×2"));
            for (int k = 0; k < 4; ++k)
                if (k != s) add(k, kFiller4);
        }
    }
}

}  // namespace yx
