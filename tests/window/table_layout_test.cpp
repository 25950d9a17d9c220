// The board's controls after the start-up layout, at scale 1.0 and 0.78125.
#include <gtest/gtest.h>

#include <QListWidget>

#include "support/test_client.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

// Pairs a screen with the scale expected for it. The scale is written out and not read from the
// client, so a wrongly computed one makes the tests fail. For the small screen it is 800 / 1024 =
// 600 / 768 = 0.78125.
struct Screen {
    QSize size;
    double scale;
};

// GoogleTest finds this function through the parameter's type and prints 800x600 in its messages
// instead of raw bytes.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.size.width() << "x" << s.size.height(); }

class TableLayout : public ::testing::TestWithParam<Screen> {
protected:
    // The body runs after all members are initialised, so c is already bound here although it is
    // declared further down. The reference f is taken before the window is started and has to stay
    // valid through it.
    TableLayout() : t(GetParam().size) { testing_support::StartTableWindow(c); }
    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
    // Turns design coordinates into expected ones. What a test does not multiply by s keeps its
    // size or takes it from a picture.
    const double s = GetParam().scale;
    bool small() const { return s < 1; }
};

INSTANTIATE_TEST_SUITE_P(BothScales, TableLayout,
                         ::testing::Values(Screen{{1280, 1024}, 1.0}, Screen{{800, 600}, 0.78125}));

TEST_P(TableLayout, ToolButtonsStandInTwoRowsAtTheirPictureSizes) {
    EXPECT_DOUBLE_EQ(f.AnNiu[0].left(), 573 * s);
    EXPECT_DOUBLE_EQ(f.AnNiu[0].top(), 730 * s);
    EXPECT_DOUBLE_EQ(f.AnNiu[0].width(), 48);  // the send button keeps its picture at both scales
    EXPECT_DOUBLE_EQ(f.AnNiu[0].height(), 30);
    const double lefts[4] = {648, 718, 788, 858};
    for (int i = 1; i <= 8; ++i) {
        // Four buttons to a row: button 6 gets column 1 and the second row, so 718 and 731, which
        // become 560.9375 and 571.09375 on the small screen.
        const int col = (i - 1) % 4;
        const double top = i <= 4 ? 699 : 699 + 32;
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(f.AnNiu[i].left(), lefts[col] * s);
        EXPECT_DOUBLE_EQ(f.AnNiu[i].top(), top * s);
        // The size is that of the loaded picture and not a scaled one: 55 * 0.78125 would be about
        // 42.97, not 43.
        EXPECT_DOUBLE_EQ(f.AnNiu[i].width(), small() ? 43 : 55);
        EXPECT_DOUBLE_EQ(f.AnNiu[i].height(), small() ? 24 : 31);
        EXPECT_TRUE(f.AnNiu[i].visible());
        EXPECT_FALSE(f.AnNiu[i].picture().isNull());
    }
    if (small()) {
        // Written-out results beside the formula: 573 * 0.78125 = 447.65625. They show that
        // positions keep their fractions and are not rounded to whole pixels.
        EXPECT_DOUBLE_EQ(f.AnNiu[0].left(), 447.65625);
        EXPECT_DOUBLE_EQ(f.AnNiu[0].top(), 570.3125);
        EXPECT_DOUBLE_EQ(f.AnNiu[2].left() - f.AnNiu[1].left(), 54.6875);
    }
    for (int i = 0; i < 9; ++i) {
        // Button 2 alone starts switched off; the comparison with i == 2 checks the other eight
        // for the opposite.
        EXPECT_EQ(c.win.ButtonOff[i], i == 2) << i;
        EXPECT_FALSE(c.win.ButtonHover[i]) << i;
    }
}

TEST_P(TableLayout, ClaimButtonsShareOnePlaceForThe5thAnd6th) {
    // Entries 3 and 4 hold the same left, so these two pictures lie on top of each other; entry 5
    // goes on one step further.
    const double lefts[6] = {358, 408, 458, 508, 508, 558};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const platform::Image& op = f.Operation[i];
        // The start of the row scales but the step does not. For entry 5 on the small screen that
        // is 358 * 0.78125 + 200 = 479.6875, whereas scaling the whole 558 would give 435.9375.
        EXPECT_DOUBLE_EQ(op.top(), 461 * s);
        // The step is the loaded picture's width, 50 at both scales.
        EXPECT_DOUBLE_EQ(op.left(), 358 * s + (lefts[i] - 358));
        EXPECT_DOUBLE_EQ(op.width(), 50);
        EXPECT_DOUBLE_EQ(op.height(), 71);
        // The buttons get their place and picture at the start but stay hidden and disabled.
        EXPECT_FALSE(op.visible());
        EXPECT_FALSE(op.enabled());
        EXPECT_FALSE(op.picture().isNull());
    }
    if (small()) {
        EXPECT_DOUBLE_EQ(f.Operation[0].top(), 360.15625);
        EXPECT_DOUBLE_EQ(f.Operation[5].left(), 479.6875);
    }
}

