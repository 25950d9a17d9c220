// The local player's claims: the kong candidates and their order, the choice pictures and countdown,
// the automatic kong check, the chow options, and the requests as they go to the server.
#include "table/claims.h"

#include <gtest/gtest.h>

#include "support/hand_table.h"
#include "window/main_form.h"

using testing_support::HandTable;
using testing_support::Sent;

namespace {

constexpr int kWild = 0x29;

class Claims : public ::testing::Test {
  protected:
    Claims() { h.startHand(1); }
    // The local run from slot 4 on (images 0..), sorted as given; melds by the slots given.
    void Run(const std::vector<int>& codes) {
        yx::SeatRecord& s = c.table.Seats[0];
        s.ConcealedCount = static_cast<int>(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k)
            s.Slot[s.FirstConcealed + static_cast<int>(k)] = {yx::SlotConcealed, codes[k],
                                                              static_cast<int>(k)};
    }
    void OwnPong(int tile) {
        yx::SeatRecord& s = c.table.Seats[0];
        for (int k = 0; k < 3; ++k) s.Slot[1 + k] = {yx::SlotPong, tile, 120 + k};
        s.FirstConcealed = 7;
        s.MeldEnd = 6;
    }
    std::vector<int> Choices(int n) const {
        std::vector<int> out;
        for (int j = 0; j < n; ++j) out.push_back(c.table.KongChoice[j]);
        return out;
    }
    HandTable h;
    yx::Client& c = h.c;
};

TEST_F(Claims, OneCandidateIsSentAtOnce) {
    Run({0x81, 0x45, 0x45, 0x45, 0x22, 0x23, 0x24, 0x27, 0x28, 0x12, 0x12, 0x13, 0x14});
    c.flags.LastDiscard = 0x45;
    c.table.KongKinds = 0x10;
    c.form().Operation[2].setVisible(true);
    yx::ChooseKong(c);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 16, 0x2045, 0x2045, 0x2045}}));
    EXPECT_FALSE(c.form().Operation[2].visible());
    EXPECT_TRUE(c.flags.ClaimAnswered);
    const yx::SeatRecord& s = c.table.Seats[0];
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.Slot[1 + k], (yx::TileSlot{yx::SlotExposedKong, 0x45, 1 + k}));
    EXPECT_EQ(s.ConcealedCount, 13) << "a request leaves the run as it is";
}

// The order of the candidates: the red dragon, the fourth tile of an own pong, the triple of the
// discard, every four of a kind (not of wild tiles), the wild tile; a time-out sends the first.
TEST_F(Claims, CandidateOrderAndTheTimedOutChoice) {
    OwnPong(0x88);
    c.table.WildTile = kWild;
    c.flags.LastDiscard = 0x45;
    Run({kWild, 0x88, 0x45, 0x45, 0x45, 0x22, 0x22, 0x22, 0x22, 0x15, 0x11});
    struct Case {
        int kinds;
        std::vector<int> choices;
        Sent first;
    };
    const Case cases[] = {
        {0x70, {16, 8, 9, 12, 7}, {7, 64, 0, 0, 0x2015}},
        {0x30, {9, 12}, {7, 16, 0x2045, 0x2045, 0x2045}},
        {0x20, {12}, {7, 32, 0x2022, 0x2022, 0x2022}},
        {0x40, {16, 8, 7}, {7, 64, 0, 0, 0x2015}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kinds);
        c.table.KongKinds = k.kinds;
        c.flags.ActionState = 3;
        yx::ChooseKong(c);
        EXPECT_EQ(Choices(static_cast<int>(k.choices.size())), k.choices);
        EXPECT_EQ(h.takeQueued(), std::vector<Sent>{k.first});
        for (int j = 0; j < 5; ++j) EXPECT_FALSE(c.form().Gang[j].visible()) << "nothing is shown";
    }
}

// Several candidates: a column of choice pictures from the chow button's height up, at the left edge of
// button 3, and the countdown again at half the turn time.
TEST_F(Claims, SeveralCandidatesAreShownAsChoices) {
    for (const int turn : {8, 5}) {
        SCOPED_TRACE(turn);
        c.flags.TurnSecs = turn;
        c.table.WildTile = kWild;
        Run({0x81, 0x81, 0x81, 0x81, 0x45, 0x45, 0x45, 0x45, 0x22, 0x15, 0x23, 0x24, 0x25, 0x26});
        c.table.KongKinds = 0x61;
        c.flags.ActionState = 2;
        c.flags.TileW[0] = 48;
        c.flags.TileH[0] = 78;
        yx::ChooseKong(c);
        EXPECT_TRUE(h.takeQueued().empty());
        yx::MainForm& f = c.form();
        for (int j = 0; j < 3; ++j) {
            EXPECT_TRUE(f.Gang[j].visible()) << j;
            EXPECT_TRUE(f.Gang[j].enabled());
            EXPECT_DOUBLE_EQ(f.Gang[j].width(), 48 * 0.8);
            EXPECT_DOUBLE_EQ(f.Gang[j].top(), f.Operation[0].top() - j * 0.8 * 78 * 0.8);
            EXPECT_EQ(f.Gang[j].left(), f.Operation[3].left());
        }
        EXPECT_FALSE(f.Gang[3].visible());
        EXPECT_EQ(Choices(3), (std::vector<int>{13, 4, 8}));
        EXPECT_EQ(c.flags.Countdown, turn / 2);
        EXPECT_TRUE(c.conn.TickFlag[6]);
        EXPECT_TRUE(f.Number->visible());
        for (int j = 0; j < 5; ++j) f.Gang[j].setVisible(false);
    }
}

