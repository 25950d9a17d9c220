// Deals and draws in the player's view: which wall images the tiles take, where they stand, the
// face-down pause of a complete deal, the draw gap, the replacement draw, and the deals that do not fit.
#include "table/deal_and_draw.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/hand_table.h"
#include "support/table_invariants.h"
#include "table/discards.h"
#include "window/main_form.h"

using testing_support::CheckTableInvariants;
using testing_support::Describe;
using testing_support::FaceOf;
using testing_support::HandTable;

namespace {

const std::vector<int> kOwn13 = {0x81, 0x45, 0x13, 0x22, 0x89, 0x41, 0x15,
                                 0x27, 0x84, 0x12, 0x47, 0x29, 0x81};
const std::vector<int> kOwn14 = {0x81, 0x45, 0x13, 0x22, 0x89, 0x41, 0x15,
                                 0x27, 0x84, 0x12, 0x47, 0x29, 0x81, 0x23};

class FullDeal : public ::testing::TestWithParam<std::tuple<int, QSize>> {};

// The whole deal for each dealer seat at both scales: every image in one place, the local hand sorted
// face up, the others' hands standing backs, the dealer one tile ahead.
TEST_P(FullDeal, EveryTileLandsOnce) {
    const auto [dealer, screen] = GetParam();
    HandTable h(screen);
    h.startHand(dealer);
    h.dealAll(dealer, dealer == 0 ? kOwn14 : kOwn13);
    EXPECT_EQ(Describe(CheckTableInvariants(h.c)), "");
    for (int r = 0; r < 4; ++r) EXPECT_EQ(h.c.table.Seats[r].ConcealedCount, r == dealer ? 14 : 13) << r;
    std::vector<int> want = dealer == 0 ? kOwn14 : kOwn13;
    std::sort(want.begin(), want.end(),
              [](int a, int b) { return (a >> 4) != (b >> 4) ? (a >> 4) > (b >> 4) : a < b; });
    EXPECT_EQ(h.ownCodes(), want);
    EXPECT_EQ(h.c.flags.TileW[0], screen.width() > 1024 ? 48 : 38);
    EXPECT_EQ(h.c.flags.TileH[3], screen.width() > 1024 ? 66 : 52);
}

INSTANTIATE_TEST_SUITE_P(EachDealer, FullDeal,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3),
                                            ::testing::Values(QSize(1280, 1024), QSize(800, 600))));

TEST(Deal, LocalDealTakesFourFrontImagesIntoSlotsFourToSeven) {
    HandTable h;
    h.startHand(1);
    const int front = h.c.table.FrontDrawPos;
    h.deal(0, {0x81, 0x12, 0x45, 0x27});
    const yx::SeatRecord& s = h.c.table.Seats[0];
    const int codes[4] = {0x81, 0x12, 0x45, 0x27};
    for (int k = 0; k < 4; ++k) {
        const yx::TileSlot& slot = s.Slot[4 + k];
        EXPECT_EQ(slot.Tile, codes[k]);
        EXPECT_EQ(slot.Kind, yx::SlotConcealed);
        EXPECT_EQ(slot.ImageNo, (front + k) % 136);
        EXPECT_EQ(h.im(slot.ImageNo).left(), 19 + 48 * (4 + k)) << "no gap";
        EXPECT_EQ(h.im(slot.ImageNo).top(), 564);
        EXPECT_TRUE(h.shows(slot.ImageNo, 144 + FaceOf(0, codes[k])));
    }
    EXPECT_EQ(h.c.table.FrontDrawPos, (front + 4) % 136);
    EXPECT_TRUE(h.c.table.DrawFromFront);
}

// A deal of four needs four free slots: into slots 14-17 it fits, one tile more and it changes nothing
// at all, not even the filing of the last discard.
TEST(Deal, FourTilesOnlyWhenAllFit) {
    for (const int before : {10, 11}) {
        SCOPED_TRACE(before);
        HandTable h;
        h.startHand(1);
        yx::SeatRecord& s = h.c.table.Seats[2];
        for (int k = 0; k < before; ++k) s.Slot[4 + k] = {yx::SlotConcealed, 0, 100 + k};
        s.ConcealedCount = before;
        h.c.flags.LastDiscard = 0x23;
        h.c.flags.LastDiscardImage = 90;
        h.c.flags.LastDiscarder = 1;
        h.c.table.DrawFromFront = false;
        const double discardLeft = h.im(90).left();
        const int front = h.c.table.FrontDrawPos;
        h.deal(2, {0, 0, 0, 0});
        if (before == 10) {
            EXPECT_EQ(s.ConcealedCount, 14);
            for (int k = 0; k < 4; ++k) EXPECT_EQ(s.Slot[14 + k].ImageNo, (front + k) % 136);
            EXPECT_NE(h.im(90).left(), discardLeft) << "the last discard was filed";
        } else {
            EXPECT_EQ(s.ConcealedCount, 11);
            EXPECT_EQ(s.Slot[15].ImageNo, -1);
            EXPECT_EQ(h.c.table.FrontDrawPos, front);
            EXPECT_EQ(h.im(90).left(), discardLeft) << "nothing filed";
            EXPECT_FALSE(h.c.table.DrawFromFront) << "unchanged";
        }
    }
}

