// Clearing the table and laying out the four walls: sizes, places, z-order and the seat anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/resources.h"
#include "results/chat_log.h"
#include "support/test_client.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

// Both layout test files declare a Screen. The unnamed namespaces keep the two apart, so one can
// change without the other.
struct Screen {
    QSize size;
    double scale;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.size.width() << "x" << s.size.height(); }

class Walls : public ::testing::TestWithParam<Screen> {
protected:
    // Each test starts from a started window, a cleared table and freshly laid out walls, in that
    // order. The tiles then have their places and sizes but are still hidden.
    Walls() : t(GetParam().size) {
        testing_support::StartTableWindow(c);
        yx::ClearTableForNewHand(c);
        yx::ResetTableView(c);
    }
    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
    const double s = GetParam().scale;
    // The index holds the position: side i / 34, stack (i % 34) / 2, and an even index is the
    // upper tile of its stack. Tile 66 is thus the upper one of stack 16 on side 1.
    platform::Image& tile(int i) { return f.MJ_Image[i]; }
};

INSTANTIATE_TEST_SUITE_P(BothScales, Walls,
                         ::testing::Values(Screen{{1280, 1024}, 1.0}, Screen{{800, 600}, 0.78125}));

TEST_P(Walls, TileSizesAndAnchorsPerSeat) {
    struct Seat {
        int w, h, handX, handY, discardX, discardY;
    };
    // These values are whole numbers at both scales. The small table is this one times 0.78125,
    // rounded: 48 gives 37.5 and becomes 38, and 564 gives 440.625 and becomes 441.
    const Seat big[4] = {{36, 50, 19, 564, 358, 438},
                         {48, 35, 163, 192, 287, 238},
                         {30, 36, 842, 122, 635, 238},
                         {48, 35, 942, 560, 758, 438}};
    const Seat small[4] = {{28, 39, 15, 441, 280, 342},
                           {38, 27, 127, 150, 224, 186},
                           {23, 28, 658, 95, 496, 186},
                           {38, 27, 736, 438, 592, 342}};
    const Seat* want = s < 1 ? small : big;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const yx::SeatRecord& seat = c.table.Seats[r];
        EXPECT_EQ(c.flags.TileW[r], want[r].w);
        EXPECT_EQ(c.flags.TileH[r], want[r].h);
        EXPECT_EQ(seat.HandX, want[r].handX);
        EXPECT_EQ(seat.HandY, want[r].handY);
        EXPECT_EQ(seat.DiscardX, want[r].discardX);
        EXPECT_EQ(seat.DiscardY, want[r].discardY);
        // With nothing discarded yet, the first row of discards begins at the seat's discard
        // anchor.
        EXPECT_EQ(seat.RowStartX, seat.DiscardX);
        EXPECT_EQ(seat.RowStartY, seat.DiscardY);
        // Each seat's size applies to the 34 images of its side; for seat 2 these are 68 to 101.
        for (int p = 34 * r; p < 34 * r + 34; ++p) {
            EXPECT_DOUBLE_EQ(tile(p).width(), want[r].w);
            EXPECT_DOUBLE_EQ(tile(p).height(), want[r].h);
        }
    }
}

