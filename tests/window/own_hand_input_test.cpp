// The mouse on the own hand: hovering raises a tile and changes nothing else, a click discards only
// while a discard is allowed and the hand holds 3n + 2 tiles, a right click elsewhere passes, and
// after a win the hidden tiles turn face up on a click.
#include "window/own_hand_input.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "connection/hand_messages.h"
#include "connection/message_frame.h"
#include "platform/resources.h"
#include "results/player_card.h"
#include "support/hand_table.h"
#include "support/table_invariants.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

using testing_support::CheckTableInvariants;
using testing_support::Describe;
using testing_support::DiscardFrame;
using testing_support::FaceOf;
using testing_support::HandTable;
using testing_support::PassFrame;
using testing_support::Sent;

namespace {

const std::vector<int> kOwn14 = {0x81, 0x45, 0x13, 0x22, 0x89, 0x41, 0x16,
                                 0x27, 0x84, 0x12, 0x47, 0x28, 0x81, 0x23};

platform::MouseEvent Button(platform::MouseButton b) { return {b, 0, 5, 5}; }
platform::MouseEvent At(double x, double y) { return {platform::MouseButton::None, 0, x, y}; }

QImage Resource(const QString& entry) {
    return platform::Picture::fromResource(platform::gifResourcePath(entry.toInt())).image();
}

// The six claim buttons as an offer lights them: shown, enabled, with their lit pictures.
void LightClaimButtons(yx::Client& c) {
    for (int k = 0; k < 6; ++k) {
        platform::Image& b = c.form().Operation[k];
        b.setVisible(true);
        b.setEnabled(true);
        yx::LoadTablePicture(c, b, c.win.PicOp[3 * k + 1]);
    }
}

// After an answer all six are hidden and disabled and show their idle pictures.
void ExpectIdleClaimButtons(yx::Client& c) {
    for (int k = 0; k < 6; ++k) {
        const platform::Image& b = c.form().Operation[k];
        EXPECT_FALSE(b.visible()) << k;
        EXPECT_FALSE(b.enabled()) << k;
        EXPECT_EQ(b.picture().image(), Resource(c.win.PicOp[3 * k])) << k;
    }
}

class OwnHand : public ::testing::TestWithParam<QSize> {
  protected:
    OwnHand() : h(GetParam()) {
        h.startHand(0);
        h.dealAll(0, kOwn14);
        h.wildTile(0x29, 0x28);
        h.offer(0x01);
    }
    const yx::SeatRecord& own() const { return c.table.Seats[0]; }
    int image(int slot) const { return own().Slot[slot].ImageNo; }
    double sx() const { return c.flags.ScaleX; }

    HandTable h;
    yx::Client& c = h.c;
};

INSTANTIATE_TEST_SUITE_P(BothScales, OwnHand, ::testing::Values(QSize(1280, 1024), QSize(800, 600)));

// The discard of the fifth tile with the offer still open: the pass and then the discard frame, the
// tile face down in the centre, the hand closed up and one shorter.
// The timed-out-turn streak starts again, the claim buttons go idle, the clock goes away, and the tile
// in the centre no longer takes the hand pointer.
TEST_P(OwnHand, ClickDiscards) {
    const int clicked = image(8);
    const int code = own().Slot[8].Tile;
    c.conn.TimeoutStreak = 2;
    LightClaimButtons(c);
    h.im(clicked).onMouseMove(At(2, 2));
    ASSERT_EQ(h.im(clicked).cursorShape(), platform::CursorShape::Custom);
    h.im(clicked).onMouseDown(Button(platform::MouseButton::Right));
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{PassFrame(), DiscardFrame(code)}));
    EXPECT_EQ(c.conn.TimeoutStreak, 0);
    ExpectIdleClaimButtons(c);
    EXPECT_FALSE(c.form().Time_Img->visible());
    EXPECT_FALSE(c.form().Number->visible());
    h.im(clicked).onMouseMove(At(2, 2));
    EXPECT_EQ(h.im(clicked).cursorShape(), platform::CursorShape::Default);
    EXPECT_EQ(own().ConcealedCount, 13);
    EXPECT_FALSE(c.flags.MayDiscard);
    EXPECT_EQ(c.flags.ActionState, 2);
    EXPECT_TRUE(c.flags.ClaimAnswered);
    EXPECT_EQ(c.flags.LastDiscardImage, clicked);
    EXPECT_EQ(c.flags.LastDiscarder, 0);
    EXPECT_TRUE(h.shows(clicked, 8));
    const bool big = sx() == 1.0;
    EXPECT_EQ(h.im(clicked).width(), big ? 36 : 28);
    EXPECT_EQ(h.im(clicked).height(), big ? 50 : 39);
    EXPECT_DOUBLE_EQ(h.im(clicked).left(), (h.c.form().Pic1->scaleWidth() - (big ? 48 : 38)) / 2);
    if (big) {
        EXPECT_EQ(QPointF(h.im(clicked).left(), h.im(clicked).top()), QPointF(488, 345));
    }
    EXPECT_EQ(c.form().Pic1->displayList().front(), &h.im(clicked));
    const int step = big ? 48 : 38;
    for (int i = 4; i < 17; ++i) EXPECT_EQ(h.im(image(i)).left(), own().HandX + step * i) << i;
    EXPECT_FALSE(c.conn.TickFlag[6]);
    EXPECT_EQ(Describe(CheckTableInvariants(c)), "");
}

