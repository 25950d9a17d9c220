// Announced operations in the player's view: the others' chows, pongs and kongs built in their hidden
// hands and laid at their places, the local player's confirmed melds, the side piles, the kong log,
// the concealed-kong list and the winner.
#include "table/announced_operations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/hand_table.h"
#include "support/table_invariants.h"
#include "table/tile_face.h"
#include "window/claim_buttons.h"
#include "window/main_form.h"

using testing_support::CheckTableInvariants;
using testing_support::Describe;
using testing_support::FaceOf;
using testing_support::HandTable;

namespace {

// Plays short hands through HandTable and compares the table with worked-out slots, picture places
// and faces. The fixture deals and makes the opening discard; a test then draws and discards until
// the wanted seat can act, announces an operation as the server would, and reads the seat records
// and images. Seats are 0 local, 1 left, 2 top, 3 right. Operation codes are 4 chow, 8 pong, 16
// kong with the discard, 32 concealed kong, 64 a single tile konged and 128 win. Image numbers
// that change slots are noted before the announcement.
constexpr int kWild = 0x29;
// None of these is the wild tile, so the local run starts with no wild tiles.
const std::vector<int> kOwn13 = {0x81, 0x45, 0x13, 0x22, 0x89, 0x41, 0x16,
                                 0x27, 0x84, 0x12, 0x47, 0x28, 0x81};

// The own tiles are a constructor parameter so that a derived fixture can deal a hand that suits
// its melds.
class Operations : public ::testing::Test {
  protected:
    // A hand dealt by the left seat, the wild tile known, the dealer's first discard made.
    explicit Operations(const std::vector<int>& own = kOwn13) {
        h.startHand(1);
        h.dealAll(1, own);
        h.wildTile(kWild, 0x28);
        // The dealer discards with no draw before it, which leaves each seat with 13 tiles.
        h.discard(1, 0x17);
    }
    // Comparing the joined text with an empty one makes a failure print the problems themselves.
    void expectSound() { EXPECT_EQ(Describe(CheckTableInvariants(c)), ""); }
    QPointF at(int image) const { return {h.im(image).left(), h.im(image).top()}; }

    HandTable h;
    // Refers into h, so h has to be declared first: members are initialised in the order of their
    // declaration.
    yx::Client& c = h.c;
};

// The top seat chows the right seat's discard: the claimed discard is the meld's third
// tile, face up; the three slots keep their kinds and tiles; the tile moved to the end stands apart.
TEST_F(Operations, AnotherSeatsChowAtItsPlace) {
    h.draw(3);
    h.discard(3, 0x23);
    const int claimed = c.flags.LastDiscardImage;
    yx::SeatRecord& s = c.table.Seats[2];
    // Read before the chow, while the 13 tiles fill slots 4 to 16. The meld uses up two of them,
    // leaving 11 from slot 7, so the run ends at slot 17 and the tile of slot 6 moves there.
    const int first = s.Slot[4].ImageNo, second = s.Slot[5].ImageNo, third = s.Slot[6].ImageNo;
    h.announce(2, 4, 0x21, 0x22, 0x23);
    EXPECT_EQ(s.FirstConcealed, 7);
    EXPECT_EQ(s.ConcealedCount, 11);
    EXPECT_EQ(s.MeldEnd, 7);
    EXPECT_EQ(s.Slot[4].ImageNo, claimed);
    EXPECT_EQ(s.Slot[4].Kind, yx::SlotConcealed) << "a chow keeps the kinds";
    const int meld[3] = {first, second, claimed};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(at(meld[k]), QPointF(842 - 34 * (2 + k), 122)) << k;
        EXPECT_EQ(h.im(meld[k]).width(), 34);
        EXPECT_TRUE(h.shows(meld[k], FaceOf(2, 0x21 + k)));
    }
    EXPECT_EQ(s.Slot[17].ImageNo, third);
    // The extra 0.3 of a tile makes the gap: 842 - 18.3 x 34 = 219.8.
    EXPECT_DOUBLE_EQ(h.im(third).left(), 842 - (17 + 1.3) * 34);
    expectSound();
}