TEST_P(Walls, StacksStandWhereTheWallGeometryPutsThem) {
    // The step between stacks is the rounded tile width, not a scaled one: on the small screen w0
    // is 28, not 28.125.
    const double w0 = c.flags.TileW[0], w2 = c.flags.TileW[2];
    for (int k = 0; k < 17; ++k) {
        SCOPED_TRACE(k);
        // Unrounded positions, each stack one tile width from the one before.
        EXPECT_DOUBLE_EQ(tile(2 * k).left(), 809 * s - k * w0);
        EXPECT_DOUBLE_EQ(tile(2 * k).top(), 476 * s);
        EXPECT_DOUBLE_EQ(tile(2 * k + 1).top(), (476 + 22) * s);
        // The side walls slant: each stack of the left one stands 4 further right and 15 higher,
        // so stack 16 is at 228, 236 at full size.
        EXPECT_DOUBLE_EQ(tile(34 + 2 * k).left(), (164 + 4 * k) * s);
        EXPECT_DOUBLE_EQ(tile(34 + 2 * k).top(), (476 - 15 * k) * s);
        EXPECT_DOUBLE_EQ(tile(35 + 2 * k).top(), (496 - 15 * k) * s);
        EXPECT_DOUBLE_EQ(tile(68 + 2 * k).left(), 236 * s + k * w2);
        EXPECT_DOUBLE_EQ(tile(69 + 2 * k).top(), (192 + 16) * s);
        EXPECT_DOUBLE_EQ(tile(102 + 2 * k).left(), (748 + 4 * k) * s);
        // The right wall runs the other way, downwards by 15 a stack. Its last lower tile, image
        // 135, is at 812, 452 at full size and so reaches into tile 0 of the bottom wall.
        EXPECT_DOUBLE_EQ(tile(103 + 2 * k).top(), (212 + 15 * k) * s);
        for (int side = 0; side < 4; ++side)
            EXPECT_DOUBLE_EQ(tile(34 * side + 2 * k + 1).left(), tile(34 * side + 2 * k).left());
    }
    if (s == 1.0) {
        // Tile 32 is stack 16 of the bottom wall: 809 - 16 * 36 = 233. Tile 100 is stack 16 of the
        // top wall: 236 + 16 * 30 = 716.
        EXPECT_DOUBLE_EQ(tile(32).left(), 233);
        EXPECT_DOUBLE_EQ(tile(100).left(), 716);
    } else {
        EXPECT_DOUBLE_EQ(tile(0).left(), 632.03125);
    }
    // Laying out the walls sets places and sizes and leaves all tiles hidden; showing them is a
    // separate step.
    for (int i = 0; i < 136; ++i) EXPECT_FALSE(tile(i).visible()) << i;
}

// The order every pair of overlapping wall images must have, or false for a pair that should not overlap.
bool ExpectedFront(int a, int b, int* front) {
    // Splits both indices into side and stack. The corner cases below read with it as follows: 66
    // is the upper tile of the left wall's last stack, 69 and 71 are the lower tiles of the top
    // wall's first two stacks, and 135 is the lowest tile of the right wall's last stack.
    const int sa = a / 34, sb = b / 34, ka = (a % 34) / 2, kb = (b % 34) / 2;
    // Accepts the pair in either order, so the corner cases do not depend on which index is the
    // smaller.
    auto is = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    if (sa == sb && ka == kb) *front = a % 2 == 0 ? a : b;  // the upper layer
    else if (sa == 1 && sb == 1) *front = ka < kb ? a : b;  // left wall: nearer stacks in front
    else if (sa == 3 && sb == 3) *front = ka > kb ? a : b;  // right wall: nearer stacks in front
    else if (is(66, 69) || is(66, 71)) *front = 66;
    else if (is(0, 135)) *front = 0;
    else return false;
    // Reached only after one of the branches has set front. When the function returns false the
    // value is untouched, so a caller must check the result before using it.
    return true;
}

void CheckWallOrder(yx::MainForm& f) {
    int overlaps = 0;
    for (int a = 0; a < 136; ++a)
        for (int b = a + 1; b < 136; ++b) {
            const QRectF cut = f.MJ_Image[a].rect().intersected(f.MJ_Image[b].rect());
            // Neighbours in the bottom and top walls just share an edge. The small margin keeps a
            // sliver from floating-point rounding from counting as an overlap.
            if (cut.width() <= 1e-9 || cut.height() <= 1e-9) continue;
            ++overlaps;
            int front = -1;
            // ASSERT needs a function that returns void, and it leaves this helper only, not the
            // test that called it.
            ASSERT_TRUE(ExpectedFront(a, b, &front)) << "images " << a << " and " << b << " overlap";
            const int back = front == a ? b : a;
            EXPECT_GT(f.MJ_Image[front].zIndex(), f.MJ_Image[back].zIndex()) << front << " before " << back;
        }
    // Every stack's layers, the left and right walls' neighbours and the two corners.
    EXPECT_GT(overlaps, 68 + 2 * 16 + 3);
}