TEST(Draw, RunEndingAtTheLastSlotTakesNoTile) {
    HandTable h;
    h.startHand(1);
    yx::SeatRecord& s = h.c.table.Seats[0];
    for (int k = 0; k < 14; ++k) s.Slot[4 + k] = {yx::SlotConcealed, 0x11, 100 + k};
    s.ConcealedCount = 14;
    h.c.flags.LastDiscardImage = 90;
    h.c.flags.LastDiscarder = 2;
    h.c.table.DrawFromFront = false;
    const double before = h.t.clock.seconds();
    h.draw(0, 0x12);
    EXPECT_EQ(s.ConcealedCount, 14);
    EXPECT_FALSE(h.c.table.DrawFromFront);
    EXPECT_EQ(h.t.clock.seconds(), before) << "no pause, no filing";
}

// The non-dealer's thirteenth tile before the wild tile: the hand lies face down for a second, then
// sorted face up. The dealer's hand turns at its fourteenth.
TEST(Draw, CompleteDealShowsTheHandFaceDownForASecond) {
    for (const bool dealer : {false, true}) {
        SCOPED_TRACE(dealer);
        HandTable h;
        h.startHand(dealer ? 0 : 1);
        const std::vector<int>& own = dealer ? kOwn14 : kOwn13;
        for (int round = 0; round < 3; ++round)
            h.deal(0, {own[4 * round], own[4 * round + 1], own[4 * round + 2], own[4 * round + 3]});
        int faceDownSleeps = 0;
        h.t.clock.beforeBlockingSleep = [&] {
            const yx::SeatRecord& s = h.c.table.Seats[0];
            bool allBacks = true;
            for (int i = 4; i < 4 + s.ConcealedCount; ++i)
                allBacks = allBacks && h.face(s.Slot[i].ImageNo) == 7;
            if (allBacks) ++faceDownSleeps;
        };
        const double before = h.t.clock.sleptSeconds();
        h.draw(0, own[12]);
        EXPECT_EQ(faceDownSleeps, dealer ? 0 : 1);
        if (dealer) {
            h.draw(0, own[13]);
            EXPECT_EQ(faceDownSleeps, 1);
        }
        EXPECT_DOUBLE_EQ(h.t.clock.sleptSeconds() - before, 1.0);
        const yx::SeatRecord& s = h.c.table.Seats[0];
        for (int i = 4; i < 4 + s.ConcealedCount; ++i)
            EXPECT_TRUE(h.shows(s.Slot[i].ImageNo, 144 + FaceOf(0, s.Slot[i].Tile))) << i;
        EXPECT_LE(s.Slot[4].Tile >> 4, 8);
        EXPECT_EQ(s.Slot[4].Tile, 0x81) << "sorted: dots first";
    }
}

// After the wild tile: a draw from the front re-lays the run edge to edge and puts the new tile half a
// tile to the right; a replacement draw after a kong sorts the run first and lays the new tile last.
TEST(Draw, DrawGapAndReplacementDraw) {
    HandTable h;
    h.startHand(1);
    h.dealAll(1, kOwn13);
    h.wildTile(0x29, 0x28);
    h.draw(0, 0x44);
    const yx::SeatRecord& s = h.c.table.Seats[0];
    const int drawn = s.Slot[17].ImageNo;
    EXPECT_EQ(h.im(drawn).left(), 19 + 48 * 17 + 24);
    EXPECT_EQ(s.Slot[17].Tile, 0x44);

    // Discard-like: the last tile leaves, the run of 13 waits; the next draw removes the old gap.
    h.c.table.Seats[0].ConcealedCount = 13;
    h.im(drawn).move(480, 350, 36, 50);
    h.c.flags.LastDiscardImage = -1;
    h.c.table.Seats[0].Slot[12].Tile = 0x44;
    h.im(s.Slot[16].ImageNo).setLeft(19 + 48 * 16 + 24);
    h.c.table.DrawFromFront = false;  // a kong was announced
    const int back = h.c.table.BackDrawPos;
    h.draw(0, 0x11);
    EXPECT_EQ(h.im(s.Slot[16].ImageNo).left(), 19 + 48 * 16) << "re-laid without gap";
    EXPECT_EQ(s.Slot[17].ImageNo, back) << "from the back of the wall";
    EXPECT_EQ(s.Slot[17].Tile, 0x11) << "the new tile is not sorted in";
    EXPECT_EQ(h.im(back).left(), 19 + 48 * 17 + 24);
    EXPECT_EQ(s.Slot[4].Tile, 0x29) << "the run was sorted with the wild tile first";
    EXPECT_TRUE(h.c.table.DrawFromFront);
}

