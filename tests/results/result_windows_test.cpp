// Tests of the result, history and player-card windows, and how they look after a hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include "results/hand_record.h"
#include "results/history_window.h"
#include "results/player_card.h"
#include "results/result_frames.h"
#include "results/result_window.h"
#include "results/side_windows.h"
#include "support/screenshots.h"
#include "table/announced_operations.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"
#include "window/tool_buttons.h"
#include "support/table_window.h"

namespace {

using namespace resulttest;

// Gives each test its own seated client with the table window started, since the side windows are
// placed relative to that window. Tests either feed server frames through t.receive or fill the
// controls and call the handlers directly.
class ResultWindowsTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so c() already refers to a complete client although
    // t is declared last.
    ResultWindowsTest() { testing_support::StartTableWindow(c()); }
    yx::Client& c() { return t.c(); }
    // Fills the history lists without any hand being played. Each score cell is unique, so a
    // mix-up shows: row 3 of seat 2 reads 3 * 10 + 2 = 32.
    void rows(int n) {
        yx::HeroForm& h = yx::Hero(c());
        for (int k = 1; k <= n; ++k) {
            h.Num->addItem(QString::number(k));
            for (int s = 0; s < 4; ++s) h.Grade[s].addItem(QString::number(k * 10 + s));
        }
    }
    // Its seat bits let frames find their column: relative seats 0 to 3 carry bits 2, 1, 8 and 4.
    SeatedClient t;
};

TEST_F(ResultWindowsTest, MadeOnceOnFirstUseAndCentredOnTheTable) {
    yx::ScoreForm& a = yx::Score(c());
    // Equal addresses show that the second call returned the same form instead of making another;
    // making it must not show it either.
    EXPECT_EQ(&a, &yx::Score(c()));
    EXPECT_FALSE(a.window.isVisible());
    const platform::Form& table = c().form().window;
    for (platform::Form* w : {&a.window, &yx::Hero(c()).window}) {
        EXPECT_DOUBLE_EQ(w->leftTwips(), table.leftTwips() + (table.widthTwips() - w->widthTwips()) / 2);
        EXPECT_DOUBLE_EQ(w->topTwips(), table.topTwips() + (table.heightTwips() - w->heightTwips()) / 2);
        EXPECT_TRUE(w->borderless());
    }
    // Sizes are in twips, 15 to the pixel, so a board 640 pixels wide measures 9600.
    EXPECT_DOUBLE_EQ(a.window.widthTwips(), 640 * 15);
    EXPECT_DOUBLE_EQ(yx::Hero(c()).window.heightTwips(), 454 * 15);
    EXPECT_DOUBLE_EQ(yx::Information(c()).window.widthTwips(), 220 * 15);
    EXPECT_EQ(yx::Hero(c()).ID[2].caption(), QStringLiteral("玩家2"));
    EXPECT_EQ(yx::Information(c()).Caption[1].caption(), QStringLiteral("性    别"));
}

// The five lists act as one table, so a press in any of them must carry its row to the others. The
// handler reads the selection of the pressed list, which is why the index is set before each call.
TEST_F(ResultWindowsTest, HistoryListsKeepOneSelectedRow) {
    rows(5);
    yx::HeroForm& h = yx::Hero(c());
    h.Grade[2].setListIndex(3);
    yx::Hero_Grade_MouseDown(c(), 2);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(h.Grade[s].listIndex(), 3);
    EXPECT_EQ(h.Num->listIndex(), 3);
    h.Num->setListIndex(1);
    yx::Hero_Num_MouseDown(c());
    for (int s = 0; s < 4; ++s) EXPECT_EQ(h.Grade[s].listIndex(), 1);
    // An index of -1 is passed on as well, so clearing one list clears the selection in all of
    // them.
    h.Grade[0].setListIndex(-1);
    yx::Hero_Grade_MouseDown(c(), 0);
    EXPECT_EQ(h.Num->listIndex(), -1);
    EXPECT_EQ(h.Grade[3].listIndex(), -1);
}

// Rows exist but none is chosen, so the handler has no hand to load. The marker line in list 0
// must survive, and the board is still brought up.
TEST_F(ResultWindowsTest, DoubleClickWithoutSelectionShowsTheBoardUnchanged) {
    rows(2);
    yx::Score(c()).State[0].addItem(QStringLiteral("shown"));
    yx::Hero(c()).Num->setListIndex(-1);
    yx::Hero_Num_DblClick(c());
    EXPECT_EQ(yx::Score(c()).State[0].count(), 1);
    EXPECT_TRUE(yx::Score(c()).window.isVisible());
}

