// The watched table's claims and melds: where each place lays its chows, pongs and kongs, its side
// piles, the stacking of the side places, and the discard piles a claim takes its tile from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/resources.h"
#include "results/result_window.h"
#include "spectator_table.h"

namespace {

using testing_support::FaceOf;
using testing_support::kWatchedHand;
using testing_support::SpectatorTable;

constexpr int kChow = 4, kPong = 8, kExposedKong = 16, kConcealedKong = 32, kSingleKong = 64, kWin = 128;

class SpectatorMelds : public testing::TestWithParam<QSize> {
protected:
    SpectatorTable s{GetParam()};
    // The watched player deals and discards first: every hand holds 3n + 1 tiles.
    void SetUp() override {
        s.playedHand(kWatchedHand);
        s.sdiscard(0, 0x88);
    }
    double W(int r) const { return yx::RoundHalfEven((r == 2 ? 34 : 45) * s.sx()); }
    double H(int r) const {
        static constexpr int kH[4] = {56, 35, 40, 35};
        return yx::RoundHalfEven(kH[r] * s.sy());
    }
    // Where the meld tables put slot m of place r.
    QPointF meld(int r, int m) const {
        const double x = s.X(r), y = s.Y(r), sx = s.sx(), sy = s.sy();
        switch (r) {
            case 0:
                return {x + m * (W(0) - 2 * sx), y};
            case 1:
                return {x - 5 * sx * m, y + m * (H(1) - 17 * sy)};
            case 2:
                return {x - m * W(2), y};
            default:
                return {x - 5 * sx * m - 10 * sx, y - m * (H(3) - 17 * sy)};
        }
    }
    void expectAt(int image, QPointF p, int face, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(s.im(image).left(), p.x(), 1e-9);
        EXPECT_NEAR(s.im(image).top(), p.y(), 1e-9);
        if (face >= 0) {
            EXPECT_TRUE(s.shows(image, face)) << "image " << image << " shows " << s.face(image);
        }
    }
    // The discard of the seat before r (so that r claims it), the tile t2.
    void discardFor(int r, int t2) { s.sdiscard((r + 1) % 4, t2); }
};

TEST_P(SpectatorMelds, EachPlaceLaysItsChowAndPongInItsMeldSlots) {
    std::vector<int> watched;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(testing::Message() << "place " << r);
        const int me = s.seat(r).MeldEnd, fc = s.seat(r).FirstConcealed, cc = s.seat(r).ConcealedCount;
        const int moved = s.seat(r).Slot[fc + 2].ImageNo;
        // The watched player pongs the 5 of bamboo, which his hand holds behind three 1s of dots.
        discardFor(r, r == 0 ? 0x25 : 0x24);
        const int claimed = s.c.flags.LastDiscardImage;
        if (r != 0) watched = s.ownCodes();
        r == 0 ? s.sop(0, kPong, 0x25, 0x25, 0x25) : s.sop(r, kChow, 0x22, 0x23, 0x24);
        const int t0 = r == 0 ? 0x25 : 0x22, t1 = r == 0 ? 0x25 : 0x23, t2 = r == 0 ? 0x25 : 0x24;
        expectAt(s.seat(r).Slot[me - 2].ImageNo, meld(r, me - 2), FaceOf(r, t0), "t0");
        expectAt(s.seat(r).Slot[me - 1].ImageNo, meld(r, me - 1), FaceOf(r, t1), "t1");
        EXPECT_EQ(s.seat(r).Slot[me].ImageNo, claimed);
        expectAt(claimed, meld(r, me), FaceOf(r, t2), "the claimed tile");
        EXPECT_DOUBLE_EQ(s.im(claimed).width(), W(r));
        EXPECT_DOUBLE_EQ(s.im(claimed).height(), H(r));
        EXPECT_EQ(s.seat(r).FirstConcealed, fc + 3);
        EXPECT_EQ(s.seat(r).ConcealedCount, cc - 2);
        EXPECT_EQ(s.seat(r).MeldEnd, me + 3);
        // The tile moved to the end of the run stands at that slot's hand place: no gap.
        const int last = s.seat(r).FirstConcealed + s.seat(r).ConcealedCount - 1;
        EXPECT_EQ(s.seat(r).Slot[last].ImageNo, moved);
        const QPointF hand = yx::HandSlotPositionAt(s.c, r, last, yx::HandTileWidth(s.c, r));
        expectAt(moved, hand, 36 * r + 7, "the moved tile");
        if (r != 0) {
            EXPECT_EQ(s.ownCodes(), watched) << "another place's claim leaves the watched codes alone";
            continue;
        }
        // The watched pong's slots carry the pong and its tiles; the run gave up two 5s of bamboo and
        // keeps its 1s of dots.
        EXPECT_EQ(s.seat(0).Slot[1].Kind, yx::SlotPong);
        EXPECT_EQ(s.seat(0).Slot[3].Tile, 0x25);
        watched = s.ownCodes();
        EXPECT_EQ(std::count(watched.begin(), watched.end(), 0x25), 1);
        EXPECT_EQ(std::count(watched.begin(), watched.end(), 0x81), 3);
    }
}