TEST_P(Walls, OverlappingImagesHaveOneOrderWhateverCameBefore) {
    CheckWallOrder(f);
    // A fixed seed, so a failure comes back on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 3; ++round) {
        std::vector<int> order(136);
        for (int i = 0; i < 136; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), random);
        // Scrambles the order before each layout. Images 0 and 66, which belong in front at the
        // corners, are multiples of 3 and go to the back here, so the layout has to bring them
        // forward again.
        for (int i : order) (i % 3 ? tile(i).bringToFront() : tile(i).sendToBack());
        yx::ResetTableView(c);
        CheckWallOrder(f);
    }
    // The corners named by the layout.
    EXPECT_GT(tile(66).zIndex(), tile(69).zIndex());
    EXPECT_GT(tile(66).zIndex(), tile(71).zIndex());
    EXPECT_GT(tile(0).zIndex(), tile(135).zIndex());
}

TEST_P(Walls, LayingOutTwiceGivesTheSameLayout) {
    std::vector<QRectF> first;
    for (int i = 0; i < 136; ++i) first.push_back(tile(i).rect());
    // Gives all tiles one small rectangle, so the second layout must set position and size anew
    // instead of relying on what is there.
    for (int i = 0; i < 136; ++i) tile(i).move(1, 2, 3, 4);
    yx::ResetTableView(c);
    for (int i = 0; i < 136; ++i) EXPECT_EQ(tile(i).rect(), first[static_cast<std::size_t>(i)]) << i;
}

TEST_P(Walls, ResetTableViewHidesTheTableControls) {
    // The controls are shown first, so that finding them hidden afterwards is the work of the
    // reset and not their starting state. Of each control array one element stands for the rest.
    for (platform::Image* im : {f.Time_Img, f.ZhiNan, f.Host, f.Words}) im->setVisible(true);
    f.Number->setVisible(true);
    f.Zhuang->setVisible(true);
    f.Operation[3].setVisible(true);
    f.Speak[1].setVisible(true);
    f.Chi[5].setVisible(true);
    f.Gang[4].setVisible(true);
    tile(77).setVisible(true);
    yx::Talk(c).window.show();
    yx::ResetTableView(c);
    EXPECT_FALSE(yx::Talk(c).window.isVisible()) << "the chat log";
    for (platform::Image* im : {f.Time_Img, f.ZhiNan, f.Host, f.Words}) EXPECT_FALSE(im->visible());
    EXPECT_FALSE(f.Number->visible());
    EXPECT_FALSE(f.Zhuang->visible());
    EXPECT_FALSE(f.Operation[3].visible());
    EXPECT_FALSE(f.Speak[1].visible());
    EXPECT_FALSE(f.Chi[5].visible());
    EXPECT_FALSE(f.Gang[4].visible());
    EXPECT_FALSE(tile(77).visible());
    // What the layout keeps visible stays.
    EXPECT_TRUE(f.Tou[2].visible());
    EXPECT_TRUE(f.AnNiu[8].visible());
    EXPECT_TRUE(f.Bird->visible());
}

