// The wall: where the draw pointers start, how they walk around the wild indicator, where the indicator
// lies and is lifted, and the positions of the wall tiles shown after a hand.
#include "table/wall.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/resources.h"
#include "support/test_client.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

struct HandStartCase {
    int dealer, p0, p1, p2, p3, front, back;
};

void PrintTo(const HandStartCase& k, std::ostream* os) {
    *os << "dealer " << k.dealer << " dice " << k.p0 << k.p1 << k.p2 << k.p3;
}

class HandStartPointers : public ::testing::TestWithParam<HandStartCase> {};

TEST_P(HandStartPointers, FrontAndBack) {
    const HandStartCase& k = GetParam();
    TestClient t;
    yx::Client& c = t.c();
    platform::CheckedArray<int, 4> dice;
    dice[0] = k.p0, dice[1] = k.p1, dice[2] = k.p2, dice[3] = k.p3;
    c.table.IndicatorPos = 50;  // left from the hand before
    yx::SetHandStartPointers(c, k.dealer, dice, 2, 5);
    EXPECT_EQ(c.table.FrontDrawPos, k.front);
    EXPECT_EQ(c.table.BackDrawPos, k.back);
    EXPECT_EQ(c.table.WildDice[0], 2);
    EXPECT_EQ(c.table.WildDice[1], 5);
    EXPECT_EQ(c.table.IndicatorPos, -1) << "every hand starts without an indicator";
}

INSTANTIATE_TEST_SUITE_P(Cases, HandStartPointers,
                         ::testing::Values(HandStartCase{0, 1, 1, 3, 4, 116, 114},  // side 3, stack 7
                                           HandStartCase{2, 6, 6, 6, 6, 126, 124},  // (2 + 13 - 12) mod 4 = 3
                                           HandStartCase{1, 2, 3, 1, 1, 38, 36},
                                           HandStartCase{3, 1, 2, 5, 6, 56, 54},
                                           HandStartCase{3, 1, 3, 1, 1, 4, 2},  // side 0: back wraps to 2
                                           HandStartCase{0, 6, 6, 6, 6, 58, 56}));

TEST(WallArithmetic, BackPointerSteps) {
    // Upper tile to the lower one below it, lower tile to the upper one of the stack before.
    std::vector<int> walk{114};
    for (int i = 0; i < 4; ++i) walk.push_back(yx::NextBackPos(walk.back()));
    EXPECT_EQ(walk, (std::vector<int>{114, 115, 112, 113, 110}));
    EXPECT_EQ(yx::NextBackPos(1), 134);
    EXPECT_EQ(yx::NextBackPos(0), 1);
    EXPECT_EQ(yx::NextBackPos(135), 132);
}

TEST(WallArithmetic, IndicatorPositions) {
    EXPECT_EQ(yx::IndicatorPosFor(114, 2, 3), 106);
    EXPECT_EQ(yx::IndicatorPosFor(114, 1, 0), 114);  // total 1: the back pointer's own tile
    EXPECT_EQ(yx::IndicatorPosFor(2, 6, 6), 116);    // before position 0 the wall goes on at 135
    EXPECT_EQ(yx::IndicatorPosFor(0, 0, 0), 2);
}

TEST(WallArithmetic, DiceAboveSixAreOutsideTheGame) {
    EXPECT_THROW(yx::HandStartFrontPos(0, 7, 1, 1, 1), platform::RuntimeError);
    EXPECT_THROW(yx::HandStartFrontPos(0, 1, 1, 1, 255), platform::RuntimeError);
    EXPECT_THROW(yx::IndicatorPosFor(114, 2, 9), platform::RuntimeError);
    // Every valid throw keeps both pointers on the wall.
    for (int d = 0; d < 4; ++d)
        for (int a = 0; a <= 6; ++a)
            for (int b = 0; b <= 6; ++b) {
                const int front = yx::HandStartFrontPos(d, a, b, b, a);
                ASSERT_GE(front, 0);
                ASSERT_LT(front, 136);
                const int ind = yx::IndicatorPosFor((front + 134) % 136, a, b);
                ASSERT_GE(ind, 0);
                ASSERT_LT(ind, 136);
            }
}