TEST_F(Claims, NeverMoreCandidatesThanChoicePictures) {
    c.table.WildTile = kWild;
    c.table.Seats[0].FirstConcealed = 0;  // eighteen tiles from slot 0: more candidates than pictures
    Run({0x81, 0x81, 0x81, 0x81, 0x45, 0x45, 0x45, 0x45, 0x22, 0x22, 0x22, 0x22, 0x15, 0x16, 0x16, 0x16, 0x16,
         kWild});
    c.table.KongKinds = 0x60;
    c.flags.ActionState = 2;
    yx::ChooseKong(c);
    int shown = 0;
    for (int j = 0; j < 5; ++j) shown += c.form().Gang[j].visible();
    EXPECT_EQ(shown, 5);
}

// Four wild tiles are no concealed kong the player is offered to choose; automatic play, which decided
// on that kong from its own list, requests it from the same list.
TEST_F(Claims, FourWildTilesAreNoManualConcealedKongButAnAutomaticOne) {
    c.table.WildTile = kWild;
    Run({kWild, kWild, kWild, kWild, 0x45, 0x46, 0x22, 0x23, 0x24, 0x11, 0x11});
    c.table.KongKinds = 0x20;
    c.flags.ActionState = 2;
    yx::ChooseKong(c);
    EXPECT_TRUE(h.takeQueued().empty());
    for (int j = 0; j < 5; ++j) EXPECT_FALSE(c.form().Gang[j].visible());
    EXPECT_FALSE(yx::FindAutoKongCandidates(c));
    EXPECT_EQ(c.table.KongChoice[0], 4);
    c.flags.ActionState = 3;
    yx::ChooseKong(c);
    const int t = 0x2000 | kWild;
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 32, t, t, t}}));
}

TEST_F(Claims, TheAutomaticCheckRefusesALoneWildTile) {
    c.table.WildTile = kWild;
    c.table.KongKinds = 0x40;
    Run({kWild, 0x45});
    EXPECT_FALSE(yx::FindAutoKongCandidates(c)) << "fewer than six tiles";
    Run({kWild, 0x45, 0x46, 0x22, 0x23, 0x24, 0x11});
    EXPECT_TRUE(yx::FindAutoKongCandidates(c));
    Run({kWild, 0x45, 0x46, 0x22, 0x23, 0x15, 0x11});
    EXPECT_FALSE(yx::FindAutoKongCandidates(c)) << "the red dragon comes first";
    Run({kWild, kWild, 0x46, 0x22, 0x23, 0x24, 0x11});
    EXPECT_FALSE(yx::FindAutoKongCandidates(c)) << "two wild tiles";
}

TEST_F(Claims, TheRequestsAsTheyAreSent) {
    Run({0x25, 0x26, 0x45});
    yx::SendSingleKong(c, 4);
    yx::SendWin(c);
    yx::SendPass(c);
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{7, 64, 0, 0, 0x2025}, {7, 128, 0, 0, 0}, {7, 1, 0, 0, 0}}));
    EXPECT_TRUE(c.flags.ClaimAnswered) << "a win answers the offer too";
    EXPECT_EQ(c.table.Seats[0].Slot[1], (yx::TileSlot{yx::SlotSingleKong, 0x25, 0}));
}

TEST_F(Claims, ARequestOutsideTheRunIsARunTimeError) {
    Run({0x25, 0x26, 0x27});
    EXPECT_THROW(yx::SendExposedKong(c, 5), platform::RuntimeError);
    EXPECT_THROW(yx::SendSingleKong(c, 3), platform::RuntimeError);
    c.flags.LastDiscardImage = -1;
    EXPECT_THROW(yx::SendChow(c, 4, 5), platform::RuntimeError);
    EXPECT_THROW(yx::SendPong(c, 0x11), platform::RuntimeError) << "no pair";
    EXPECT_TRUE(h.takeQueued().empty());
}

// A discarded 3 of characters with 1, 2, 4 and 5 of characters in the run: three options in this
// order, shown as six pictures in pairs stacked upwards.
TEST_F(Claims, ChowOptionsOfTheDiscard) {
    c.table.WildTile = 0x88;
    c.flags.LastDiscard = 0x43;
    c.flags.LastDiscardImage = 100;
    Run({0x81, 0x45, 0x41, 0x44, 0x42, 0x27, 0x13});
    yx::ChooseChow(c, 0x43);
    EXPECT_TRUE(h.takeQueued().empty());
    const yx::SeatRecord& s = c.table.Seats[0];
    std::vector<std::pair<int, int>> options;
    for (int k = 0; k < 3; ++k)
        options.emplace_back(s.Slot[c.table.ChowChoice[2 * k]].Tile,
                             s.Slot[c.table.ChowChoice[2 * k + 1]].Tile);
    EXPECT_EQ(options, (std::vector<std::pair<int, int>>{{0x41, 0x42}, {0x42, 0x44}, {0x44, 0x45}}));
    yx::MainForm& f = c.form();
    for (int j = 0; j < 6; ++j) {
        EXPECT_TRUE(f.Chi[j].visible()) << j;
        EXPECT_DOUBLE_EQ(f.Chi[j].left(), f.Operation[1].left() + (j % 2) * 48 * 0.8);
        EXPECT_DOUBLE_EQ(f.Chi[j].top(), f.Operation[0].top() - (j / 2) * 0.8 * 78 * 0.8);
    }
    EXPECT_EQ(c.flags.Countdown, c.flags.TurnSecs / 2);
}

}  // namespace