// The next discard takes a drawn tile into its place: the wild tile goes in front, or, once the hand is
// open, sorts in with the others.
TEST_P(OwnHand, DiscardResortsTheHand) {
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        HandTable t(GetParam());
        t.startHand(0);
        t.dealAll(0, kOwn14);
        t.wildTile(0x29, 0x28);
        t.offer(0x01);
        t.c.table.HandOpened = opened;
        const yx::SeatRecord& s = t.c.table.Seats[0];
        const int first = s.FirstConcealed;
        t.im(s.Slot[first + 8].ImageNo).onMouseDown(Button(platform::MouseButton::Left));  // 0x23
        t.draw(1);
        t.discard(1, 0x11);
        t.draw(0, 0x29);
        t.offer(0x01);
        t.takeQueued();
        t.im(s.Slot[first].ImageNo).onMouseDown(Button(platform::MouseButton::Left));  // 0x81
        EXPECT_EQ(t.takeQueued(), (std::vector<Sent>{PassFrame(), DiscardFrame(0x81)}));
        const std::vector<int> sorted =
            opened ? std::vector<int>{0x81, 0x84, 0x89, 0x41, 0x45, 0x47, 0x22, 0x27, 0x28, 0x29, 0x12, 0x13, 0x16}
                   : std::vector<int>{0x29, 0x81, 0x84, 0x89, 0x41, 0x45, 0x47, 0x22, 0x27, 0x28, 0x12, 0x13, 0x16};
        EXPECT_EQ(t.ownCodes(), sorted);
        for (int i = 0; i < 13; ++i)
            EXPECT_TRUE(t.shows(s.Slot[first + i].ImageNo, yx::kLargeFaces + FaceOf(0, sorted[i]))) << i;
    }
}

// After a pung the hand of 11 tiles is on its discard turn: a right-click pass keeps the countdown, and
// the tile clicked is discarded; the run closes up behind the meld.
TEST_P(OwnHand, DiscardAfterAPung) {
    h.im(image(8)).onMouseDown(Button(platform::MouseButton::Left));
    h.draw(3);
    h.discard(3, 0x81);
    h.offer(0x09);
    h.announce(0, 8, 0x81, 0x81, 0x81);
    h.offer(0x01);
    h.takeQueued();
    ASSERT_EQ(own().ConcealedCount, 11);
    h.im(60).onMouseDown(Button(platform::MouseButton::Right));
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_TRUE(c.conn.TickFlag[6]);
    EXPECT_TRUE(c.form().Number->visible());
    const int first = own().FirstConcealed;
    const int code = own().Slot[first + 2].Tile;
    h.im(image(first + 2)).onMouseDown(Button(platform::MouseButton::Left));
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{DiscardFrame(code)});
    EXPECT_EQ(own().ConcealedCount, 10);
    for (int i = first; i < first + 10; ++i) {
        EXPECT_EQ(h.im(image(i)).left(), own().HandX + i * c.flags.TileW[0]) << i;
        EXPECT_EQ(h.im(image(i)).top(), own().HandY) << i;
    }
}