TEST_P(SpectatorMelds, APongOfTheLeftPlaceFromMeldEndFourTakesSlotsTwoToFour) {
    discardFor(1, 0x47);
    s.sop(1, kPong, 0x47, 0x47, 0x47);
    for (int m = 2; m <= 4; ++m) {
        EXPECT_NEAR(s.slotImage(1, m).top(), s.Y(1) + m * (H(1) - 17 * s.sy()), 1e-9);
        EXPECT_NEAR(s.slotImage(1, m).left(), s.X(1) - 5 * m * s.sx(), 1e-9);
        EXPECT_EQ(s.seat(1).Slot[m].Kind, yx::SlotPong);
    }
}

TEST_P(SpectatorMelds, KongsShowTheirTilesAndTheFourthTileOverTheMiddleOne) {
    // The watched player draws his fourth 5 of bamboo and keeps it inside his hand.
    s.sdraw(0, 0x25);
    s.sdiscard(0, 0x11);
    // A kong on a discard of every place, then a concealed kong of every place.
    for (bool concealed : {false, true})
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << (concealed ? "concealed" : "exposed") << " kong of place " << r);
            const int me = s.seat(r).MeldEnd, cc = s.seat(r).ConcealedCount;
            const int tile = concealed ? (r == 0 ? 0x25 : 0x17) : (r == 0 ? 0x81 : 0x46);
            int fourth = -1;
            if (concealed) {
                fourth = s.seat(r).Slot[s.seat(r).FirstConcealed + cc - 1].ImageNo;
                s.sop(r, kConcealedKong, tile, tile, tile);
            } else {
                discardFor(r, tile);
                fourth = s.c.flags.LastDiscardImage;
                s.sop(r, kExposedKong, r == 0 ? 0 : tile, r == 0 ? 0 : tile, tile);
            }
            EXPECT_FALSE(s.c.table.DrawFromFront);
            EXPECT_EQ(s.seat(r).ConcealedCount, cc - (concealed ? 4 : 3));
            const int back = 36 * r + 8;
            for (int j = 2; j >= 0; --j) {
                expectAt(s.seat(r).Slot[me - j].ImageNo, meld(r, me - j), concealed ? back : FaceOf(r, tile),
                         "a kong tile");
                EXPECT_EQ(s.slotImage(r, me - j).width(), W(r));
                EXPECT_EQ(s.slotImage(r, me - j).height(), H(r));
            }
            const QPointF middle = meld(r, me - 1);
            const QPointF top = r == 2 ? QPointF(s.X(2) - (me - 1) * W(2), s.Y(2) - 18 * s.sy())
                                       : QPointF(middle.x(), (r == 0 ? s.Y(0) : middle.y()) - 18 * s.sy());
            // The watched player's concealed kong shows its fourth tile face up, the others' a back.
            expectAt(fourth, top, concealed && r != 0 ? back : FaceOf(r, tile), "the fourth tile");
            EXPECT_DOUBLE_EQ(s.im(fourth).width(), W(r));
            s.c.table.DrawFromFront = false;
            s.sdraw(r, r == 0 ? 0x89 : 0);  // the replacement tile
        }
    // The watched hand gave up its three 5s of bamboo and a 1 of dots... all four 1s went into the kong.
    const std::vector<int> codes = s.ownCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x25), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 0x81), 0);
}

