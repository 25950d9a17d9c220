// Discards in the player's view: another seat's discard in the centre, the own discard's echo, and the
// filing of the last discard at the next deal or draw.
#include "table/discards.h"

#include <gtest/gtest.h>

#include "support/hand_table.h"
#include "support/table_invariants.h"
#include "table/tile_face.h"
#include "window/main_form.h"

using testing_support::CheckTableInvariants;
using testing_support::Describe;
using testing_support::HandTable;

namespace {

const std::vector<int> kOwn13 = {0x81, 0x45, 0x13, 0x22, 0x89, 0x41, 0x15,
                                 0x27, 0x84, 0x12, 0x47, 0x29, 0x81};

class Discards : public ::testing::Test {
  protected:
    Discards() {
        h.startHand(1);
        h.dealAll(1, kOwn13);
        h.wildTile(0x29, 0x28);
    }
    HandTable h;
    yx::Client& c = h.c;
};

// A left-hand discard lies face down in the centre, placed from the size it had in the hand.
TEST_F(Discards, AnotherSeatsDiscardLiesFaceDownInTheCentre) {
    yx::SeatRecord& s = c.table.Seats[1];
    const int image = s.Slot[s.FirstConcealed + 13].ImageNo;
    h.discard(1, 0x23);
    EXPECT_EQ(c.flags.LastDiscard, 0x23);
    EXPECT_EQ(c.flags.LastDiscarder, 1);
    EXPECT_EQ(c.flags.LastDiscardImage, image);
    EXPECT_EQ(s.ConcealedCount, 13);
    EXPECT_TRUE(h.shows(image, 44));
    EXPECT_DOUBLE_EQ(h.im(image).left(), (1024 - 35) / 2.0);
    EXPECT_DOUBLE_EQ(h.im(image).top(), (768 - 66) / 2.0);
    EXPECT_EQ(h.im(image).width(), 48);
    EXPECT_EQ(h.im(image).height(), 35);
    EXPECT_EQ(Describe(CheckTableInvariants(c)), "");
}

TEST_F(Discards, TheOwnDiscardsEchoChangesOnlyTheLastDiscard) {
    c.flags.LastDiscardImage = 77;
    const yx::SeatRecord before = c.table.Seats[0];
    h.discard(0, 0x45);
    EXPECT_EQ(c.flags.LastDiscard, 0x45);
    EXPECT_EQ(c.flags.LastDiscarder, 0);
    EXPECT_EQ(c.flags.LastDiscardImage, 77);
    EXPECT_EQ(c.table.Seats[0].ConcealedCount, before.ConcealedCount);
}

TEST_F(Discards, ADiscardFromAnEmptyHandEndsTheProgram) {
    c.table.Seats[2].ConcealedCount = 0;
    EXPECT_THROW(h.discard(2, 0x23), yx::ProgramEnded);
    EXPECT_TRUE(c.ended());
    EXPECT_FALSE(h.t.lobby.received.empty()) << "the lobby window is restored first";
}

// The local discard waits in the centre until the right-hand seat draws; another seat's discard goes
// at the next draw of any seat. A single draw pauses 0.4 s first, filed or not; a deal does not pause.
TEST_F(Discards, FilingWaitsForTheRightDrawer) {
    struct Case {
        int discarder, drawer, count;
        bool filed;
        double pause;
    };
    const Case cases[] = {
        {0, 1, 1, false, 0.4}, {0, 2, 1, false, 0.4}, {0, 3, 1, true, 0.4},
        {2, 1, 1, true, 0.4},  {2, 1, 4, true, 0.0},  {1, 0, 1, true, 0.4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.discarder) + " then " + std::to_string(k.drawer));
        c.table.DiscardTaken = false;
        c.flags.LastDiscarder = k.discarder;
        c.flags.LastDiscardImage = 130;
        c.conn.BlinkCount = 0;
        h.im(130).move(490, 360, 36, 50);
        const double slept = h.t.clock.sleptSeconds();
        yx::FileLastDiscard(c, h.bit(k.drawer), k.count);
        EXPECT_DOUBLE_EQ(h.t.clock.sleptSeconds() - slept, k.pause);
        EXPECT_EQ(h.im(130).left() != 490, k.filed);
        EXPECT_EQ(c.conn.BlinkCount, k.filed ? 3 : 0);
    }
}

TEST_F(Discards, AReplacementDrawAfterAKongFilesNothingAndDoesNotPause) {
    c.table.DiscardTaken = true;
    c.flags.LastDiscarder = 2;
    c.flags.LastDiscardImage = 130;
    h.im(130).move(490, 360, 36, 50);
    const double slept = h.t.clock.sleptSeconds();
    yx::FileLastDiscard(c, h.bit(1), 1);
    EXPECT_EQ(h.t.clock.sleptSeconds(), slept);
    EXPECT_EQ(h.im(130).left(), 490);
}

// A turn of the table: discards filed by the next draws stay in one place each, in their rows.
TEST_F(Discards, ATurnOfDiscardsAndDraws) {
    int tile = 0x11;
    for (int turn = 0; turn < 12; ++turn) {
        const int r = (1 + 4 - turn % 4) % 4;  // the dealer on the left starts; the turn goes right
        if (r != 0) {
            if (turn > 0) h.draw(r);
            h.discard(r, tile++);
        } else {
            h.draw(0, 0x44);
            yx::SeatRecord& s = c.table.Seats[0];
            // The own discard as its click leaves it: the drawn tile face down in the centre.
            const int image = s.Slot[s.FirstConcealed + s.ConcealedCount - 1].ImageNo;
            s.ConcealedCount -= 1;
            c.flags.LastDiscardImage = image;
            c.flags.LastDiscarder = 0;
            yx::ShowTileFace(c, image, 8);
            yx::PlaceInBoardCentre(c, image, 36, 50);
            h.discard(0, 0x44);
        }
        ASSERT_EQ(Describe(CheckTableInvariants(c)), "") << "turn " << turn;
    }
}

}  // namespace