TEST(Draw, OtherSeatGetsTheGapOnlyAtFourteenBeforeTheWildTile) {
    HandTable h;
    h.startHand(2);
    for (int round = 0; round < 3; ++round) h.deal(2, {0, 0, 0, 0});
    h.draw(2);
    const yx::SeatRecord& s = h.c.table.Seats[2];
    EXPECT_EQ(h.im(s.Slot[16].ImageNo).left(), 842 - 36 * 16) << "the thirteenth: no gap";
    h.draw(2);
    EXPECT_EQ(h.im(s.Slot[17].ImageNo).left(), 842 - 36 * 17 - 10) << "the fourteenth: the gap";
    EXPECT_TRUE(h.shows(s.Slot[17].ImageNo, 79));
}

TEST(Draw, LeftSeatsDrawBringsTheOwnWildPileForward) {
    HandTable h;
    h.startHand(1);
    h.c.table.Seats[0].WildPileCount = 2;
    h.c.table.SideTileImage[0][4] = 120;
    h.c.table.SideTileImage[0][5] = 121;
    h.deal(1, {0, 0, 0, 0});
    const auto& list = h.c.form().Pic1->displayList();
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[list.size() - 1], &h.im(121));
    EXPECT_EQ(list[list.size() - 2], &h.im(120));
}

}  // namespace

namespace {

// The wall drawn to its end, with a kong's replacement draw now and then. With wild dice total w, the
// front walk after the deal reaches 84 - 2w tiles (upper tiles up to the indicator, then the lower tiles
// back) and the back walk 2w - 3 (down to the stack after the indicator, whose lower tile stays); a
// replacement draw takes the front once the back is used up. Every draw takes an image that nothing
// holds yet, and in the end only that one lower tile is left.
TEST(Draw, TheWholeWallIsDrawnImageByImage) {
    for (const int kongEvery : {3, 9, 1000})
        for (const int w : {2, 3, 5, 8, 12}) {
            SCOPED_TRACE("wild dice " + std::to_string(w) + ", a kong every " + std::to_string(kongEvery));
            HandTable h;
            h.startHand(2, 3, 5, 4, 2, w / 2, w - w / 2);
            h.dealAll(2, kOwn13);
            h.wildTile(0x29, 0x28);
            std::set<int> taken;
            for (int r = 0; r < 4; ++r) {
                const yx::SeatRecord& s = h.c.table.Seats[r];
                for (int i = 4; i < 4 + s.ConcealedCount; ++i) taken.insert(s.Slot[i].ImageNo);
            }
            taken.insert(h.c.table.IndicatorPos);
            ASSERT_EQ(taken.size(), 54u);
            // The dealer discards first; then each seat in turn draws and discards at once.
            auto discardLast = [&](int seat) {
                yx::SeatRecord& s = h.c.table.Seats[seat];
                s.ConcealedCount -= 1;
                h.im(s.Slot[s.FirstConcealed + s.ConcealedCount].ImageNo).setVisible(false);
            };
            discardLast(2);
            int front = 84 - 2 * w, back = 2 * w - 3;
            int r = 1;
            for (int n = 1;; ++n) {
                const bool kong = n % kongEvery == 0;
                if (kong && back > 0) {
                    --back;
                } else if (front > 0) {
                    --front;
                } else {
                    break;
                }
                if (kong) h.c.table.DrawFromFront = false;
                h.draw(r, r == 0 ? 0x11 : 0);
                const yx::SeatRecord& s = h.c.table.Seats[r];
                const int image = s.Slot[s.FirstConcealed + s.ConcealedCount - 1].ImageNo;
                ASSERT_TRUE(taken.insert(image).second)
                    << "draw " << n << " took image " << image << " again";
                discardLast(r);
                r = (r + 3) % 4;
            }
            EXPECT_EQ(taken.size() + back, 135u) << "all but the tile under the lifted indicator";
        }
}

}  // namespace