TEST_P(SpectatorMelds, SingleKongsGoOntoTheSidePilesOrOntoTheirPong) {
    const double sx = s.sx(), sy = s.sy();
    // Red dragons: three laid aside by place 3 pile upwards, the third at (X - 10 sx, Y - 36 sy).
    for (int n = 0; n < 3; ++n) s.sop(3, kSingleKong, 0, 0, 0x15);
    EXPECT_FALSE(s.c.table.DrawFromFront) << "the replacement tile comes from the back";
    EXPECT_EQ(s.seat(3).RedCount, 3);
    const int third = s.c.table.SideTileImage[3][2];
    expectAt(third, {s.X(3) - 10 * sx, s.Y(3) - 36 * sy}, FaceOf(3, 0x15), "the third red dragon");
    EXPECT_EQ(s.seat(3).Slot[0].ImageNo, s.c.table.SideTileImage[3][0]);  // only the first marks slot 0
    // Wild tiles: the unscaled 2 and 17 of the wild piles stay unscaled.
    s.sop(0, kSingleKong, 0, 0, 0x29);
    expectAt(s.c.table.SideTileImage[0][4], {s.X(0) + W(0) - 2, s.Y(0)}, FaceOf(0, 0x29), "place 0's wild tile");
    s.sop(3, kSingleKong, 0, 0, 0x29);
    s.sop(3, kSingleKong, 0, 0, 0x29);
    expectAt(s.c.table.SideTileImage[3][5], {s.X(3) - 15 * sx, s.Y(3) - (H(3) - 17) - 18 * sy}, FaceOf(3, 0x29),
             "place 3's second wild tile");
    s.sop(1, kSingleKong, 0, 0, 0x29);
    expectAt(s.c.table.SideTileImage[1][4], {s.X(1) - 5 * sx, s.Y(1) + (H(1) - 17 * sy)}, FaceOf(1, 0x29),
             "place 1's wild tile");
    // The fourth tile of the second pong of place 2 (slots 5 to 7) lies over slot 6.
    discardFor(2, 0x43);
    s.sop(2, kPong, 0x43, 0x43, 0x43);
    s.sdiscard(2, 0x11);
    discardFor(2, 0x44);
    s.sop(2, kPong, 0x44, 0x44, 0x44);
    s.sop(2, kSingleKong, 0, 0, 0x44);
    const int added = s.seat(2).Slot[s.seat(2).MeldEnd - 2].ImageNo;
    expectAt(added, {s.X(2) - 6 * W(2), s.Y(2) - 18 * sy}, FaceOf(2, 0x44), "place 2's added kong tile");
    // The side places' added tiles over their pongs' middle tiles (slot 3 after a pong from MeldEnd 4).
    for (int r : {1, 3}) {
        discardFor(r, 0x49);
        s.sop(r, kPong, 0x49, 0x49, 0x49);
        s.sdiscard(r, 0x11);
        const int me = s.seat(r).MeldEnd;
        s.sop(r, kSingleKong, 0, 0, 0x49);
        const int tile = s.seat(r).Slot[me - 2].ImageNo, m = me - 4;  // the pong's middle slot
        const QPointF want = r == 1 ? QPointF(s.X(1) - 5 * sx * m, s.Y(1) + m * (H(1) - 17 * sy) - 17 * sy)
                                    : QPointF(s.slotImage(3, m).left(), s.Y(3) - m * (H(3) - 17 * sy) - 17 * sy);
        expectAt(tile, want, FaceOf(r, 0x49), r == 1 ? "place 1's added kong tile" : "place 3's added kong tile");
    }
    // The watched player's only pong (slots 1 to 3): the added tile over slot 2.
    discardFor(0, 0x81);
    s.sop(0, kPong, 0x81, 0x81, 0x81);
    EXPECT_EQ(s.seat(0).MeldEnd, 6);
    s.sop(0, kSingleKong, 0, 0, 0x81);
    expectAt(s.seat(0).Slot[4].ImageNo, {s.X(0) + 2 * (W(0) - 2 * sx), s.Y(0) - 18 * sy}, FaceOf(0, 0x81),
             "the watched player's added kong tile");
    // No pong of the tile: it stays face down in the run's place, at the meld size.
    const int cc = s.seat(1).ConcealedCount;
    const int lone = s.seat(1).Slot[s.seat(1).FirstConcealed + cc - 1].ImageNo;
    const double left = s.im(lone).left();
    s.sop(1, kSingleKong, 0, 0, 0x27);
    EXPECT_DOUBLE_EQ(s.im(lone).left(), left);
    EXPECT_TRUE(s.shows(lone, 36 + 7));
    EXPECT_DOUBLE_EQ(s.im(lone).width(), W(1));
    EXPECT_EQ(s.seat(1).ConcealedCount, cc - 1);
    EXPECT_FALSE(s.c.ended());
}