// The names' colours of a win announcement belong to the hand it was announced in: a hand reopened
// from the history shows them only when it is that hand, any other in the plain colour.
TEST_F(ResultWindowsTest, AReopenedHandShowsOnlyItsOwnWinnersColours) {
    const platform::Rgb plain{255, 255, 128}, red{255, 0, 0}, green{0, 255, 0};
    yx::ScoreForm& board = yx::Score(c());
    yx::HeroForm& history = yx::Hero(c());
    // Reads the four name colours in seat order, so one comparison covers the winner and the other
    // three.
    const auto names = [&] {
        std::array<platform::Rgb, 4> colours;
        for (int s = 0; s < 4; ++s) colours[s] = board.ID[s].foreColor();
        return colours;
    };
    using Colours = std::array<platform::Rgb, 4>;
    const auto reopen = [&](int row) {
        history.Num->setListIndex(row);
        yx::Hero_Num_DblClick(c());
    };
    // The reset comes first so that MarkFirstWinner accepts a winner for the new hand. A failed
    // ASSERT leaves only this lambda, not the test around it.
    const auto winHand = [&](int winner) {
        yx::ResetGameState(c());
        ASSERT_TRUE(yx::MarkFirstWinner(c(), winner));
    };
    // Settles a hand as the server does: the coin results of all four seats, then their score
    // details. The amounts balance, 300 against three times -100.
    const auto settle = [&](int winner) {
        for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), r == winner ? 300 : -100));
        for (int r = 0; r < 4; ++r) {
            Detail d;
            d.score = r == winner ? 300 : -100;
            t.receive(ScoreDetail(BitOfRelative(r), d));
        }
    };
    winHand(2);
    settle(2);
    // Hand 2's win is announced: its winner's colours; hand 1 reopened before hand 2 is settled shows
    // none of them, and the settlement brings them back.
    winHand(0);
    EXPECT_EQ(names(), (Colours{red, green, green, green}));
    // Only hand 1 is in the history at this point, so row 0 is a different hand from the one whose
    // win is on show.
    reopen(0);
    EXPECT_EQ(names(), (Colours{plain, plain, plain, plain}));
    settle(0);
    ASSERT_EQ(history.Num->count(), 2);
    EXPECT_EQ(names(), (Colours{red, green, green, green}));

    const struct {
        int row;
        // Going from hand 1 to hand 2 and back shows that the colours are worked out at each
        // reopening and don't stick from the one before.
        Colours want;
    } rows[] = {{0, {plain, plain, plain, plain}}, {1, {red, green, green, green}}, {0, {plain, plain, plain, plain}}};
    // Seat 0 lost hand 1 and won hand 2: its final-score line tells the reopened hand.
    for (const auto& k : rows) {
        reopen(k.row);
        EXPECT_EQ(names(), k.want) << "hand " << k.row + 1;
        EXPECT_EQ(board.State[4].item(0), k.row == 0 ? QStringLiteral("最终分：-100金币") : QStringLiteral("最终分：300金币"));
    }
    // The hand just won, from the tool button, shows its own colours again.
    board.window.hide();
    // The loop ended on hand 1 with plain names, so the button has to bring back hand 2's colours,
    // not just show the hidden window.
    yx::AnNiu_Click(c(), 5);
    EXPECT_EQ(names(), (Colours{red, green, green, green}));
}

TEST_F(ResultWindowsTest, CloseImagesHideAndTheNextHandShowsAgain) {
    yx::Score(c()).window.show();
    yx::Score_Image1_Click(c(), 0);
    yx::Score_Image1_Click(c(), 1);
    EXPECT_FALSE(yx::Score(c()).window.isVisible());
    // One coin result per seat is enough to open the board again, even with amounts of 0 and no
    // score details.
    for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), 0));
    EXPECT_TRUE(yx::Score(c()).window.isVisible());
    yx::Hero(c()).window.show();
    yx::Hero_Image1_Click(c(), 1);
    EXPECT_FALSE(yx::Hero(c()).window.isVisible());
}