// With 3n + 1 tiles there is nothing to discard: the click changes nothing and sends nothing.
TEST_P(OwnHand, NoDiscardWithoutThreeNPlusTwoTiles) {
    yx::SeatRecord& s = c.table.Seats[0];
    s.ConcealedCount = 13;
    h.im(image(17)).move(488, 345, 36, 50);
    c.flags.LastDiscardImage = image(17);
    yx::ShowTileFace(c, image(17), 8);
    const yx::SeatRecord before = s;
    const QRectF place = h.im(image(6)).rect();
    yx::MJ_Image_MouseDown(c, image(6), Button(platform::MouseButton::Left));
    EXPECT_TRUE(h.takeQueued().empty());
    EXPECT_EQ(s.ConcealedCount, 13);
    EXPECT_EQ(h.im(image(6)).rect(), place);
    EXPECT_TRUE(c.flags.MayDiscard);
    EXPECT_EQ(c.flags.ActionState, 0);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(s.Slot[i], before.Slot[i]);
}

// No discard while none is allowed, during an automatic action after a time-out, or with the link down.
TEST_P(OwnHand, NoDiscardWhileNotAllowed) {
    const std::vector<std::function<void(yx::SharedFlags&)>> gates = {
        [](yx::SharedFlags& g) { g.MayDiscard = false; },
        [](yx::SharedFlags& g) { g.ActionState = 3; },
        [](yx::SharedFlags& g) { g.LoginOk = false; },
    };
    for (std::size_t k = 0; k < gates.size(); ++k) {
        const yx::SharedFlags before = c.flags;
        gates[k](c.flags);
        const QRectF place = h.im(image(6)).rect();
        yx::MJ_Image_MouseDown(c, image(6), Button(platform::MouseButton::Left));
        EXPECT_TRUE(h.takeQueued().empty()) << k;
        EXPECT_EQ(own().ConcealedCount, 14) << k;
        EXPECT_EQ(h.im(image(6)).rect(), place) << k;
        c.flags = before;
    }
}

// The pointer raises the tile under it by 10 pixels and lowers the one raised before; on the board the
// tile stays raised while the pointer is less than 10 pixels below it. Nothing of the game changes.
TEST_P(OwnHand, HoverRaisesAndLowers) {
    const yx::SeatRecord before = own();
    const double y = own().HandY;
    yx::MJ_Image_MouseMove(c, image(5), At(2, 2));
    EXPECT_EQ(h.im(image(5)).top(), y - 10);
    EXPECT_EQ(h.im(image(5)).cursorShape(), platform::CursorShape::Custom);
    yx::MJ_Image_MouseMove(c, image(7), At(2, 2));
    EXPECT_EQ(h.im(image(5)).top(), y);
    EXPECT_EQ(h.im(image(7)).top(), y - 10);
    yx::MJ_Image_MouseMove(c, image(7), At(2, 3));
    EXPECT_EQ(h.im(image(7)).top(), y - 10);
    EXPECT_EQ(h.im(image(7)).cursorShape(), platform::CursorShape::Custom) << "a raised tile keeps the pointer";
    const platform::Image& raised = h.im(image(7));
    const double bottom = raised.top() + raised.height();
    yx::Pic1_MouseMove(c, At(raised.left() + 5, bottom + 5));
    EXPECT_EQ(raised.top(), y - 10);
    yx::Pic1_MouseMove(c, At(raised.left() + 5, bottom + 10));
    EXPECT_EQ(raised.top(), y);
    yx::MJ_Image_MouseMove(c, image(7), At(2, 2));
    yx::Pic1_MouseMove(c, At(raised.left(), raised.top() + 5));
    EXPECT_EQ(raised.top(), y) << "the left edge is outside";
    const int wall = c.table.BackDrawPos;
    yx::MJ_Image_MouseMove(c, wall, At(2, 2));
    EXPECT_EQ(h.im(wall).cursorShape(), platform::CursorShape::Default);
    const yx::SeatRecord& after = own();
    EXPECT_EQ(after.ConcealedCount, before.ConcealedCount);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(after.Slot[i], before.Slot[i]);
    EXPECT_TRUE(h.takeQueued().empty());
}