// The compass covers neither the board's centre, where a discard is shown, nor a wall, a hand anchor or
// a button, at both scales.
TEST_P(TableLayout, TheCompassStandsClearOfTheCentreTheWallsAndTheButtons) {
    const QRectF compass = f.ZhiNan->rect();
    // A box of 48 by 60 around the middle of the 1024 by 768 design: its corner is at 488, 354
    // before scaling.
    const QRectF centre((1024 / 2.0 - 24) * s, (768 / 2.0 - 30) * s, 48 * s, 60 * s);
    EXPECT_FALSE(compass.intersects(centre));
    // One rectangle spans the four walls, from 164, 192 to 816, 520. It covers the inside as well,
    // so the compass must stand outside the whole ring and not just off the tiles.
    EXPECT_FALSE(compass.intersects(QRectF(164 * s, 192 * s, (816 - 164) * s, (520 - 192) * s))) << "the walls";
    for (int i = 0; i < f.AnNiu.count(); ++i) EXPECT_FALSE(compass.intersects(f.AnNiu[i].rect())) << i;
    // Hidden controls count as well: the claim buttons are not visible yet, but their rectangles
    // must already be free. Rectangles that merely share an edge do not intersect for QRectF.
    for (int i = 0; i < f.Operation.count(); ++i) EXPECT_FALSE(compass.intersects(f.Operation[i].rect())) << i;
    EXPECT_FALSE(compass.intersects(f.Host->rect())) << "the dealer sign";
    for (int r = 0; r < 4; ++r) {
        EXPECT_FALSE(compass.intersects(f.Tou[r].rect())) << "avatar " << r;
        for (const platform::Label* lb : {&f.Nid[r], &f.Cash[r], &f.Level[r]})
            EXPECT_FALSE(compass.intersects(lb->rect())) << "panel of " << r;
    }
    EXPECT_GE(compass.left(), 0);
    EXPECT_GE(compass.top(), 0);
}

// Each system-message box is one line high: its line shows whole, with no scroll bar, at both scales.
TEST_P(TableLayout, MessageListsShowTheirLineWhole) {
    // Shown first, so that the list has its real size and viewport before anything is measured.
    f.window.show();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        platform::ListBox& box = f.Sysmsg[i];
        box.clear();
        // The text mixes Chinese characters, digits and Latin letters. The g reaches below the
        // base line, so a box that is too low would cut it.
        box.addItem(QStringLiteral("游戏将在15秒内开始 Qg"));
        // Relies on the platform's list box being built on a QListWidget; another widget behind it
        // would make this cast invalid.
        auto* list = static_cast<QListWidget*>(box.widget());
        const QRect line = list->visualItemRect(list->item(0));
        EXPECT_LE(box.lineHeightPixels(), list->height());
        // The item's rectangle must lie entirely in the viewport, which is what remains of the
        // list inside its frame.
        EXPECT_TRUE(list->viewport()->rect().contains(line)) << "line " << line.height() << " px in "
                                                             << list->viewport()->height() << " px";
        EXPECT_FALSE(box.scrollBarShown());
        // Rendered: the letters lie inside the box, clear of its top and bottom rows, and no other line
        // begins below them.
        const QImage shot = list->grab().toImage();
        // Holds each row that has at least one bright pixel. The inner loop stops at the first
        // one, so a row enters once and in rising order: front() is the top of the letters and
        // back() the bottom. The threshold expects light text on a darker ground.
        std::vector<int> inkRows;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGreen(shot.pixel(x, y)) > 120) {
                    inkRows.push_back(y);
                    break;
                }
        // Has to stop the test, because front() and back() on an empty vector are undefined.
        ASSERT_FALSE(inkRows.empty());
        EXPECT_GT(inkRows.front(), 0) << "cut at the top";
        EXPECT_LT(inkRows.back(), shot.height() - 1) << "cut at the bottom";
        // Guards against text shrunk to fit: in an image 13 rows high the letters must span at
        // least 13 / 2 = 6 rows.
        EXPECT_GE(inkRows.back() - inkRows.front(), shot.height() / 2) << "letters of a readable size";
    }
}