TEST_F(ResultWindowsTest, HistoryLoadScrollsEachScoreListToItsLastRow) {
    rows(40);
    yx::HeroForm& h = yx::Hero(c());
    h.window.show();
    yx::Hero_Form_Load(c());
    // With 40 rows, a list that shows V rows at its end starts at row 40 - V, so this holds while
    // fewer than 20 fit. The number list is left at its top.
    for (int s = 0; s < 4; ++s) EXPECT_GT(h.Grade[s].topIndex(), 20) << s;
    EXPECT_EQ(h.Num->topIndex(), 0);
}

TEST_F(ResultWindowsTest, LeavingClearsBothBoards) {
    // The coin results open the result board, and the history is shown by hand below, so the
    // hidden state checked at the end is a real change.
    for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), 0));
    yx::Hero(c()).sumScore[1].setCaption(QStringLiteral("5金币"));
    yx::Hero(c()).window.show();
    yx::ClearSideBoards(c());
    // Covers the pattern lists 0 to 3 as well as the final-score lists 4 to 7.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(yx::Score(c()).State[i].count(), 0);
    EXPECT_EQ(yx::Hero(c()).Num->count(), 0);
    EXPECT_EQ(yx::Hero(c()).Grade[2].count(), 0);
    EXPECT_EQ(yx::Hero(c()).sumScore[1].caption(), QString());
    EXPECT_EQ(yx::Score(c()).ID[0].caption(), QString());
    EXPECT_FALSE(yx::Score(c()).window.isVisible());
    EXPECT_FALSE(yx::Hero(c()).window.isVisible());
}