// A built table with the walls laid out, so that the indicator can be moved and shown.
class Wall : public ::testing::Test {
  protected:
    Wall() {
        testing_support::StartTableWindow(c);
        yx::ClearTableForNewHand(c);
        yx::ResetTableView(c);
        for (int i = 0; i < 180; ++i)
            faces.push_back(platform::Picture::fromResource(platform::gifResourcePath(201 + i))
                                .image()
                                .convertToFormat(QImage::Format_ARGB32));
    }
    // The wild tile announced with the indicator at pos.
    void Known(int pos, int tile = 0x23) {
        c.table.WildKnown = true;
        c.table.IndicatorPos = pos;
        c.table.IndicatorTile = tile;
    }
    std::vector<int> Fronts(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            yx::AdvanceWallFront(c);
            out.push_back(c.table.FrontDrawPos);
        }
        return out;
    }
    // The face an image shows, -1 for none.
    int Face(int image) const {
        const QImage shown =
            c.form().MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
        if (shown.isNull()) return -1;
        for (int f = 0; f < 180; ++f)
            if (faces[static_cast<std::size_t>(f)] == shown) return f;
        return -2;
    }
    platform::Image& tile(int i) { return c.form().MJ_Image[i]; }

    TestClient t;
    yx::Client& c = t.c();
    std::vector<QImage> faces;
};

TEST_F(Wall, FrontWalksEveryPositionUntilTheWildTileIsKnown) {
    c.table.FrontDrawPos = 53;
    c.table.IndicatorPos = 56;  // a stale position counts for nothing
    EXPECT_EQ(Fronts(4), (std::vector<int>{54, 55, 56, 57}));
    c.table.FrontDrawPos = 135;
    EXPECT_EQ(Fronts(1), (std::vector<int>{0}));
}

TEST_F(Wall, FrontTakesUpperTilesThenJumpsUnderTheIndicatorAndWalksBack) {
    Known(106);
    c.table.FrontDrawPos = 53;
    EXPECT_EQ(Fronts(3), (std::vector<int>{54, 56, 58}));
    c.table.FrontDrawPos = 104;
    EXPECT_EQ(Fronts(4), (std::vector<int>{107, 105, 103, 101}));
    EXPECT_TRUE(c.table.PastIndicator);
    // Lifted onto the next stack, face up in its wall's view.
    EXPECT_DOUBLE_EQ(tile(106).left(), tile(108).left());
    EXPECT_DOUBLE_EQ(tile(106).top(), tile(108).top() - 20);
    EXPECT_EQ(tile(106).width(), 48);
    EXPECT_EQ(tile(106).height(), 35);
    EXPECT_EQ(Face(106), 36 * 3 + 9 * 1 + 3 - 1);
    EXPECT_EQ(tile(106).zIndex(), static_cast<int>(c.form().Pic1->displayList().size()) - 1);
}

TEST_F(Wall, FrontJumpAcrossTheEndOfTheWall) {
    Known(0);
    c.table.FrontDrawPos = 134;
    EXPECT_EQ(Fronts(2), (std::vector<int>{1, 135}));
}

TEST_F(Wall, ReplacementDrawLaysTheIndicatorThenComesFromTheFront) {
    Known(106);
    c.table.BackDrawPos = 108;
    c.table.FrontDrawPos = 20;
    EXPECT_EQ(yx::TakeReplacementDraw(c), 108);
    EXPECT_EQ(c.table.BackDrawPos, 109);
    // The upper tile after the indicator is gone: it lies on the lower one.
    EXPECT_DOUBLE_EQ(tile(106).left(), tile(109).left());
    EXPECT_DOUBLE_EQ(tile(106).top(), tile(109).top() - 20);
    EXPECT_EQ(Face(106), 36 * 3 + 9 * 1 + 3 - 1);

    EXPECT_EQ(yx::TakeReplacementDraw(c), 20);
    EXPECT_TRUE(c.table.BackReachedIndicator);
    EXPECT_EQ(c.table.BackDrawPos, 109);
    EXPECT_EQ(c.table.FrontDrawPos, 22);
    EXPECT_EQ(yx::TakeReplacementDraw(c), 22);
    EXPECT_EQ(c.table.BackDrawPos, 109);

    // From now on the indicator stays where it lies.
    const QRectF before = tile(106).rect();
    c.table.FrontDrawPos = 104;
    yx::AdvanceWallFront(c);
    EXPECT_EQ(c.table.FrontDrawPos, 107);
    EXPECT_EQ(tile(106).rect(), before);
}