TEST_F(Operations, PongThenItsFourthTileOfAnotherSeat) {
    h.draw(3);
    h.discard(3, 0x47);
    const int claimed = c.flags.LastDiscardImage;
    h.announce(1, 8, 0x47, 0x47, 0x47);
    const yx::SeatRecord& s = c.table.Seats[1];
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(at(s.Slot[2 + k].ImageNo), QPointF(163 - 5 * (2 + k), 192 + 18 * (2 + k))) << k;
        EXPECT_EQ(s.Slot[2 + k].Kind, yx::SlotPong);
        EXPECT_EQ(s.Slot[2 + k].Tile, 0x47);
        EXPECT_TRUE(h.shows(s.Slot[2 + k].ImageNo, FaceOf(1, 0x47)));
    }
    EXPECT_EQ(s.Slot[4].ImageNo, claimed);
    expectSound();

    // Its discard after the pong, a draw of the next seat, then later the fourth tile from its hand.
    h.discard(1, 0x11);
    h.draw(0, 0x44);
    // These lines leave the state of a discard by hand: one tile fewer in the run, its picture at
    // the board centre, and the last discard pointing at it, which the next draw and the
    // invariants rely on.
    h.c.table.Seats[0].ConcealedCount -= 1;  // as if the drawn tile were discarded
    h.im(c.table.Seats[0].Slot[17].ImageNo).move(488, 345, 36, 50);
    c.flags.LastDiscardImage = c.table.Seats[0].Slot[17].ImageNo;
    yx::ShowTileFace(c, c.flags.LastDiscardImage, 8);
    c.flags.LastDiscarder = 0;
    h.draw(3);
    h.discard(3, 0x12);
    h.draw(2);
    h.discard(2, 0x13);
    h.draw(1);
    // The drawn tile is the last of the run: 7 + 11 - 1 = slot 17. It must be read now, because
    // the kong shortens the run.
    const int fourth = s.Slot[s.FirstConcealed + s.ConcealedCount - 1].ImageNo;
    h.announce(1, 64, 0, 0, 0x47);
    EXPECT_EQ(at(fourth), QPointF(163 - 5 * 3, 192 + 3 * 18 - 17)) << "over the pong's middle tile";
    EXPECT_TRUE(h.shows(fourth, FaceOf(1, 0x47)));
    EXPECT_TRUE(h.im(fourth).visible());
    EXPECT_EQ(c.table.KongLogCount, 1);
    // The first index is the log entry, the second the seat. The value is 1 for a kong with the
    // discard, 2 for a fourth tile added to a pong and 3 for a concealed kong.
    EXPECT_EQ(c.table.KongLogKind[0][1], 2);
    EXPECT_FALSE(c.table.DrawFromFront);
    EXPECT_TRUE(c.table.DiscardTaken);
    h.draw(1);
    expectSound();
}

TEST_F(Operations, AnotherSeatsConcealedKongLiesFaceDownAndIsListed) {
    h.draw(3);
    yx::SeatRecord& s = c.table.Seats[3];
    // With 14 tiles from slot 4, the drawn tile is in slot 17; it becomes the kong's fourth.
    const int fourth = s.Slot[17].ImageNo;
    h.announce(3, 32, 0x11, 0x11, 0x11);
    EXPECT_EQ(s.ConcealedCount, 10);
    EXPECT_EQ(s.FirstConcealed, 7);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(at(s.Slot[2 + k].ImageNo), QPointF(942 - 5 * (2 + k) - 10, 560 - 18 * (2 + k))) << k;
        EXPECT_TRUE(h.shows(s.Slot[2 + k].ImageNo, 116));
    }
    // This is the place of the middle tile in slot 3, (917, 506), raised by 18 to 488.
    EXPECT_EQ(at(fourth), QPointF(942 - 15 - 10, 560 - 54 - 18));
    EXPECT_TRUE(h.shows(fourth, 116));
    EXPECT_EQ(c.table.HiddenKongCount, 1);
    EXPECT_EQ(c.table.HiddenKongImage[0], fourth);
    EXPECT_EQ(c.table.HiddenKongTile[0], 0x11);
    EXPECT_EQ(c.table.HiddenKongSeat[0], 3);
    EXPECT_EQ(c.table.KongLogKind[0][3], 3);
    h.draw(3);
    expectSound();
}