// A right click on a wall tile while the pass button shows passes the offer: the claim buttons go idle,
// the timed-out-turn streak stays. On the own discard turn the countdown keeps running and the
// discard that follows sends no second pass.
TEST_P(OwnHand, RightClickOnTheWallPasses) {
    c.conn.TimeoutStreak = 2;
    LightClaimButtons(c);
    h.im(60).onMouseDown(Button(platform::MouseButton::Right));
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_TRUE(c.conn.TickFlag[6]);
    EXPECT_TRUE(c.form().Number->visible());
    ExpectIdleClaimButtons(c);
    EXPECT_EQ(c.conn.TimeoutStreak, 2);
    EXPECT_EQ(c.flags.ActionState, 0);
    yx::MJ_Image_MouseDown(c, 60, Button(platform::MouseButton::Right));
    EXPECT_TRUE(h.takeQueued().empty()) << "the pass button is gone";
    const int code = own().Slot[6].Tile;
    yx::MJ_Image_MouseDown(c, image(6), Button(platform::MouseButton::Left));
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{DiscardFrame(code)});
}

// Off the own discard turn (13 tiles) the pass also stops the countdown and takes the clock away.
TEST_P(OwnHand, RightClickPassOffTheOwnTurnStopsTheCountdown) {
    h.im(image(8)).onMouseDown(Button(platform::MouseButton::Left));
    h.offer(0x09);
    h.takeQueued();
    c.flags.Countdown = 4;
    h.im(60).onMouseDown(Button(platform::MouseButton::Right));
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_FALSE(c.conn.TickFlag[6]);
    EXPECT_EQ(c.flags.Countdown, c.flags.TurnSecs);
    EXPECT_FALSE(c.form().Number->visible());
    EXPECT_FALSE(c.form().Time_Img->visible());
    ExpectIdleClaimButtons(c);
}

// An own tile on wall image 0 is raised and lowered like any other, through the controls.
TEST_P(OwnHand, HoverOnTheTileOfWallImageZero) {
    HandTable t(GetParam());
    t.startHand(0);
    t.c.table.FrontDrawPos = 134;
    t.c.table.BackDrawPos = 132;
    t.dealAll(0, kOwn14);
    const yx::SeatRecord& s = t.c.table.Seats[0];
    int zero = -1;
    for (int i = s.FirstConcealed; i < s.FirstConcealed + 14; ++i)
        if (s.Slot[i].ImageNo == 0) zero = i;
    ASSERT_GE(zero, 0);
    const int other = s.Slot[zero == s.FirstConcealed ? zero + 1 : s.FirstConcealed].ImageNo;
    const double y = s.HandY;
    t.im(0).onMouseMove(At(2, 2));
    EXPECT_EQ(t.im(0).top(), y - 10);
    t.im(other).onMouseMove(At(2, 2));
    EXPECT_EQ(t.im(0).top(), y);
    t.im(0).onMouseMove(At(2, 2));
    t.c.form().Pic1->onMouseMove(At(1, 1));
    EXPECT_EQ(t.im(0).top(), y);
}

// A pointer movement over the board hides the player card.
TEST_P(OwnHand, BoardHidesThePlayerCard) {
    c.conn.Players[1].Nickname = QStringLiteral("Bob");
    c.form().Tou[1].onMouseMove(platform::MouseEvent{});
    ASSERT_TRUE(yx::Information(c).window.isVisible());
    c.form().Pic1->onMouseMove(At(1, 1));
    EXPECT_FALSE(yx::Information(c).window.isVisible());
}

// After a win: another seat's concealed kong turns its top tile up once.
TEST_P(OwnHand, AfterTheWinTheHiddenKongTurnsUp) {
    c.table.HiddenKongImage[0] = 90;
    c.table.HiddenKongTile[0] = 0x45;
    c.table.HiddenKongSeat[0] = 2;
    c.table.HiddenKongCount = 1;
    yx::MJ_Image_MouseDown(c, 90, Button(platform::MouseButton::Left));
    EXPECT_FALSE(h.shows(90, FaceOf(2, 0x45))) << "no winner yet";
    c.flags.WinnerSeat = 2;
    yx::MJ_Image_MouseDown(c, 90, Button(platform::MouseButton::Left));
    EXPECT_TRUE(h.shows(90, FaceOf(2, 0x45)));
    EXPECT_EQ(c.table.HiddenKongImage[0], -1);
}

