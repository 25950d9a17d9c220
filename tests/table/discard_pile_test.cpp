// The discard-pile rule: where each seat's pile tiles lie at both scales, the rows of eight, the saved
// position, and the right-hand pile's overlap order.
#include "table/discard_pile.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <algorithm>
#include <set>
#include <vector>

#include "support/hand_table.h"
#include "window/main_form.h"

using testing_support::HandTable;

namespace {

// One seat at one window size. The points are the places of tiles 0, 1, 7, 8 and 16 of a pile: the
// first two give the step along a row, the eighth and ninth show where the row breaks, and the
// seventeenth shows that the step between rows repeats.
struct PileCase {
    QSize screen;
    int seat;
    QPoint first, second, eighth, ninth, seventeenth;
    QSize size;
};
// GoogleTest finds this overload through the argument's namespace and uses it to name the
// parameter of a failing case.
void PrintTo(const PileCase& p, std::ostream* os) { *os << "seat " << p.seat << " on " << p.screen.width(); }

class PilePlaces : public ::testing::TestWithParam<PileCase> {};

TEST_P(PilePlaces, RowsOfEightFromTheAnchor) {
    const PileCase& want = GetParam();
    HandTable h(want.screen);
    h.startHand(0);
    const int r = want.seat;
    std::vector<QPoint> at;
    // Seventeen tiles are the fewest that open a third row: 0-7 and 8-15 fill two rows and 16
    // starts the next.
    for (int k = 0; k < 17; ++k) {
        const int image = 40 + k;
        yx::FileIntoPile(h.c, r, image);
        at.emplace_back(static_cast<int>(h.im(image).left()), static_cast<int>(h.im(image).top()));
        EXPECT_EQ(QPoint(h.c.table.PrevPileX, h.c.table.PrevPileY), at.back())
            << "the place just used is saved";
        EXPECT_EQ(h.im(image).width(), want.size.width());
        EXPECT_EQ(h.im(image).height(), want.size.height());
    }
    EXPECT_EQ(at[0], want.first);
    EXPECT_EQ(at[1], want.second);
    EXPECT_EQ(at[7], want.eighth);
    EXPECT_EQ(at[8], want.ninth);
    EXPECT_EQ(at[16], want.seventeenth);
}

// Seat 1 at 1280 steps by (-5, +18), so its eighth tile lies at 287 - 7*5 = 252 and 238 + 7*18 =
// 364; the ninth returns to the first tile's top, 43 to the right.
INSTANTIATE_TEST_SUITE_P(
    BothScales, PilePlaces,
    ::testing::Values(
        PileCase{{1280, 1024}, 0, {358, 438}, {394, 438}, {610, 438}, {358, 406}, {358, 374}, {36, 50}},
        PileCase{{1280, 1024}, 1, {287, 238}, {282, 256}, {252, 364}, {330, 238}, {373, 238}, {48, 35}},
        PileCase{{1280, 1024}, 2, {635, 238}, {605, 238}, {425, 238}, {635, 260}, {635, 282}, {30, 36}},
        PileCase{{1280, 1024}, 3, {758, 438}, {753, 420}, {723, 312}, {715, 438}, {672, 438}, {48, 35}},
        PileCase{{800, 600}, 0, {280, 342}, {308, 342}, {476, 342}, {280, 317}, {280, 292}, {28, 39}},
        PileCase{{800, 600}, 1, {224, 186}, {219, 200}, {189, 284}, {258, 186}, {292, 186}, {38, 27}},
        PileCase{{800, 600}, 2, {496, 186}, {473, 186}, {335, 186}, {496, 203}, {496, 220}, {23, 28}},
        PileCase{{800, 600}, 3, {592, 342}, {587, 328}, {557, 244}, {558, 342}, {524, 342}, {38, 27}}));

// (The right-hand seat's tile goes behind too, but its overlap repair then brings its pile forward.)
TEST(PileOrder, SeatsOneAndTwoInFrontSeatZeroBehind) {
    HandTable h;
    h.startHand(0);
    for (int r = 0; r < 3; ++r) {
        const int image = 10 + r;
        yx::FileIntoPile(h.c, r, image);
        // The list runs from back to front: its last entry is the image on top, its first the one
        // beneath all others.
        const auto& list = h.c.form().Pic1->displayList();
        const bool front = list.back() == &h.im(image);
        const bool back = list.front() == &h.im(image);
        EXPECT_EQ(front, r == 1 || r == 2) << r;
        EXPECT_EQ(back, r == 0) << r;
    }
}

// After each tile the right-hand pile lies, front to back, as its newest row (entries 16 on, then 8-15
// when there are three rows), then the rows before it; what the repair brings forward lies in front of
// everything on the board. After the 20th tile: 16-19, 8-15, 0-7. A 25th and later tile is placed and
// counted but not listed.
TEST(PileOrder, RightHandPileOverlapRepair) {
    HandTable h;
    h.startHand(0);
    const auto& list = h.c.form().Pic1->displayList();
    // The board's other controls, in their order.
    std::set<const platform::Control*> pile;
    for (int k = 0; k < 20; ++k) pile.insert(&h.im(60 + k));
    auto others = [&] {
        std::vector<const platform::Control*> out;
        for (const platform::Control* k : list)
            if (!pile.count(k)) out.push_back(k);
        return out;
    };
    for (int n = 1; n <= 20; ++n) {
        const auto othersBefore = others();
        yx::FileIntoPile(h.c, 3, 60 + n - 1);
        EXPECT_EQ(others(), othersBefore) << "after tile " << n << ": no other control is restacked";
        EXPECT_EQ(h.c.table.RightPileCount, n);
        std::vector<int> want;
        auto row = [&](int from, int to) {
            for (int k = from; k < std::min(to, n); ++k) want.push_back(k);
        };
        if (n > 16) row(16, 24);
        if (n > 8) row(8, 16);
        const int repaired = n <= 8 ? n : static_cast<int>(want.size());
        row(0, 8);
        std::vector<int> frontToBack;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            for (int k = 0; k < n; ++k)
                if (*it == &h.im(60 + k)) frontToBack.push_back(k);
        EXPECT_EQ(frontToBack, want) << "after tile " << n;
        for (int k = 0; k < repaired; ++k)
            EXPECT_EQ(list[list.size() - 1 - static_cast<std::size_t>(k)], &h.im(60 + want[static_cast<std::size_t>(k)]))
                << "after tile " << n << ": the board's control " << k << " from the front";
    }

    for (int k = 20; k < 26; ++k) yx::FileIntoPile(h.c, 3, 60 + k);
    EXPECT_EQ(h.c.table.RightPileCount, 26);
    EXPECT_EQ(h.c.table.RightPileImage[23], 83);
    EXPECT_EQ(h.im(85).top(), h.c.table.PrevPileY) << "the 26th tile is still placed";
}

}  // namespace