TEST(ClearTable, ForgetsTheHandButKeepsWhatTheResetsKeep) {
    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
    testing_support::StartTableWindow(c);
    // Gives all 136 images a picture, without which the later check for empty pictures would prove
    // nothing.
    testing_support::ShowStandingWalls(c);
    // The cleared value is -1 and not 0, because 0 is itself the index of a tile image.
    c.flags.LastDiscardImage = 17;
    c.conn.BlinkPrevImage = 17;
    c.table.Seats[2].Slot[9] = {yx::SlotConcealed, 0x35, 40};
    c.table.Seats[2].SeatBit = 4;
    c.table.WildKnown = c.table.PastIndicator = c.table.BackReachedIndicator = true;
    c.table.KongLogCount = 2;
    c.table.KongLogTile[1] = 0x15;
    c.table.KongLogKind[1][3] = 2;
    c.conn.SeatNames[1] = "abc";
    f.Operation[4].setEnabled(true);
    f.Operation[4].setVisible(true);
    f.WL_Image->setVisible(true);
    f.Zhuang->setCaption("南");
    // Taken just before the call. The check asks for a larger number and not for exactly one more,
    // so clearing may advance it by more than one step.
    const auto epoch = c.epoch();

    yx::ClearTableForNewHand(c);

    EXPECT_GT(c.epoch(), epoch);
    EXPECT_EQ(c.flags.LastDiscardImage, -1);
    EXPECT_EQ(c.conn.BlinkPrevImage, -1);
    for (int i = 0; i < 136; ++i) {
        EXPECT_FALSE(f.MJ_Image[i].visible()) << i;
        EXPECT_TRUE(f.MJ_Image[i].picture().isNull()) << i;
    }
    // Of the three fields the middle one, set to 0x35 above, is emptied; the slot's kind and the
    // 40 stay. SeatBit survives in the same way.
    EXPECT_EQ(c.table.Seats[2].Slot[9], (yx::TileSlot{yx::SlotConcealed, 0, 40}));
    EXPECT_EQ(c.table.Seats[2].SeatBit, 4);
    EXPECT_FALSE(c.table.WildKnown || c.table.PastIndicator || c.table.BackReachedIndicator);
    EXPECT_EQ(c.table.KongLogCount, 0);
    EXPECT_EQ(c.table.KongLogTile[1], 0);
    EXPECT_EQ(c.table.KongLogKind[1][3], 0);
    EXPECT_TRUE(c.conn.SeatNames[1].isEmpty());
    EXPECT_FALSE(f.Operation[4].visible());
    EXPECT_FALSE(f.Operation[4].enabled());
    EXPECT_FALSE(f.WL_Image->visible());
    EXPECT_EQ(f.Zhuang->caption(), QString());
    EXPECT_EQ(c.flags.TileW[2], 30);

    // A spectator keeps the wind shown in the label, although the table view hides it.
    c.flags.IsSpectator = true;
    // Set again because the first clearing emptied it; this time the spectator flag makes the
    // clearing leave it alone.
    f.Zhuang->setCaption("南");
    yx::ClearTableForNewHand(c);
    yx::ResetTableView(c);
    EXPECT_EQ(f.Zhuang->caption(), QStringLiteral("南"));
    EXPECT_FALSE(f.Zhuang->visible());
}

TEST(StandingWalls, EveryImageShowsTheLyingBackOfItsSide) {
    TestClient t;
    yx::Client& c = t.c();
    testing_support::StartTableWindow(c);
    yx::ClearTableForNewHand(c);
    yx::ResetTableView(c);
    // Has to come after ResetTableView, which hides the tiles.
    testing_support::ShowStandingWalls(c);
    for (int side = 0; side < 4; ++side) {
        // The lying back is entry 8 of a view of 36 pictures, so the four sides use the ids 209,
        // 245, 281 and 317.
        const QImage back = platform::Picture::fromResource(platform::gifResourcePath(201 + 36 * side + 8)).image();
        // Without this stop, a picture that failed to load could compare equal to an image that is
        // just as empty.
        ASSERT_FALSE(back.isNull());
        for (int p = 34 * side; p < 34 * side + 34; ++p) {
            const platform::Image& im = c.form().MJ_Image[p];
            EXPECT_TRUE(im.visible()) << p;
            EXPECT_EQ(im.picture().image().convertToFormat(QImage::Format_ARGB32),
                      back.convertToFormat(QImage::Format_ARGB32))
                << p;
        }
    }
}

}  // namespace
