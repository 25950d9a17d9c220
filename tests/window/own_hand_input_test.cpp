// The mouse on the own hand: hovering raises a tile and changes nothing else, a click discards only
// while a discard is allowed and the hand holds 3n + 2 tiles, a right click elsewhere passes, and
// after a win the hidden tiles turn face up on a click.
#include "window/own_hand_input.h"

#include <gtest/gtest.h>

#include "support/hand_table.h"
#include "support/table_invariants.h"
#include "table/tile_face.h"
#include "connection/hand_messages.h"
#include "connection/message_frame.h"
#include "window/main_form.h"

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
TEST_P(OwnHand, ClickDiscards) {
    const int clicked = image(8);
    const int code = own().Slot[8].Tile;
    yx::MJ_Image_MouseDown(c, clicked, Button(platform::MouseButton::Right));
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{PassFrame(), DiscardFrame(code)}));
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
    EXPECT_FALSE(c.form().Operation[5].visible());
    EXPECT_EQ(Describe(CheckTableInvariants(c)), "");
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

TEST_P(OwnHand, NoDiscardWhileNotAllowed) {
    c.flags.MayDiscard = false;
    yx::MJ_Image_MouseDown(c, image(6), Button(platform::MouseButton::Left));
    EXPECT_TRUE(h.takeQueued().empty());
    EXPECT_EQ(own().ConcealedCount, 14);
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
    const platform::Image& raised = h.im(image(7));
    const double bottom = raised.top() + raised.height();
    yx::Pic1_MouseMove(c, At(raised.left() + 5, bottom + 5));
    EXPECT_EQ(raised.top(), y - 10);
    yx::Pic1_MouseMove(c, At(raised.left() + 5, bottom + 10));
    EXPECT_EQ(raised.top(), y);
    const int wall = c.table.BackDrawPos;
    yx::MJ_Image_MouseMove(c, wall, At(2, 2));
    EXPECT_EQ(h.im(wall).cursorShape(), platform::CursorShape::Default);
    const yx::SeatRecord& after = own();
    EXPECT_EQ(after.ConcealedCount, before.ConcealedCount);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(after.Slot[i], before.Slot[i]);
    EXPECT_TRUE(h.takeQueued().empty());
}

// A right click on a wall tile while the pass button shows passes the offer; on the own discard turn
// the countdown keeps running.
TEST_P(OwnHand, RightClickOnTheWallPasses) {
    yx::MJ_Image_MouseDown(c, 60, Button(platform::MouseButton::Right));
    EXPECT_EQ(h.takeQueued(), std::vector<Sent>{PassFrame()});
    EXPECT_TRUE(c.conn.TickFlag[6]);
    EXPECT_FALSE(c.form().Operation[5].visible());
    yx::MJ_Image_MouseDown(c, 60, Button(platform::MouseButton::Right));
    EXPECT_TRUE(h.takeQueued().empty()) << "the pass button is gone";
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
    yx::MJ_Image_MouseDown(c, 0, Button(platform::MouseButton::Left));
    EXPECT_TRUE(h.shows(0, FaceOf(0, 0x27)));
    EXPECT_DOUBLE_EQ(h.im(0).left(), (400 + 90) * sx());
    EXPECT_EQ(c.table.WallPeekImage[2], -1);
}

// A wall tile whose entry in the reveal frame is no tile (11 00 27 00 00: the second back tile) shows
// no face of another tile: it goes to its place in the row face down and the game goes on, the other
// revealed tile still turning up.
TEST_P(OwnHand, AfterTheWinAWallTileThatIsNoTileStaysFaceDown) {
    c.flags.WinnerSeat = 1;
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
}

}  // namespace