TEST_F(Operations, AnotherSeatsKongWithTheDiscard) {
    h.draw(3);
    h.discard(3, 0x45);
    const int claimed = c.flags.LastDiscardImage;
    h.announce(2, 16, 0x45, 0x45, 0x45);
    const yx::SeatRecord& s = c.table.Seats[2];
    // The discard supplies the fourth tile, so three leave the hand of 13.
    EXPECT_EQ(s.ConcealedCount, 10);
    EXPECT_EQ(at(claimed), QPointF(842 - 3 * 34, 122 - 18)) << "the fourth tile over the middle one";
    EXPECT_TRUE(h.shows(claimed, FaceOf(2, 0x45)));
    EXPECT_EQ(c.table.KongLogKind[0][2], 1);
    h.draw(2);
    expectSound();
}

// Red dragons and wild tiles konged singly go onto the seat's side piles, 18 pixels above each other.
TEST_F(Operations, SingleKongsOfRedDragonsAndWildTilesGoToTheSidePiles) {
    yx::SeatRecord& s = c.table.Seats[2];
    int images[3];
    const int tiles[3] = {0x15, 0x15, kWild};
    for (int k = 0; k < 3; ++k) {
        h.draw(2);
        // Each kong takes one tile and the next draw replaces it, so the new tile is found from
        // the current count rather than at a fixed slot.
        images[k] = s.Slot[s.FirstConcealed + s.ConcealedCount - 1].ImageNo;
        h.announce(2, 64, 0, 0, tiles[k]);
        // Stops at the first kong that breaks the table, since the later ones build on it.
        ASSERT_EQ(Describe(CheckTableInvariants(c)), "") << k;
    }
    EXPECT_EQ(at(images[0]), QPointF(842, 122));
    EXPECT_EQ(at(images[1]), QPointF(842, 104));
    EXPECT_EQ(at(images[2]), QPointF(842 - 34, 122));
    EXPECT_TRUE(h.shows(images[1], FaceOf(2, 0x15)));
    EXPECT_EQ(s.RedCount, 2);
    EXPECT_EQ(s.WildPileCount, 1);
    // A seat's red dragons start at index 0 and its wild tiles at index 4, which fits the limit of
    // four per pile.
    EXPECT_EQ(c.table.SideTileImage[2][1], images[1]);
    EXPECT_EQ(c.table.SideTileImage[2][4], images[2]);
    EXPECT_EQ(s.Slot[0].ImageNo, images[0]) << "the first red dragon marks the pile";
    EXPECT_EQ(c.table.KongLogCount, 3);
}