TEST_P(SpectatorMelds, TheSidePlacesHiddenTilesLieEachOverOrUnderTheOneBefore) {
    discardFor(2, 0x24);
    s.sop(2, kChow, 0x22, 0x23, 0x24);  // any operation repairs both side places
    auto z = [&](int image) { return s.c.form().Pic1->indexOf(s.im(image)); };
    for (int r : {1, 3}) {
        const yx::SeatRecord& seat = s.seat(r);
        for (int i = seat.FirstConcealed + 1; i < seat.FirstConcealed + seat.ConcealedCount; ++i) {
            const int above = z(seat.Slot[i].ImageNo), before = z(seat.Slot[i - 1].ImageNo);
            if (r == 1)
                EXPECT_GT(above, before) << "slot " << i;
            else
                EXPECT_LT(above, before) << "slot " << i;
            EXPECT_TRUE(s.im(seat.Slot[i].ImageNo).visible());
        }
    }
}

TEST_P(SpectatorMelds, AClaimOfTheRightPilesNewestTileShortensItsList) {
    // The pile's only tile claimed: the next discard is its first entry again, and the claimed tile,
    // now in a meld, is left out of the pile's overlap repair.
    s.sdiscard(3, 0x21);
    const int first = s.c.flags.LastDiscardImage;
    s.sop(0, kPong, 0x21, 0x21, 0x21);
    EXPECT_EQ(s.c.table.RightPileCount, 0);
    s.sdiscard(0, 0x11);
    s.sdiscard(3, 0x21);
    EXPECT_EQ(s.c.table.RightPileCount, 1);
    EXPECT_GT(s.im(s.c.flags.LastDiscardImage).zIndex(), s.im(first).zIndex());
    s.sdiscard(3, 0x47);
    EXPECT_EQ(s.c.table.RightPileCount, 2);
    const int x = s.c.table.PrevPileX, y = s.c.table.PrevPileY;
    s.sop(0, kPong, 0x47, 0x47, 0x47);  // not held by the watched hand: the last slots give the tiles
    EXPECT_EQ(s.c.table.RightPileCount, 1);
    EXPECT_EQ(s.seat(3).DiscardX, x);
    EXPECT_EQ(s.seat(3).DiscardY, y);
    s.sdiscard(0, 0x11);
    s.sdiscard(3, 0x48);  // the next discard takes the claimed tile's place
    EXPECT_DOUBLE_EQ(s.im(s.c.flags.LastDiscardImage).left(), x);
    EXPECT_EQ(s.c.table.RightPileCount, 2);
    // A claim of another seat's discard leaves the list alone; so does a claim whose tile is not the
    // list's last entry.
    s.sdiscard(2, 0x24);
    s.sop(3, kChow, 0x22, 0x23, 0x24);
    EXPECT_EQ(s.c.table.RightPileCount, 2);
    s.sdiscard(3, 0x26);
    s.c.flags.LastDiscardImage = s.c.table.RightPileImage[0];
    s.sop(0, kPong, 0x26, 0x26, 0x26);
    EXPECT_EQ(s.c.table.RightPileCount, 3);
    // The list's last entries are taken back too: the 23rd and the 24th tile.
    for (int n : {22, 23}) {
        s.c.table.RightPileCount = n;  // as a long hand leaves the pile
        s.sdiscard(3, 0x27);
        ASSERT_EQ(s.c.table.RightPileCount, n + 1);
        s.sop(n - 21, kPong, 0x27, 0x27, 0x27);  // the left, then the top place
        EXPECT_EQ(s.c.table.RightPileCount, n) << "the claim of tile " << n + 1;
    }
}