// A revealed wall tile at wall position 0 is a tile like any other.
TEST_P(OwnHand, AfterTheWinAWallTileAtPositionZeroTurnsUp) {
    c.flags.WinnerSeat = 1;
    c.table.WallPeekCount = 3;
    c.table.WallPeekTile[2] = 0x27;
    c.table.WallPeekImage[0] = 50;
    c.table.WallPeekImage[1] = 51;
    c.table.WallPeekImage[2] = 0;
    c.table.FrontDrawPos = 0;
    h.im(0).onMouseDown(Button(platform::MouseButton::Left));
    EXPECT_TRUE(h.shows(0, FaceOf(0, 0x27)));
    EXPECT_DOUBLE_EQ(h.im(0).left(), (400 + 90) * sx());
    EXPECT_EQ(c.table.WallPeekImage[2], -1);
}

// A wall tile whose entry in the reveal frame is no tile (11 00 27 00 00: the second back tile) shows
// no face of another tile: it goes to its place in the row face down and the game goes on, the other
// revealed tile still turning up. Wall image 0, which no entry lists, does nothing.
TEST_P(OwnHand, AfterTheWinAWallTileThatIsNoTileStaysFaceDown) {
    c.flags.WinnerSeat = 0;
    c.flags.MayDiscard = false;
    const QByteArray payload("\x11\x00\x27\x00\x00", 5);
    for (int k = 0; k < payload.size(); ++k)
        c.conn.CurFrame[yx::kPayloadStart + k] = static_cast<std::uint8_t>(payload[k]);
    yx::MessageHeader reveal;
    reveal.MsgType = 15;
    reveal.Seat = static_cast<std::uint8_t>(h.bit(0));
    yx::HandleRevealTiles(c, reveal);
    ASSERT_EQ(c.table.WallPeekCount, 2);
    const int noTile = c.table.WallPeekImage[1], tile = c.table.WallPeekImage[0];
    const int before = h.face(noTile);
    h.im(noTile).onMouseDown(Button(platform::MouseButton::Left));
    EXPECT_FALSE(c.ended());
    EXPECT_EQ(h.face(noTile), before);
    EXPECT_EQ(h.im(noTile).rect(), QRectF((400 + 45) * sx(), 340 * c.flags.ScaleY, 45 * sx(), 60 * c.flags.ScaleY));
    EXPECT_EQ(c.table.WallPeekImage[1], -1);
    h.im(tile).onMouseDown(Button(platform::MouseButton::Left));
    EXPECT_TRUE(h.shows(tile, FaceOf(0, 0x11)));
    EXPECT_EQ(c.table.WallPeekImage[0], -1);
    const QRectF zero = h.im(0).rect();
    const int face = h.face(0);
    h.im(0).onMouseDown(Button(platform::MouseButton::Left));
    EXPECT_EQ(h.im(0).rect(), zero);
    EXPECT_EQ(h.face(0), face);
}

// After a win, a click on a revealed wall tile: the tiles above it drop into its place, then it goes
// face up to its place in the row of five. Wall side 2 (positions 68-101) is the wall opposite, where a
// dropped tile goes behind the others.
constexpr int kIndicator = 120;

struct WallClick {
    const char* name;
    int back, front;
    std::array<int, 5> entries;              // the revealed tiles' wall positions, -1 once shown
    int entry;                               // the one clicked
    std::vector<std::pair<int, int>> moves;  // image q ends where image r stood
    int toBack;                              // the image sent behind all others, -1 for none
};
void PrintTo(const WallClick& k, std::ostream* os) { *os << k.name; }

class WallTileClick : public ::testing::TestWithParam<WallClick> {
  protected:
    WallTileClick() { h.startHand(0); }
    HandTable h;
    yx::Client& c = h.c;
};