// What a person sees after two hands: the board of a self-drawn win, the history, the player card.
TEST_F(ResultWindowsTest, ScreenshotsAfterAHand) {
    const QString names[4] = {QStringLiteral("云岫山人"), QStringLiteral("西风"), QStringLiteral("竹林听雨"),
                              QStringLiteral("阿福")};
    yx::ScoreForm& board = yx::Score(c());
    yx::HeroForm& history = yx::Hero(c());
    // No frame in this test brings names or portraits, so both windows get them by hand, with a
    // different picture index for each seat.
    for (int s = 0; s < 4; ++s) {
        board.ID[s].setCaption(names[s]);
        history.ID[s].setCaption(names[s]);
        yx::LoadTablePicture(c(), board.Tou[s], c().win.PicAvatar[s * 5]);
        yx::LoadTablePicture(c(), history.Tou[s], c().win.PicAvatar[s * 5]);
    }
    c().conn.HandNo = 1;
    // Amounts by relative seat; they add up to zero, as do those of the second hand.
    const long long coins1[4] = {-1600, 0, 1600, 0};
    Detail loser, winner, zero;
    loser.score = -1600;
    loser.entries = {{6, 1}};
    winner.score = 1600;
    winner.entries = {{3, 2}, {47, 2}};
    for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), coins1[r]));
    for (int r = 0; r < 4; ++r)
        t.receive(ScoreDetail(BitOfRelative(r), r == 0 ? loser : r == 2 ? winner : zero));

    c().conn.HandNo = 2;
    // Clears the winner by hand so that MarkFirstWinner accepts seat 0; unlike winHand above, no
    // full reset is made between the hands.
    c().flags.WinnerSeat = -1;
    ASSERT_TRUE(yx::MarkFirstWinner(c(), 0));
    // One logged kong: count, kind and tile must all describe index 0. The kind row is zeroed
    // first so that only its first cell is set.
    c().table.KongLogCount = 1;
    c().table.KongLogKind[0].fill(0);
    c().table.KongLogKind[0][0] = 3;
    c().table.KongLogTile[0] = 0x15;
    const long long coins2[4] = {2400, -800, -800, -800};
    Detail d[4];
    d[0].score = 2400;
    d[0].level = QStringLiteral("雀圣");
    // A hand with many lines: 9 (8 + 1) in entry 4 names 清一色 and 一条龙, 3 in entry 47 makes ×8, and
    // entries 6, 9 and 15 add 自摸, 杠开 and 边张, each ×2.
    d[0].entries = {{4, 9}, {6, 2}, {9, 1}, {15, 1}, {47, 3}};
    for (int r = 1; r < 4; ++r) d[r].score = -800;
    d[2].entries = {{12, 1}};
    for (int r = 0; r < 4; ++r) t.receive(CoinResult(BitOfRelative(r), coins2[r]));
    for (int r = 0; r < 4; ++r) t.receive(ScoreDetail(BitOfRelative(r), d[r]));
    // Stops here if handling a frame ended the client or left the board closed, since the pictures
    // would then show nothing useful.
    ASSERT_FALSE(c().ended());
    ASSERT_TRUE(board.window.isVisible());

    yx::InformationForm& card = yx::Information(c());
    const QString values[9] = {names[0],
                               QStringLiteral("男"),
                               QStringLiteral("杭州"),
                               QStringLiteral("12800"),
                               QStringLiteral("100"),
                               QStringLiteral("342"),
                               QStringLiteral("3"),
                               QStringLiteral("156"),
                               QStringLiteral("120")};
    for (int k = 0; k < 9; ++k) card.Inf[k].setCaption(values[k]);
    history.window.show();
    card.window.show();

    const struct {
        platform::Form* window;
        const char* file;
    } shots[] = {{&board.window, "results_score.png"},
                 {&history.window, "results_hero.png"},
                 {&card.window, "results_card.png"}};
    QCoreApplication::processEvents();  // the lists lay out their lines
    for (const auto& s : shots) {
        const QImage image = s.window->renderToImage();
        // One image pixel per window pixel; the pixel positions measured below rely on it.
        EXPECT_EQ(image.width(), s.window->width());
        EXPECT_TRUE(testing_support::SaveScreenshot(image, QString::fromLatin1(s.file))) << s.file;
    }
    // On the history, each name starts clear of its portrait's frame and each total's ground lies inside
    // the dark strip at the foot of the board (x 8 to 647 of its picture), rendered.
    const auto inkOf = [&history](const std::function<void(bool)>& show) {
        show(true);
        const QImage with = history.window.renderToImage();
        show(false);
        const QImage without = history.window.renderToImage();
        show(true);
        QRect ink;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        return ink;
    };
    for (int s = 0; s < 4; ++s) {
        const QRect portrait = inkOf([&](bool on) { history.Tou[s].setVisible(on); });
        const QRect name = inkOf([&](bool on) { history.ID[s].setVisible(on); });
        // QRect::right() is the last column inside, so right() + 1 is the first free one. A
        // portrait ending at 49 needs a name starting at 53 or later.
        EXPECT_GE(name.left() - (portrait.right() + 1), 3) << "seat " << s << ": portrait to name";
        const QRect total = inkOf([&](bool on) { history.sumScore[s].setVisible(on); });
        EXPECT_GE(total.left(), 8) << "seat " << s;
        EXPECT_LE(total.right(), 647 - 2) << "seat " << s << ": the total's right end";
    }

    // The history's total row reads at a glance: its red text stands on a light ground, rendered.
    const QImage shot = history.window.renderToImage();
    const platform::Label& total = history.sumScore[0];
    const double px = 1.0 / 15;  // twips to pixels
    // Samples 4 pixels right of and 2 below the label's corner, to meet its ground and not its
    // text.
    const QColor ground = shot.pixelColor(int((total.left() + 4 * 15) * px), int((total.top() + 2 * 15) * px));
    // Pure red has a lightness of about 127, so a sample that landed on the text could not pass.
    EXPECT_GT(ground.lightness(), 170) << "the ground under the total row";
    EXPECT_EQ(total.foreColor(), (platform::Rgb{255, 0, 0}));

    // The winner's red name on the result board reads at a glance too: the strip under the names is dark
    // enough for red (a contrast of 4.5 to 1 or more), rendered.
    const QImage boardShot = board.window.renderToImage();
    const platform::Label& name = board.ID[0];
    const QColor strip = boardShot.pixelColor(int(name.left() * px) + 1, int(name.top() * px) + 1);
    // Relative luminance of an sRGB colour: each channel is made linear, then weighted by how
    // bright the eye sees it.
    const auto luminance = [](const QColor& q) {
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(q.redF()) + 0.7152 * lin(q.greenF()) + 0.0722 * lin(q.blueF());
    };
    // Red has a luminance of 0.2126, so black gives (0.2126 + 0.05) / 0.05, about 5.25, the
    // highest possible. The limit of 4.5 leaves the strip at most about 0.008, a grey of roughly
    // 22 out of 255.
    EXPECT_GE((luminance(QColor(255, 0, 0)) + 0.05) / (luminance(strip) + 0.05), 4.5)
        << "the strip under the names: " << strip.name().toStdString();
}

}  // namespace