TEST_P(SpectatorMelds, TheFirstWinMarksTheResultBoard) {
    s.sop(2, kWin, 0, 0, 0);
    s.sop(3, kWin, 0, 0, 0);
    EXPECT_EQ(s.c.flags.WinnerSeat, 2);
    EXPECT_EQ(yx::Score(s.c).ID[2].foreColor(), (platform::Rgb{255, 0, 0}));
    EXPECT_EQ(yx::Score(s.c).ID[3].foreColor(), (platform::Rgb{0, 255, 0}));
}

// The stacking every deal, draw, meld and side pile of the watched table leaves, as the front and back
// steps of the layout give it. Each case acts on a fresh table and names the images it laid from bottom
// to top; each is in front of the standing wall (Front), behind it (Back), or where it was among the
// wall's images before (Same). Images marked Front or Back lie in the order named.
enum class Z { Front, Back, Same };

struct StackCase {
    const char* what;
    std::function<void(SpectatorTable&)> setup;  // after the hand is dealt and the watched player discarded
    std::function<std::vector<std::pair<int, Z>>(SpectatorTable&)> act;
    bool othersStay = false;  // every image not named keeps its place among the wall's, and those named
                              // Front lie in front of every other control of the board
};

class SpectatorStacking : public testing::TestWithParam<QSize> {};