// The side places' piles, kong after kong: where each tile lies and how the piles stack against the
// standing wall (in front of all of it or behind all of it), bottom to top. The left place sends each
// new tile behind, brings its wild tiles after the first and its red dragons beyond the wild pile's
// height forward again, and sends the tile of a slot 1 that a record held behind; the right place
// brings its wild pile and then its red pile forward.
TEST_F(Operations, TheSidePlacesPilesLieAndStackKongAfterKong) {
    enum Z { Back, Front };
    struct Kong {
        int r, tile;
        std::vector<std::pair<int, Z>> stack;  // side-pile entries k (-1: slot 1), bottom to top
    };
    const std::vector<Kong> kongs = {
        {1, 0x15, {{-1, Back}, {0, Front}}},
        {1, kWild, {{0, Back}, {-1, Back}, {4, Back}}},
        {1, kWild, {{0, Back}, {-1, Back}, {4, Back}, {5, Front}}},
        {1, 0x15, {{1, Back}, {0, Back}, {-1, Back}, {4, Back}, {5, Front}}},
        {1, 0x15, {{1, Back}, {0, Back}, {-1, Back}, {4, Back}, {5, Front}, {2, Front}}},
        {3, 0x15, {{0, Front}}},
        {3, kWild, {{4, Front}, {0, Front}}},
        {3, 0x15, {{4, Front}, {0, Front}, {1, Front}}},
    };
    // A record that held a tile in slot 1 of the left place: the repair sends it behind.
    const int held = c.table.Seats[2].Slot[4].ImageNo;
    c.table.Seats[1].Slot[1] = {yx::SlotPong, 0x47, held};
    std::vector<int> wall;
    for (int d = 30; d < 40; ++d) wall.push_back((c.table.FrontDrawPos + d) % 136);
    auto rank = [&](int image) {
        int n = 0;
        for (int w : wall) n += h.im(w).zIndex() < h.im(image).zIndex();
        return n;
    };
    for (const Kong& k : kongs) {
        yx::SeatRecord& s = c.table.Seats[k.r];
        SCOPED_TRACE(testing::Message() << "place " << k.r << " kong of " << k.tile << ", red " << s.RedCount
                                        << ", wild " << s.WildPileCount);
        h.draw(k.r);
        const int red = k.tile == 0x15, n = red ? s.RedCount : s.WildPileCount;
        const int image = s.Slot[s.FirstConcealed + s.ConcealedCount - 1].ImageNo;
        std::vector<int> before(136);
        for (int p = 0; p < 136; ++p) before[static_cast<std::size_t>(p)] = rank(p);
        h.announce(k.r, 64, 0, 0, k.tile);
        ASSERT_EQ(c.table.SideTileImage[k.r][(red ? 0 : 4) + n], image);
        const double x = s.HandX, y = s.HandY, up = 18.0 * n;
        const QPointF want = k.r == 1 ? (red ? QPointF(x, y - up) : QPointF(x - 5, y + (35 - 17) - up))
                                      : (red ? QPointF(x - 10, y - up) : QPointF(x - 15, y - (35 - 17) - up));
        EXPECT_EQ(at(image), want);
        EXPECT_TRUE(h.shows(image, FaceOf(k.r, k.tile)));
        int below = -1;
        std::vector<int> named;
        for (auto [entry, z] : k.stack) {
            const int im = entry < 0 ? held : c.table.SideTileImage[k.r][entry];
            named.push_back(im);
            EXPECT_EQ(rank(im), z == Front ? 10 : 0) << "entry " << entry;
            EXPECT_GT(h.im(im).zIndex(), below) << "entry " << entry << " lies below the one before";
            below = h.im(im).zIndex();
        }
        // The last tile brought forward lies in front of every tile image but the place's own hidden
        // ones; no other tile image moved.
        std::vector<int> hidden;
        for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount; ++i) hidden.push_back(s.Slot[i].ImageNo);
        if (k.stack.back().second == Front)
            for (int p = 0; p < 136; ++p)
                if (p != named.back() && std::find(hidden.begin(), hidden.end(), p) == hidden.end()) {
                    EXPECT_LT(h.im(p).zIndex(), h.im(named.back()).zIndex()) << "image " << p;
                }
        for (int p = 0; p < 136; ++p)
            if (std::find(named.begin(), named.end(), p) == named.end()) {
                EXPECT_EQ(rank(p), before[static_cast<std::size_t>(p)]) << "image " << p << " moved";
            }
        expectSound();
    }
}

TEST_F(Operations, TheKongLogAndTheConcealedKongListStopAtSixteen) {
    h.draw(3);
    for (int k = 0; k < 18; ++k) {
        // Restores a full hand without melds before each kong; otherwise the run would shrink by
        // four every time and run out long before the limit. The table is no longer consistent
        // after this, so the invariants are not checked.
        c.table.Seats[3].ConcealedCount = 14;
        c.table.Seats[3].FirstConcealed = 4;
        c.table.Seats[3].MeldEnd = 4;
        h.announce(3, 32, 0x11, 0x11, 0x11);
    }
    EXPECT_EQ(c.table.KongLogCount, 16);
    EXPECT_EQ(c.table.HiddenKongCount, 16);
}

TEST_F(Operations, OnlyTheFirstWinMarksTheWinner) {
    h.announce(2, 128, 0, 0, 0);
    EXPECT_EQ(c.flags.WinnerSeat, 2);
    h.announce(3, 128, 0, 0, 0);
    EXPECT_EQ(c.flags.WinnerSeat, 2);
}

