// The claim buttons and choices: ActionState 0 -> 2 -> 1, what each button sends and plays, the
// countdown that a pass keeps or stops, the kong choices, and the board's right click.
#include "window/claim_buttons.h"

#include <gtest/gtest.h>

#include "support/hand_table.h"
#include "window/main_form.h"

using testing_support::HandTable;
using testing_support::PassFrame;
using testing_support::Sent;

namespace {

// Calls the claim handlers directly and reads back the queued frames, the sound log and the flags.
// Each test starts with this hand after seat 1 has discarded 0x45, opens an offer and clicks. The
// offer's bits return as the second field of a claim frame: 0x11 holds 16, 0x81 holds 128. The
// hand has three 0x45 for a kong on that discard and four 0x15 for the kong choices. takeQueued
// empties the queue, so a second check sees only newer frames.
const std::vector<int> kOwn13 = {0x81, 0x45, 0x45, 0x22, 0x89, 0x45, 0x16,
                                 0x27, 0x15, 0x15, 0x15, 0x15, 0x81};

class Buttons : public ::testing::Test {
  protected:
    Buttons() {
        h.startHand(1);
        h.dealAll(1, kOwn13);
        h.wildTile(0x29, 0x28);
        h.discard(1, 0x45);
    }
    bool voice(const char* code) const {
        // Only the end of a log line is compared, so whatever stands before the code does not
        // matter.
        for (const QString& l : h.t.sound.log)
            if (l.endsWith(QStringLiteral("%1.wav once").arg(QLatin1String(code)))) return true;
        return false;
    }
    HandTable h;
    // Bound to h, so h must stay declared above it.
    yx::Client& c = h.c;
};

TEST_F(Buttons, TheKongButtonSendsTheOnlyCandidateWithoutAVoice) {
    // Three 0x45 in hand and the discard make one candidate, so the click sends it at once without
    // a choice. 0x2045 is the code 0x45 plus 0x2000.
    h.offer(0x11);
    h.t.sound.log.clear();
    yx::Operation_Click(c, 2);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 16, 0x2045, 0x2045, 0x2045}}));
    EXPECT_EQ(c.flags.ActionState, 1);
    EXPECT_TRUE(h.t.sound.log.isEmpty());
    for (int k = 0; k < 6; ++k) EXPECT_FALSE(c.form().Operation[k].enabled()) << k;
    EXPECT_FALSE(c.conn.TickFlag[6]);
    yx::Operation_Click(c, 2);
    EXPECT_TRUE(h.takeQueued().empty()) << "answered: a second click does nothing";
}

// The win button: ActionState 0 -> 1 (2 while it runs), the win request, the offer answered so that
// no pass can follow it, and the player's voice.
TEST_F(Buttons, TheWinButton) {
    h.offer(0x81);
    EXPECT_EQ(c.flags.ActionState, 0);
    yx::Operation_Click(c, 4);
    EXPECT_EQ(c.flags.ActionState, 1);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 128, 0, 0, 0}}));
    EXPECT_TRUE(c.flags.ClaimAnswered);
    EXPECT_TRUE(voice("09"));
    EXPECT_FALSE(c.flags.MayDiscard);
    yx::Operation_Click(c, 5);
    EXPECT_TRUE(h.takeQueued().empty()) << "no pass after the win";
}

TEST_F(Buttons, PassOnAnotherSeatsDiscardStopsTheCountdown) {
    h.offer(0x01);
    yx::Operation_Click(c, 5);
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_FALSE(c.conn.TickFlag[6]);
    EXPECT_FALSE(c.form().Number->visible());
    EXPECT_EQ(c.flags.ActionState, 1);
}

TEST_F(Buttons, PassOnTheOwnTurnKeepsTheCountdown) {
    // The draw makes it the own turn: after the pass a discard is still due, so the countdown must
    // run on.
    h.draw(0, 0x88);
    h.offer(0x21);
    yx::Operation_Click(c, 5);
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_TRUE(c.conn.TickFlag[6]);
    EXPECT_TRUE(c.flags.MayDiscard);
}

// With four red dragons and a concealed kong offered too, the red-dragon choice is a single-tile kong.
TEST_F(Buttons, TheRedDragonChoiceIsASingleTileKong) {
    h.draw(0, 0x88);
    h.offer(0x61);
    yx::Operation_Click(c, 2);
    // 0x61 holds both 64 and 32, so there is more than one candidate: the button sends nothing and
    // shows the choices.
    EXPECT_TRUE(h.takeQueued().empty());
    ASSERT_TRUE(c.form().Gang[0].visible());
    const yx::SeatRecord& s = c.table.Seats[0];
    // KongChoice holds a slot index of the own hand, not a tile code.
    EXPECT_EQ(s.Slot[c.table.KongChoice[0]].Tile, 0x15);
    h.t.sound.log.clear();
    yx::Gang_Click(c, 0);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 64, 0, 0, 0x2015}}));
    EXPECT_TRUE(voice("04"));
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(c.form().Gang[j].visible());
}

TEST_F(Buttons, TheConcealedKongChoice) {
    h.draw(0, 0x45);
    h.offer(0x61);
    yx::Operation_Click(c, 2);
    int four = -1;
    // The position of the candidate is not assumed. Visibility is tested first, so the slot of an
    // unused choice is not looked up.
    for (int j = 0; j < 5; ++j)
        if (c.form().Gang[j].visible() && c.table.Seats[0].Slot[c.table.KongChoice[j]].Tile == 0x45) four = j;
    ASSERT_GE(four, 0);
    yx::Gang_Click(c, four);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 32, 0x2045, 0x2045, 0x2045}}));
    EXPECT_TRUE(voice("06"));
}

TEST_F(Buttons, TheBoardsRightClickPassesAnOpenOffer) {
    yx::Pic1_MouseUp(c, {platform::MouseButton::Right, 0, 10, 10});
    EXPECT_TRUE(h.takeQueued().empty()) << "no offer: the pass button is hidden";
    h.offer(0x01);
    // A left click leaves the offer open, so the right click after it still has something to pass.
    yx::Pic1_MouseUp(c, {platform::MouseButton::Left, 0, 10, 10});
    EXPECT_TRUE(h.takeQueued().empty());
    yx::Pic2_MouseUp(c, {platform::MouseButton::Right, 0, 10, 10});
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_EQ(c.flags.ActionState, 1);
}

}  // namespace