TEST_P(SpectatorStacking, EveryPlaceStacksItsTilesAsItsStepsSay) {
    using Laid = std::vector<std::pair<int, Z>>;
    auto slot = [](SpectatorTable& s, int r, int k) { return s.seat(r).Slot[k].ImageNo; };
    // The discard of the seat before place r, which r claims.
    auto discardFor = [](int r, int t2) { return [=](SpectatorTable& s) { s.sdiscard((r + 1) % 4, t2); }; };
    // A chow or pong of place r: its three tiles, each Front, Back or Same.
    auto meld = [&](int r, int op, int t2, Z z) {
        return [=](SpectatorTable& s) {
            const int me = s.seat(r).MeldEnd, claimed = s.c.flags.LastDiscardImage;
            s.sop(r, op, r == 0 ? t2 : t2 - 2, r == 0 ? t2 : t2 - 1, t2);
            Laid out;
            for (int k : {me - 2, me - 1, me}) out.push_back({slot(s, r, k), z});
            if (z == Z::Back) std::reverse(out.begin(), out.end());
            EXPECT_EQ(slot(s, r, me), claimed);
            return out;
        };
    };
    // A kong on a discard of place r: its three tiles, then its fourth, the claimed discard.
    auto kong = [&](int r, Z tiles) {
        return [=](SpectatorTable& s) {
            const int me = s.seat(r).MeldEnd, fourth = s.c.flags.LastDiscardImage;
            const int tile = r == 0 ? 0x81 : 0x46;
            s.sop(r, kExposedKong, tile, tile, tile);
            Laid out;
            for (int k : {me - 2, me - 1, me}) out.push_back({slot(s, r, k), tiles});
            if (tiles == Z::Back) std::reverse(out.begin(), out.end());
            out.push_back({fourth, Z::Front});
            return out;
        };
    };
    auto newHand = [](SpectatorTable& s) { s.startHand(0); };
    auto single = [](int r, int tile) { return [=](SpectatorTable& s) { s.sop(r, kSingleKong, 0, 0, tile); }; };
    auto side = [](SpectatorTable& s, int r, int k) { return s.c.table.SideTileImage[r][k]; };
    // Single kongs of these tiles by place r, and the side-pile entries k they lay.
    auto piles = [&](int r, std::vector<int> tiles, std::vector<std::pair<int, Z>> entries) {
        return [=](SpectatorTable& s) {
            for (int tile : tiles) single(r, tile)(s);
            Laid out;
            for (auto [k, z] : entries) out.push_back({side(s, r, k), z});
            return out;
        };
    };
    const std::vector<StackCase> cases = {
        // Deals and draws: the left seat's tiles each in front, the right seat's each behind.
        {"a deal to the left seat", newHand,
         [&](SpectatorTable& s) {
             s.sdeal(1);
             return Laid{{slot(s, 1, 4), Z::Front}, {slot(s, 1, 5), Z::Front}, {slot(s, 1, 6), Z::Front},
                         {slot(s, 1, 7), Z::Front}};
         },
         true},
        {"a deal to the right seat", newHand,
         [&](SpectatorTable& s) {
             s.sdeal(3);
             return Laid{{slot(s, 3, 7), Z::Back}, {slot(s, 3, 6), Z::Back}, {slot(s, 3, 5), Z::Back},
                         {slot(s, 3, 4), Z::Back}};
         },
         true},
        {"deals to the bottom and top seats", newHand,
         [&](SpectatorTable& s) {
             s.sdeal(0, {0x11, 0x12, 0x13, 0x14});
             s.sdeal(2);
             return Laid{{slot(s, 0, 4), Z::Same}, {slot(s, 0, 7), Z::Same}, {slot(s, 2, 4), Z::Same},
                         {slot(s, 2, 7), Z::Same}};
         },
         true},
        {"the left seat's draw, then the watched player's wild tiles over it",
         [&](SpectatorTable& s) {
             single(0, 0x29)(s);
             single(0, 0x29)(s);
         },
         [&](SpectatorTable& s) {
             s.sdraw(1);
             const yx::SeatRecord& left = s.seat(1);
             return Laid{{slot(s, 1, left.FirstConcealed + left.ConcealedCount - 1), Z::Front},
                         {side(s, 0, 4), Z::Front},
                         {side(s, 0, 5), Z::Front}};
         },
         true},
        {"the right seat's draw", nullptr,
         [&](SpectatorTable& s) {
             s.sdraw(3);
             return Laid{{slot(s, 3, s.seat(3).FirstConcealed + s.seat(3).ConcealedCount - 1), Z::Back}};
         },
         true},
        // Chows and pongs: places 0 and 1 each tile in front, place 2 unchanged, place 3 each behind.
        {"place 0's pong", discardFor(0, 0x81), meld(0, kPong, 0x81, Z::Front)},
        {"place 1's chow", discardFor(1, 0x24), meld(1, kChow, 0x24, Z::Front)},
        {"place 2's chow", discardFor(2, 0x24), meld(2, kChow, 0x24, Z::Same)},
        {"place 3's chow", discardFor(3, 0x24), meld(3, kChow, 0x24, Z::Back)},
        // Kongs: the fourth tile in front; the three in front on place 1, behind on place 3.
        {"place 0's kong", discardFor(0, 0x81), kong(0, Z::Same)},
        {"place 1's kong", discardFor(1, 0x46), kong(1, Z::Front)},
        {"place 2's kong", discardFor(2, 0x46), kong(2, Z::Same)},
        {"place 3's kong", discardFor(3, 0x46), kong(3, Z::Back)},
        {"place 0's and 2's concealed kongs: the fourth tiles in front", nullptr,
         [&](SpectatorTable& s) {
             Laid out;
             for (int r : {0, 2}) {
                 s.sdraw(r, 0x17);
                 const int fourth = slot(s, r, s.seat(r).FirstConcealed + s.seat(r).ConcealedCount - 1);
                 s.sop(r, kConcealedKong, 0x17, 0x17, 0x17);
                 out.push_back({fourth, Z::Front});
             }
             return out;
         }},
        // Side piles: brought to the front when taken from the hand; place 1's sent behind, place 3's in
        // front again, and the repair of the side places after a single kong.
        {"place 0's red dragon and wild tile", nullptr, piles(0, {0x15, 0x29}, {{0, Z::Front}, {4, Z::Front}})},
        {"place 2's red dragon and wild tile", nullptr,
         [&](SpectatorTable& s) {
             const int red = slot(s, 2, s.seat(2).FirstConcealed + s.seat(2).ConcealedCount - 1);
             single(2, 0x15)(s);
             const int wild = slot(s, 2, s.seat(2).FirstConcealed + s.seat(2).ConcealedCount - 1);
             single(2, 0x29)(s);
             return Laid{{red, Z::Front}, {wild, Z::Front}};
         }},
        {"place 1's wild tiles: the first behind, the second in front", nullptr,
         piles(1, {0x29, 0x29}, {{4, Z::Back}, {5, Z::Front}})},
        {"place 1's red dragon: behind, then in front of the wild pile", nullptr, piles(1, {0x15}, {{0, Z::Front}})},
        {"place 1's red dragon over a wild tile: both behind, the red pile lowest", single(1, 0x29),
         piles(1, {0x15}, {{0, Z::Back}, {4, Z::Back}})},
        {"place 1's slot 1, where a record held a tile, goes behind its wild tile",
         [](SpectatorTable& s) { s.c.table.Seats[1].Slot[1] = {yx::SlotPong, 0x47, s.seat(2).Slot[4].ImageNo}; },
         [&](SpectatorTable& s) {
             single(1, 0x29)(s);
             return Laid{{slot(s, 1, 1), Z::Back}, {side(s, 1, 4), Z::Back}};
         }},
        {"place 3's red dragon, then a wild tile: the red pile on top", nullptr,
         piles(3, {0x15, 0x29}, {{4, Z::Front}, {0, Z::Front}})},
    };
    for (const StackCase& k : cases) {
        SCOPED_TRACE(k.what);
        SpectatorTable s(GetParam());
        s.playedHand(kWatchedHand);
        s.sdiscard(0, 0x88);
        if (k.setup) k.setup(s);
        // The witnesses: wall images that stand well away from both draw pointers.
        std::vector<int> wall;
        for (int d = 30; d < 40; ++d) wall.push_back((s.c.table.FrontDrawPos + d) % 136);
        auto rank = [&](int image) {
            const int z = s.im(image).zIndex();
            return static_cast<int>(std::count_if(wall.begin(), wall.end(), [&](int w) { return s.im(w).zIndex() < z; }));
        };
        std::vector<int> before(136);
        for (int p = 0; p < 136; ++p) before[static_cast<std::size_t>(p)] = rank(p);
        const Laid laid = k.act(s);
        ASSERT_FALSE(laid.empty());
        int below = -1;
        for (auto [image, z] : laid) {
            ASSERT_TRUE(image >= 0 && image < 136) << image;
            for (int w : wall) ASSERT_TRUE(s.im(w).visible() && w != image) << "witness " << w;
            const int want = z == Z::Front ? 10 : z == Z::Back ? 0 : before[static_cast<std::size_t>(image)];
            EXPECT_EQ(rank(image), want) << "image " << image;
            if (z == Z::Same) continue;
            EXPECT_GT(s.im(image).zIndex(), below) << "image " << image << " lies below the one named before it";
            below = s.im(image).zIndex();
        }
        if (!k.othersStay) continue;
        for (int p = 0; p < 136; ++p) {
            const bool named = std::any_of(laid.begin(), laid.end(), [&](auto l) { return l.first == p; });
            if (!named) { EXPECT_EQ(rank(p), before[static_cast<std::size_t>(p)]) << "image " << p << " moved"; }
        }
        const auto& list = s.c.form().Pic1->displayList();
        const int fronts = static_cast<int>(std::count_if(laid.begin(), laid.end(), [](auto l) { return l.second == Z::Front; }));
        for (int j = 0; j < fronts; ++j)
            EXPECT_EQ(list[list.size() - static_cast<std::size_t>(fronts - j)], &s.im(laid[laid.size() - static_cast<std::size_t>(fronts - j)].first))
                << "the board's control " << fronts - j << " from the front";
    }
}