TEST_P(WallTileClick, TheTilesAboveDropAndTheTileTurnsUp) {
    const WallClick& k = GetParam();
    yx::TableState& t = c.table;
    c.flags.WinnerSeat = 3;
    t.BackDrawPos = k.back;
    t.FrontDrawPos = k.front;
    t.IndicatorPos = kIndicator;
    t.WallPeekCount = 5;
    for (int n = 0; n < 5; ++n) {
        t.WallPeekImage[n] = k.entries[n];
        t.WallPeekTile[n] = 0x21 + n;
    }
    const int clicked = k.entries[k.entry];
    std::vector<QRectF> expected;
    for (int q = 0; q < yx::kWallSize; ++q) expected.push_back(h.im(q).rect());
    const std::vector<QRectF> before = expected;
    const platform::Control* behind = c.form().Pic1->displayList().front();

    h.im(clicked).onMouseDown(Button(platform::MouseButton::Left));
    for (auto [q, r] : k.moves) expected[q].moveTopLeft(before[r].topLeft());
    expected[clicked] = QRectF(400 + 45 * k.entry, 340, 45, 60);
    for (int q = 0; q < yx::kWallSize; ++q) EXPECT_EQ(h.im(q).rect(), expected[q]) << "image " << q;
    EXPECT_EQ(c.form().Pic1->displayList().front(), k.toBack < 0 ? behind : &h.im(k.toBack));
    EXPECT_TRUE(h.shows(clicked, FaceOf(0, 0x21 + k.entry)));
    EXPECT_EQ(t.WallPeekImage[k.entry], -1);
}

const int I = kIndicator;
INSTANTIATE_TEST_SUITE_P(
    Cases, WallTileClick,
    ::testing::Values(
        WallClick{"odd back tile: the indicator drops", 41, 10, {41, 38, 10, 11, 12}, 0, {{I, 41}}, -1},
        WallClick{"odd back tile opposite: the indicator drops behind", 69, 10, {69, 66, 10, 11, 12}, 0,
                  {{I, 69}}, I},
        WallClick{"even tile after an odd back tile: nothing drops", 41, 10, {41, 38, 10, 11, 12}, 1, {}, -1},
        WallClick{"even back tile: the indicator drops", 50, 10, {50, 51, 10, 11, 12}, 0, {{I, 50}}, -1},
        WallClick{"even back tile opposite: the indicator drops, in front", 72, 10, {72, 73, 10, 11, 12}, 0,
                  {{I, 72}}, -1},
        WallClick{"odd tile after an even back tile: the indicator and the back tile drop", 50, 10,
                  {50, 51, 10, 11, 12}, 1, {{I, 50}, {50, 51}}, -1},
        WallClick{"the same opposite: the back tile behind", 72, 10, {72, 73, 10, 11, 12}, 1,
                  {{I, 72}, {72, 73}}, 72},
        WallClick{"odd tile after the shown back tile: the indicator drops", 50, 10, {-1, 51, 10, 11, 12}, 1,
                  {{I, 51}}, -1},
        WallClick{"the same opposite: the indicator behind", 72, 10, {-1, 73, 10, 11, 12}, 1, {{I, 73}}, I},
        WallClick{"odd tile after a back tile at position 0: as after a shown one", 0, 10, {0, 1, 10, 11, 12},
                  1, {{I, 1}}, -1},
        WallClick{"odd front tile: nothing drops", 50, 11, {50, 51, 11, 12, 13}, 2, {}, -1},
        WallClick{"even front tile: nothing drops", 50, 10, {50, 51, 10, 11, 12}, 2, {}, -1},
        WallClick{"odd tile after the front tile: the front tile drops", 50, 10, {50, 51, 10, 11, 12}, 3,
                  {{10, 11}}, -1},
        WallClick{"the same with an odd back tile", 41, 12, {41, 38, 12, 13, 14}, 3, {{12, 13}}, -1},
        WallClick{"odd tile after the shown front tile: nothing drops", 50, 10, {50, 51, -1, 11, 12}, 3, {},
                  -1},
        WallClick{"last tile opposite: the tile before drops behind", 50, 79, {50, 51, 79, 80, 81}, 4,
                  {{80, 81}}, 80},
        WallClick{"odd tile after a tile at position 0: nothing drops", 50, 135, {50, 51, 135, 0, 1}, 4, {},
                  -1}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