TEST_F(Operations, APassOrAnUnknownCodeLaysNothing) {
    // A copy, not a reference, or the comparison below would read the same record twice.
    const yx::SeatRecord before = c.table.Seats[1];
    h.announce(1, 1, 0, 0, 0);
    // Code 2 is sent with tiles, which must still not be laid.
    h.announce(1, 2, 0x11, 0x11, 0x11);
    EXPECT_EQ(c.table.Seats[1].ConcealedCount, before.ConcealedCount);
    EXPECT_EQ(c.table.Seats[1].FirstConcealed, before.FirstConcealed);
    expectSound();
}

TEST_F(Operations, AClaimWithoutADiscardTakesTheErrorExit) {
    // With no last discard there is no image for the pong to take.
    c.flags.LastDiscardImage = -1;
    EXPECT_THROW(h.announce(2, 8, 0x11, 0x11, 0x11), platform::RuntimeError);
}

// The local player's melds, requested through the kong button and confirmed by the server.
class OwnMelds : public Operations {
  protected:
    // Three 0x45 wait for a discard, four 0x81 make a concealed kong, and the one 0x15 can go to
    // the side pile.
    OwnMelds() : Operations({0x81, 0x45, 0x45, 0x22, 0x89, 0x45, 0x16, 0x27, 0x81, 0x12, 0x15, 0x81, 0x81}) {}
};

TEST_F(OwnMelds, KongWithTheDiscard) {
    h.draw(3);
    h.discard(3, 0x45);
    const int claimed = c.flags.LastDiscardImage;
    // The offer adds up operation codes: 0x11 is 16, the kong with the discard, plus 1, the pass.
    h.offer(0x11);
    yx::Operation_Click(c, 2);
    // Requested tiles carry 0x2000 on top of their code, 0x2045 for 0x45, while the announcement
    // below uses the plain code.
    EXPECT_EQ(h.takeQueued(), (std::vector<testing_support::Sent>{{7, 16, 0x2045, 0x2045, 0x2045}}));
    h.announce(0, 16, 0x45, 0x45, 0x45);
    const yx::SeatRecord& s = c.table.Seats[0];
    EXPECT_EQ(s.FirstConcealed, 7);
    EXPECT_EQ(s.MeldEnd, 6);
    EXPECT_EQ(s.ConcealedCount, 10);
    EXPECT_TRUE(c.table.HandOpened);
    // The tiles are 45 wide but laid 43 apart, so neighbours overlap by 2 pixels.
    const double lefts[3] = {105, 148, 191};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(at(s.Slot[1 + k].ImageNo), QPointF(lefts[k], 564));
        EXPECT_EQ(h.im(s.Slot[1 + k].ImageNo).width(), 45);
        EXPECT_TRUE(h.shows(s.Slot[1 + k].ImageNo, FaceOf(0, 0x45)));
    }
    EXPECT_EQ(at(claimed), QPointF(148, 546));
    EXPECT_TRUE(h.shows(claimed, FaceOf(0, 0x45)));
    h.draw(0, 0x88);
    EXPECT_EQ(s.ConcealedCount, 11);
    expectSound();
}

TEST_F(OwnMelds, ConcealedKongShowsThreeBacksAndItsFourthTileUp) {
    // The turn passes from seat 3 to 2 to 1 to 0, so three draws and discards bring the local
    // player to its own draw.
    h.draw(3);
    h.discard(3, 0x11);
    h.draw(2);
    h.discard(2, 0x12);
    h.draw(1);
    h.discard(1, 0x13);
    h.draw(0, 0x44);
    h.offer(0x21);
    yx::Operation_Click(c, 2);
    EXPECT_EQ(h.takeQueued(), (std::vector<testing_support::Sent>{{7, 32, 0x2081, 0x2081, 0x2081}}));
    h.announce(0, 32, 0x81, 0x81, 0x81);
    const yx::SeatRecord& s = c.table.Seats[0];
    EXPECT_EQ(s.ConcealedCount, 10);
    EXPECT_FALSE(c.table.HandOpened);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(h.shows(s.Slot[1 + k].ImageNo, 8));
    // The fourth tile came from the hand, yet its image is now the last discard's; it lies 18
    // above the middle tile.
    EXPECT_EQ(at(c.flags.LastDiscardImage), QPointF(148, 546));
    EXPECT_TRUE(h.shows(c.flags.LastDiscardImage, FaceOf(0, 0x81)));
    // Ten tiles from slot 7 end at slot 16, so they stand from 355 to 787 in steps of 48.
    for (int i = 7; i < 17; ++i) EXPECT_EQ(at(s.Slot[i].ImageNo), QPointF(19 + 48 * i, 564)) << i;
    h.draw(0, 0x88);
    expectSound();
}