TEST_P(TableLayout, MessageListsClockAndChat) {
    if (small()) {
        // Scaling 13 alone would give 10.15625; the box is 2 higher and begins 2 above the scaled
        // 696, at 541.75 instead of 543.75. The second box thus starts at 553.90625, exactly the
        // scaled 709.
        EXPECT_DOUBLE_EQ(f.Sysmsg[0].height(), 12.15625);
        EXPECT_DOUBLE_EQ(f.Sysmsg[0].top(), 541.75);
        EXPECT_DOUBLE_EQ(f.Sysmsg[1].top(), 541.75 + 12.15625);
        EXPECT_DOUBLE_EQ(f.Time_Img->left(), 932 * s);  // the clock moves under the frame's left edge
        // Not the scaled 242, which would be 189.0625. The value equals 112 * 0.78125 + 130, where
        // 130 is the height that Wenlo keeps at both scales; at full size the same sum gives 112 +
        // 130 = 242.
        EXPECT_DOUBLE_EQ(f.Time_Img->top(), 217.5);
        EXPECT_DOUBLE_EQ(f.Number->left(), 932 * s + 48 * s + 2);
        EXPECT_DOUBLE_EQ(f.Number->font().pointSize, 12);
    } else {
        EXPECT_DOUBLE_EQ(f.Sysmsg[0].height(), 13);
        EXPECT_DOUBLE_EQ(f.Sysmsg[0].top(), 696);
        EXPECT_DOUBLE_EQ(f.Sysmsg[1].top(), 709);
        EXPECT_DOUBLE_EQ(f.Time_Img->left(), 922);
        EXPECT_DOUBLE_EQ(f.Time_Img->top(), 242);
        EXPECT_DOUBLE_EQ(f.Number->left(), 970);
        EXPECT_DOUBLE_EQ(f.Number->top(), 247);
        EXPECT_DOUBLE_EQ(f.Number->font().pointSize, 18);
    }
    EXPECT_DOUBLE_EQ(f.Sysmsg[1].height(), f.Sysmsg[0].height());
    // Holds in both layouts: the digits sit 5 design units below the top of the clock picture,
    // wherever the clock went.
    EXPECT_DOUBLE_EQ(f.Number->top(), f.Time_Img->top() + 5 * s);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(f.Sysmsg[i].left(), 312 * s);
        EXPECT_DOUBLE_EQ(f.Sysmsg[i].width(), 281 * s);
        EXPECT_TRUE(f.Sysmsg[i].visible());
    }
    EXPECT_DOUBLE_EQ(f.Lbchat->left(), 594 * s);
    EXPECT_DOUBLE_EQ(f.Lbchat->top(), 694 * s);
    EXPECT_DOUBLE_EQ(f.Chat->left(), 312 * s);
    EXPECT_DOUBLE_EQ(f.Chat->top(), 732 * s);
    EXPECT_EQ(f.Chat->maxLength(), 100);
    // The margin of 2 is not scaled. It is the same one by which a finished load sets the page
    // into the frame of Bird.
    EXPECT_DOUBLE_EQ(f.WebBrowser1->left(), 936 * s + 2);
    EXPECT_DOUBLE_EQ(f.WebBrowser1->top(), 680 * s + 2);
    EXPECT_FALSE(f.WebBrowser1->visible());
    // The wild-tile frame keeps its design size; the face lies inside it.
    EXPECT_DOUBLE_EQ(f.Wenlo->left(), 932 * s);
    EXPECT_DOUBLE_EQ(f.Wenlo->width(), 74);
    EXPECT_DOUBLE_EQ(f.Wenlo->height(), 130);
    // The offsets 20 and 59 stay unscaled because the frame around the face does; on the small
    // screen the left edge is 728.125 + 20 = 748.125.
    EXPECT_DOUBLE_EQ(f.WL_Image->left(), 932 * s + 20);
    EXPECT_DOUBLE_EQ(f.WL_Image->top(), 92 * s + 59);
}