INSTANTIATE_TEST_SUITE_P(BothScales, SpectatorStacking, testing::Values(QSize(1280, 1024), QSize(800, 600)));

INSTANTIATE_TEST_SUITE_P(BothScales, SpectatorMelds, testing::Values(QSize(1280, 1024), QSize(800, 600)));

TEST(SpectatorClaims, OnceASnapshotIsLaidAnotherPlacesClaimIsAnnouncedForTwoSeconds) {
    SpectatorTable s;
    s.playedHand(kWatchedHand);
    s.sdiscard(0, 0x88);
    s.c.table.Snapshot.SnapshotLaid = true;
    s.sdiscard(1, 0x24);
    double slept = s.t.clock.sleptSeconds();
    s.sop(0, kChow, 0x22, 0x23, 0x24);  // the watched player's own claim: laid at once
    EXPECT_DOUBLE_EQ(s.t.clock.sleptSeconds(), slept);
    s.sdiscard(0, 0x11);
    slept = s.t.clock.sleptSeconds();
    s.c.conn.Players[3].VoiceSet = QStringLiteral("27");
    s.c.conn.Players[3].VoiceId = QStringLiteral("20");
    s.c.conn.Players[3].VoiceSex = 2;
    bool bubble = false;
    QImage words;
    s.t.clock.beforeBlockingSleep = [&] {
        bubble = s.c.form().Speak[2].visible();
        words = s.c.form().Words->picture().image();
    };
    auto word = [&](int k) {
        return platform::Picture::fromResource(platform::gifResourcePath(s.c.win.PicClaimWord[k].toInt())).image();
    };
    s.t.sound.setVolume(-2000);
    s.sop(3, kPong, 0x11, 0x11, 0x11);
    EXPECT_DOUBLE_EQ(s.t.clock.sleptSeconds() - slept, 2.0);
    EXPECT_TRUE(bubble);
    EXPECT_EQ(words, word(1));
    EXPECT_EQ(s.t.sound.volume(), 0) << "the claim's voice plays at full volume";
    EXPECT_EQ(s.t.sound.log.last(), QStringLiteral("play v27200202.wav once"));
    EXPECT_FALSE(s.c.form().Speak[2].visible());
    EXPECT_FALSE(s.c.form().Words->visible());
    // A pass waits the two seconds too, without a bubble.
    s.sop(3, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(s.t.clock.sleptSeconds() - slept, 4.0);
    EXPECT_FALSE(bubble);
    // An operation code that is none of the six, above 1, shows the bubble and lays nothing.
    const int melds = s.seat(3).MeldEnd;
    s.sop(3, 2, 0, 0, 0);
    EXPECT_TRUE(bubble);
    EXPECT_EQ(s.seat(3).MeldEnd, melds);
    // A chow shows its own caption.
    s.sdiscard(3, 0x12);
    s.sdiscard(2, 0x24);
    s.sop(1, kChow, 0x22, 0x23, 0x24);
    EXPECT_EQ(words, word(0));
}

// Image 0 is a tile like any other: a claim of the discard it shows is laid.
TEST(SpectatorClaims, AClaimOfTheDiscardOnImageZeroIsLaid) {
    SpectatorTable s;
    s.startHand(0);
    s.c.table.FrontDrawPos = 130;  // the deal runs on past image 0
    s.dealAll(0, kWatchedHand);
    s.sdiscard(0, 0x88);
    int holder = -1;
    for (int r = 0; r < 4 && holder < 0; ++r) {
        yx::SeatRecord& seat = s.c.table.Seats[r];
        const int last = seat.FirstConcealed + seat.ConcealedCount - 1;
        for (int k = seat.FirstConcealed; k <= last; ++k)
            if (seat.Slot[k].ImageNo == 0) {
                std::swap(seat.Slot[k], seat.Slot[last]);
                holder = r;
            }
    }
    ASSERT_GE(holder, 0) << "image 0 lies in no hand";
    s.sdiscard(holder, 0x24);
    ASSERT_EQ(s.c.flags.LastDiscardImage, 0);
    const int r = (holder + 3) % 4, me = s.seat(r).MeldEnd;
    r == 0 ? s.sop(0, kPong, 0x24, 0x24, 0x24) : s.sop(r, kChow, 0x22, 0x23, 0x24);
    EXPECT_FALSE(s.c.ended());
    EXPECT_EQ(s.seat(r).Slot[me].ImageNo, 0);
    EXPECT_TRUE(s.shows(0, FaceOf(r, 0x24)));
}

TEST(SpectatorClaims, AClaimWithoutADiscardShowsBothNoticesAndEnds) {
    SpectatorTable s;
    s.playedHand(kWatchedHand);
    yx::RunGuarded(s.c, [&] { s.sop(2, kPong, 0x11, 0x11, 0x11); });
    EXPECT_TRUE(s.c.ended());
    EXPECT_EQ(s.t.boxes.shown, (QStringList{QStringLiteral("操作错误，请退出后重新游戏！"),
                                             QStringLiteral("旁观时间已到，请重新加入游戏！")}));
}

}  // namespace