TEST_F(OwnMelds, RedDragonGoesToTheOwnSidePile) {
    h.draw(3);
    h.discard(3, 0x11);
    h.draw(2);
    h.discard(2, 0x12);
    h.draw(1);
    h.discard(1, 0x13);
    h.draw(0, 0x44);
    h.offer(0x41);
    yx::Operation_Click(c, 2);
    EXPECT_EQ(h.takeQueued(), (std::vector<testing_support::Sent>{{7, 64, 0, 0, 0x2015}}));
    h.announce(0, 64, 0, 0, 0x15);
    const yx::SeatRecord& s = c.table.Seats[0];
    EXPECT_EQ(s.RedCount, 1);
    const int red = c.table.SideTileImage[0][0];
    EXPECT_EQ(red, c.flags.LastDiscardImage);
    EXPECT_EQ(c.flags.LastDiscard, 0x15);
    // The side pile stands at slot 0 of the hand's row: 19 + 48 x 0 = 19.
    EXPECT_EQ(at(red), QPointF(19, 564));
    EXPECT_TRUE(h.shows(red, FaceOf(0, 0x15)));
    EXPECT_EQ(s.ConcealedCount, 13);
    h.draw(0, 0x88);
    expectSound();
}

// The server confirms a kong the meld window does not hold: it is taken from the run by its tiles; a
// kong of tiles the hand does not hold takes the error exit.
TEST_F(OwnMelds, AConfirmationIsLaidFromTheRunWhenTheWindowDiffers) {
    h.draw(3);
    h.discard(3, 0x11);
    h.draw(2);
    h.discard(2, 0x12);
    h.draw(1);
    h.discard(1, 0x13);
    h.draw(0, 0x44);
    // Slot 4 + 9 = 13 is chosen without any offer or click, so laying the right tiles depends on
    // the announced codes.
    c.table.KongChoice[0] = c.table.Seats[0].FirstConcealed + 9;  // some other tile
    h.announce(0, 32, 0x81, 0x81, 0x81);
    EXPECT_EQ(c.table.Seats[0].ConcealedCount, 10);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c.table.Seats[0].Slot[1 + k].Tile, 0x81);
    h.draw(0, 0x88);
    expectSound();
    // The hand holds a single 0x27, so four cannot be found. This comes last because nothing is
    // checked after the throw.
    EXPECT_THROW(h.announce(0, 32, 0x27, 0x27, 0x27), platform::RuntimeError);
}

TEST_F(OwnMelds, AWinOnADiscardShowsItBesideTheHand) {
    h.draw(3);
    h.discard(3, 0x27);
    const int claimed = c.flags.LastDiscardImage;
    h.announce(0, 128, 0, 0, 0);
    EXPECT_EQ(c.flags.WinnerSeat, 0);
    const yx::SeatRecord& s = c.table.Seats[0];
    // The 13 tiles stay in slots 4 to 16, and the claimed one goes one tile width past the last,
    // at the size of a hand tile.
    EXPECT_EQ(at(claimed), QPointF(h.im(s.Slot[16].ImageNo).left() + 48, 564));
    EXPECT_EQ(h.im(claimed).width(), 48);
    EXPECT_EQ(h.im(claimed).height(), 78);
    EXPECT_TRUE(h.shows(claimed, FaceOf(0, 0x27)));
    expectSound();
}

}  // namespace