TEST_P(TableLayout, SeatLabelsPortraitsAndReadySigns) {
    const double left[4] = {181, 165, 509, 852};
    // One row per seat, with the tops of name, cash and level. Seat 0 has its panel at the bottom
    // of the board, the other three share the heights at the top.
    const double tops[4][3] = {{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(f.Nid[i].left(), left[i] * s);
        EXPECT_DOUBLE_EQ(f.Nid[i].top(), tops[i][0] * s);
        EXPECT_DOUBLE_EQ(f.Cash[i].top(), tops[i][1] * s);
        EXPECT_DOUBLE_EQ(f.Level[i].top(), tops[i][2] * s);
        EXPECT_DOUBLE_EQ(f.Nid[i].width(), 161);  // labels keep their design sizes
        EXPECT_DOUBLE_EQ(f.Cash[i].height(), 17);
        EXPECT_TRUE(f.Nid[i].visible() && f.Cash[i].visible() && f.Level[i].visible());
        EXPECT_EQ(f.Nid[i].foreColor(), (platform::Rgb{128, 255, 255}));
        // Only Cash(0) and the names keep their design font on small screens.
        EXPECT_DOUBLE_EQ(f.Nid[i].font().pointSize, f.Nid[0].font().pointSize);
        // On the small screen the cash labels of seats 1 to 3 drop to 8 points, while the one of
        // seat 0 is left out.
        EXPECT_DOUBLE_EQ(f.Cash[i].font().pointSize, small() && i > 0 ? 8 : f.Cash[0].font().pointSize);
        EXPECT_DOUBLE_EQ(f.Level[i].font().pointSize, small() ? 8 : 10.5);
    }
    // For seat 0 the loop compares the label with itself, so this line is what shows that its font
    // was not reduced to 8.
    EXPECT_NE(f.Cash[0].font().pointSize, 8);
    // Left, top, width and height. Unlike the labels, portraits scale in size too: the one of seat
    // 0 shrinks from 85 by 90 to 66.40625 by 70.3125.
    const double tou[4][4] = {{10, 668, 85, 90}, {7, 15, 70, 62}, {350, 15, 70, 62}, {693, 15, 70, 62}};
    const double ok[4][2] = {{460, 630}, {60, 280}, {460, 88}, {900, 280}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(f.Tou[i].left(), tou[i][0] * s);
        EXPECT_DOUBLE_EQ(f.Tou[i].top(), tou[i][1] * s);
        EXPECT_DOUBLE_EQ(f.Tou[i].width(), tou[i][2] * s);
        EXPECT_DOUBLE_EQ(f.Tou[i].height(), tou[i][3] * s);
        EXPECT_TRUE(f.Tou[i].visible());
        EXPECT_DOUBLE_EQ(f.OK[i].left(), ok[i][0] * s);
        EXPECT_DOUBLE_EQ(f.OK[i].top(), ok[i][1] * s);
        // The ready signs move with the scale but keep their width of 45.
        EXPECT_DOUBLE_EQ(f.OK[i].width(), 45);
        EXPECT_FALSE(f.OK[i].visible());
    }
    EXPECT_DOUBLE_EQ(f.imgLocation->left(), 632 * s);
    EXPECT_DOUBLE_EQ(f.imgLocation->width(), 394 * s);
    EXPECT_DOUBLE_EQ(f.imgword2->top(), 675 * s);
    EXPECT_DOUBLE_EQ(f.imgword2->height(), 13 * s);
    EXPECT_DOUBLE_EQ(f.Location->left(), 760 * s);
    EXPECT_FALSE(c.conn.AwaitInfos);
    EXPECT_FALSE(c.conn.ResultPending);
}

TEST_P(TableLayout, TileImagesLieAboveAllButTheLogo) {
    platform::Container& board = *f.Pic1;
    // Starts above any index that can occur, so the first tile already replaces it.
    int lowestTile = 1 << 30;
    for (int i = 0; i < 136; ++i) {
        EXPECT_FALSE(f.MJ_Image[i].visible()) << i;
        lowestTile = std::min(lowestTile, f.MJ_Image[i].zIndex());
        if (i > 0) {
            // Tile 0 must be in front of all other tiles, not just of the one it overlaps at the
            // corner.
            EXPECT_GT(f.MJ_Image[0].zIndex(), f.MJ_Image[i].zIndex()) << i;
        }
    }
    const int total = static_cast<int>(board.displayList().size());
    // Indices count from 0, so with the logo at total - 1 and the lowest tile at total - 137 there
    // are exactly 136 places from that tile up to the logo. The tiles fill them all, and no other
    // control can lie between.
    EXPECT_EQ(lowestTile, total - 137);  // 136 tiles, then the logo on top
    EXPECT_EQ(f.Bird->zIndex(), total - 1);
    // The face lies inside the frame and would be covered by it in the opposite order.
    EXPECT_GT(f.WL_Image->zIndex(), f.Wenlo->zIndex());
    EXPECT_FALSE(f.ZhiNan->visible());
    EXPECT_FALSE(f.Time_Img->visible());
    EXPECT_FALSE(f.Number->visible());
    EXPECT_FALSE(f.WL_Image->visible());
    EXPECT_TRUE(f.Bird->visible());
    // The dice store: sixteen pictures on the window, hidden.
    ASSERT_EQ(f.SZ_Image.count(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(f.SZ_Image[i].visible()) << i;
        EXPECT_FALSE(f.SZ_Image[i].picture().isNull()) << i;
    }
}

}  // namespace