TEST_F(Wall, ReplacementDrawsBeforeTheWildTileIgnoreAStaleIndicator) {
    c.table.IndicatorPos = 106;  // as the last hand left it
    c.table.BackDrawPos = 108;
    const QRectF indicator = tile(106).rect();
    EXPECT_EQ(yx::TakeReplacementDraw(c), 108);
    EXPECT_EQ(yx::TakeReplacementDraw(c), 109);
    EXPECT_EQ(c.table.BackDrawPos, 106);
    EXPECT_FALSE(c.table.BackReachedIndicator);
    EXPECT_EQ(tile(106).rect(), indicator);
    EXPECT_EQ(Face(106), -1);
}

TEST_F(Wall, IndicatorAtTheEndOfTheWallLiesOnStackZero) {
    Known(134, 0x15);
    c.table.BackDrawPos = 120;
    yx::LiftWildIndicator(c);
    EXPECT_DOUBLE_EQ(tile(134).left(), tile(0).left());
    EXPECT_DOUBLE_EQ(tile(134).top(), tile(0).top() - 22);
    EXPECT_EQ(tile(134).width(), 36);
    EXPECT_EQ(tile(134).height(), 50);
    EXPECT_EQ(Face(134), 4);  // red dragon seen from the bottom side

    c.table.BackDrawPos = 1;  // the upper tile of stack 0 has been taken
    yx::LiftWildIndicator(c);
    EXPECT_DOUBLE_EQ(tile(134).top(), tile(1).top() - 22);
}

TEST_F(Wall, PlacingTheIndicatorOnTheBackPointerMovesItOn) {
    c.table.BackDrawPos = 114;
    c.table.WildDice[0] = 1;
    c.table.WildDice[1] = 0;
    yx::PlaceWildIndicator(c);
    EXPECT_EQ(c.table.IndicatorPos, 114);
    EXPECT_EQ(c.table.BackDrawPos, 115);

    c.table.BackDrawPos = 114;
    c.table.WildDice[0] = 2;
    c.table.WildDice[1] = 3;
    yx::PlaceWildIndicator(c);
    EXPECT_EQ(c.table.IndicatorPos, 106);
    EXPECT_EQ(c.table.BackDrawPos, 114);
}

TEST_F(Wall, ShowWildIndicatorFaceUpWhereItLies) {
    Known(40, 0x87);  // 7 dots on the left wall
    yx::ShowWildIndicator(c);
    EXPECT_EQ(Face(40), 36 + 27 + 6);
    EXPECT_TRUE(tile(40).visible());

    c.table.IndicatorPos = -1;  // none placed this hand: nothing to show
    c.table.IndicatorTile = 0;
    EXPECT_NO_THROW(yx::ShowWildIndicator(c));
    Known(40, 0x18);  // no tile
    EXPECT_THROW(yx::ShowWildIndicator(c), platform::RuntimeError);
}

TEST_F(Wall, PeekPositions) {
    c.table.BackDrawPos = 114;
    c.table.FrontDrawPos = 116;
    platform::CheckedArray<int, 5> want;
    want[0] = 114, want[1] = 115, want[2] = 116, want[3] = 117, want[4] = 118;
    EXPECT_EQ(yx::WallPeekPositions(c), want);
    c.table.BackDrawPos = 1;
    c.table.FrontDrawPos = 135;
    want[0] = 1, want[1] = 134, want[2] = 135, want[3] = 0, want[4] = 1;
    EXPECT_EQ(yx::WallPeekPositions(c), want);
}

TEST(WallSmallScreen, LiftedIndicatorIsScaled) {
    TestClient t({800, 600});
    yx::Client& c = t.c();
    testing_support::StartTableWindow(c);
    yx::ClearTableForNewHand(c);
    yx::ResetTableView(c);
    c.table.WildKnown = true;
    c.table.IndicatorPos = 44;  // the next stack lies on the left wall
    c.table.IndicatorTile = 0x41;
    c.table.BackDrawPos = 120;
    yx::LiftWildIndicator(c);
    platform::Image& ind = c.form().MJ_Image[44];
    EXPECT_EQ(ind.width(), 38);                                     // 48 x 0.78125 = 37.5, to even
    EXPECT_EQ(ind.height(), 27);                                    // 35 x 0.78125 = 27.34
    EXPECT_DOUBLE_EQ(ind.top(), c.form().MJ_Image[46].top() - 16);  // 15.6 rounded
}

}  // namespace
