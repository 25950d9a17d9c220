// The hand messages: the hand start with its walls, dice and pointers, the claim offer with its buttons
// and countdown, the tiles counted as seen, the wild tile and its indicator, the wall tiles after a hand.
#include "connection/hand_messages.h"

#include <gtest/gtest.h>

#include "connection/dispatcher.h"
#include "connection/exit_window.h"
#include "connection/frame_rings.h"
#include "connection/scheduler.h"
#include "platform/container.h"
#include "platform/resources.h"
#include "server_frames.h"
#include "support/hand_table.h"
#include "support/test_client.h"
#include "table/tile_codes.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

namespace {

using testing_support::TestClient;
using testserver::Frame;
using yx::MessageFrame;

// The Windows system-command message; restored() looks for it together with wParam 0xF120, the
// restore command.
constexpr std::uint32_t kSysCommand = 0x112;

// A server frame received and dispatched as the scheduler's receive block does.
void Receive(yx::Client& c, const MessageFrame& frame) {
    // The order matters: the bytes go into the receive buffer, one message is read from it, and
    // the dispatcher then acts on the header just read. The guard turns an error raised on the way
    // into the client's ended state, which the tests check afterwards.
    yx::RunGuarded(c, [&] {
        yx::ReceiveBytes(c, yx::FrameBytes(frame));
        yx::ReadServerMessage(c);
        yx::DispatchServerMessage(c, c.conn.RecvHeader);
    });
}

// A client with its table window up, cleared and logged in, but without a server: tests hand
// frames to receive() and read the table, the window and the logs of the fakes. Virtual time makes
// the waits inside a handler measurable.
class HandMessages : public ::testing::Test {
  protected:
    HandMessages() {
        t.sound.requireExistingFiles = false;
        testing_support::StartTableWindow(c);
        yx::ClearTableForNewHand(c);
        yx::ResetTableView(c);
        // The local player sits at absolute seat 0: the left seat is 8, the top 4, the right 2.
        const int bits[4] = {1, 8, 4, 2};
        // Frames name a seat by its bit, while the client's arrays use the place as seen from the
        // local player. With this mapping, a frame for seat 8 lands in Seats[1] and one for seat 4
        // in Seats[2].
        for (int r = 0; r < 4; ++r) c.table.Seats[r].SeatBit = bits[r];
        c.flags.LoginOk = true;
        // Drops whatever start-up played, so the sound checks count just what the messages cause.
        t.sound.log.clear();
    }
    void receive(const MessageFrame& frame) { Receive(c, frame); }
    // The two extra bytes are the dice for the wild tile. They arrive with the hand start and are
    // kept in WildDice until message 14 throws them.
    static MessageFrame handStart(int dealerBit, std::array<int, 4> dice, int w0 = 2, int w1 = 3) {
        return Frame(4, dealerBit, dice, QByteArray().append(char(w0)).append(char(w1)));
    }
    bool restored() const {
        for (const auto& r : t.lobby.received)
            if (r.message.kind == 1 && r.message.message == kSysCommand && r.message.wParam == 0xF120)
                return true;
        return false;
    }
    // Loads the picture afresh from its resource number, so that a control is checked by its
    // pixels and not by a remembered name.
    QImage picture(const QString& entry) const {
        return platform::Picture::fromResource(platform::gifResourcePath(entry.toInt())).image();
    }

    TestClient t;
    // Must stay below t, and f below c: members are initialised in the order of declaration, and
    // each of these references is taken from the one before.
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
};

struct StartCase {
    int dealerBit;
    std::array<int, 4> dice;
    // Expected results: the dealer as an index into Seats, not as a bit, then the wall positions
    // of the front and back draw pointers.
    int dealer, front, back;
};

class HandStart : public HandMessages, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HandStart, BuildsTheWallsThrowsTheDiceAndSetsThePointers) {
    const StartCase& k = GetParam();
    // From here to the frame, the table is filled with leftovers of an earlier hand, so that the
    // checks below prove a reset and not just a fresh client's defaults.
    c.conn.HandNo = 2;
    c.conn.GameClosed = true;
    for (int i = 0; i < 4; ++i) f.OK[i].setVisible(true);
    c.table.SeenCount[1][3] = 2;
    c.table.IndicatorPos = 90;
    // The buttons as an offer of the last hand left them.
    for (int b = 0; b < 6; ++b) {
        f.Operation[b].setVisible(true);
        f.Operation[b].setEnabled(true);
        // Each button has three consecutive entries in PicOp. Entry 3 * b + 1 is the enabled look;
        // the hand start must put back 3 * b, the disabled one.
        yx::LoadTablePicture(c, f.Operation[b], c.win.PicOp[3 * b + 1]);
    }
    receive(handStart(k.dealerBit, k.dice));
    ASSERT_FALSE(c.ended());

    // The dealer is marked with -1; a seat that is not the dealer holds 0.
    EXPECT_EQ(c.table.Seats[k.dealer].Dealer, -1);
    EXPECT_EQ(c.table.FrontDrawPos, k.front);
    EXPECT_EQ(c.table.BackDrawPos, k.back);
    EXPECT_EQ(c.table.WildDice[0], 2);
    EXPECT_EQ(c.table.WildDice[1], 3);
    // The 90 set above must go: the indicator is not known before the wild tile message.
    EXPECT_EQ(c.table.IndicatorPos, -1);
    EXPECT_EQ(t.lobby.posted(), std::vector<std::uint32_t>{0x467});
    EXPECT_EQ(c.conn.HandNo, 3);
    EXPECT_EQ(c.conn.HandStarted, 1);
    EXPECT_TRUE(c.flags.HandRunning);
    EXPECT_TRUE(c.conn.ResultPending);
    EXPECT_FALSE(c.conn.GameClosed);
    EXPECT_TRUE(c.conn.TickFlag[3]);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.OK[i].visible()) << i;
    EXPECT_EQ(c.table.SeenCount[1][3], 0);
    EXPECT_TRUE(f.ZhiNan->visible() && f.Host->visible() && f.Zhuang->visible());
    EXPECT_EQ(f.Zhuang->container().displayList().back(), f.Zhuang) << "the wind label on top";
    for (int b = 0; b < 6; ++b) {
        EXPECT_FALSE(f.Operation[b].visible());
        EXPECT_FALSE(f.Operation[b].enabled());
        EXPECT_EQ(f.Operation[b].picture().image(), picture(c.win.PicOp[3 * b]));
    }
    // ASSERT instead of EXPECT, so a wall that was not built reports one failure and not 136.
    for (int p = 0; p < 136; ++p) ASSERT_TRUE(f.MJ_Image[p].visible()) << p;
    // Two throws: their 0.6 s rests and the 0.6 s between them block; the walls and frames yield.
    EXPECT_NEAR(t.clock.sleptSeconds(), 1.8, 1e-9);
    // Yielding waits are counted apart from the blocking sleeps. Their total may vary a little,
    // from 0.244 to 0.260 seconds.
    EXPECT_GE(t.clock.waitedSeconds(), 0.16 + 42 * 0.002 - 1e-9);
    EXPECT_LE(t.clock.waitedSeconds(), 0.16 + 50 * 0.002 + 1e-9);
    EXPECT_EQ(t.sound.log.filter("play"),
              (QStringList{"play xipai.wav once", "play zhise.wav once", "play zhise.wav once"}));
}

// The positions fit 34 tiles per wall side. With s1 and s2 as the sums of the two throws, front is
// 34 * ((dealer - s1 + 1) mod 4) + 2 * s2, and back is front - 2. First row: dealer 0, s1 = 2, s2
// = 7 gives side 3 and 102 + 14 = 116. Last row: dealer 1, s1 = 5, s2 = 1 + 1 gives side 1 and 34
// + 4 = 38.
INSTANTIATE_TEST_SUITE_P(Cases, HandStart,
                         ::testing::Values(StartCase{1, {1, 1, 3, 4}, 0, 116, 114},
                                           StartCase{4, {6, 6, 6, 6}, 2, 126, 124},
                                           StartCase{1, {0, 1, 3, 4}, 0, 116, 114},  // a 0 counts as 1
                                           StartCase{8, {2, 3, 0, 0}, 1, 38, 36}));

TEST_F(HandMessages, HandStartWithoutADealerEndsAfterTheWalls) {
    // Neither value equals a seat's bit. 3 overlaps bits 1 and 2, so it also shows that the dealer
    // is found by equality and not by masking.
    for (int seat : {0, 3}) {
        SCOPED_TRACE(seat);
        // A new client for each value, since the message ends the one that receives it.
        TestClient other;
        other.sound.requireExistingFiles = false;
        yx::Client& o = other.c();
        testing_support::StartTableWindow(o);
        for (int r = 0; r < 4; ++r) o.table.Seats[r].SeatBit = 1 << r;
        Receive(o, handStart(seat, {1, 1, 1, 1}));
        EXPECT_TRUE(o.ended());
        EXPECT_EQ(other.boxes.shown, QStringList{QStringLiteral("有玩家退出，游戏结束！")});
        // The post happens before the dealer is looked up, so the lobby gets it even though the
        // hand cannot start.
        EXPECT_EQ(other.lobby.posted(), std::vector<std::uint32_t>{0x467});
        EXPECT_EQ(other.clock.sleptSeconds(), 0.0) << "no dice";
    }
}

TEST_F(HandMessages, HandStartWithADieAboveSixTakesTheErrorExit) {
    // Too low and too high are treated differently: a 0 is raised to 1, as in the HandStart cases,
    // while a 7 is an error that ends the program and restores the lobby.
    receive(handStart(1, {1, 7, 3, 4}));
    EXPECT_TRUE(c.ended());
    EXPECT_TRUE(restored());
}

TEST_F(HandMessages, HandStartClosesTheExitWindowAndASpectatorClearsTheTableFirst) {
    yx::ShowExitWindow(c);
    ASSERT_TRUE(yx::ExitWindowVisible(c));
    c.flags.IsSpectator = true;
    // Five leftover tiles in the watched hand: a spectator's hand start has to clear them itself
    // before it builds the walls.
    c.table.Seats[0].ConcealedCount = 5;
    receive(handStart(1, {1, 1, 3, 4}));
    EXPECT_FALSE(yx::ExitWindowVisible(c));
    EXPECT_TRUE(c.conn.TableCleared);
    EXPECT_EQ(c.table.Seats[0].ConcealedCount, 0);
    EXPECT_EQ(c.table.FrontDrawPos, 116);
}

TEST_F(HandMessages, HandStartStopsWhenTheTableIsResetDuringTheWalls) {
    auto timer = t.clock.createTimer();
    // 50 ms falls inside the wait for the walls, which lasts at least 0.16 seconds and lets timers
    // run. The reset therefore happens in the middle of the handler.
    timer->setInterval(50);
    timer->onTimer = [&] {
        timer->setEnabled(false);
        yx::ClearTableForNewHand(c);
    };
    timer->setEnabled(true);
    // A marker that the reset leaves alone. If the handler went on after its wait, it would write
    // 116 here.
    c.table.FrontDrawPos = 7;
    receive(handStart(1, {1, 1, 3, 4}));
    EXPECT_FALSE(c.ended());
    EXPECT_EQ(c.table.FrontDrawPos, 7);
    EXPECT_EQ(c.table.Seats[0].Dealer, 0);
    // No sleep means no dice: the handler returns right after the walls, before the dealer, the
    // pointers and the post to the lobby.
    EXPECT_EQ(t.clock.sleptSeconds(), 0.0);
    EXPECT_TRUE(t.lobby.posted().empty());
}

struct OfferCase {
    // The offer as a bit set: 1 pass, 4 chow, 8 pong, 16, 32 and 64 the kinds of kong, 128 win.
    int bits;
    bool visible[6];
    bool enabled[6];
    int opState[6];
    // When a kong is offered, the whole bit set is kept, pass bit included (0x41 stays 0x41);
    // without a kong it is 0.
    int kongKinds;
};

class ClaimOffer : public HandMessages, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ClaimOffer, ButtonsStatesAndCountdown) {
    const OfferCase& k = GetParam();
    c.flags.TurnSecs = 8;
    c.flags.ClaimAnswered = true;
    c.flags.ActionState = 1;
    // Button 3 is enabled in none of the cases, so this 2 must be back at 0 each time. The lines
    // above it set stale values in the same way.
    c.table.OpState[3] = 2;
    receive(Frame(6, 1, {k.bits, 0, 0, 0}));
    for (int b = 0; b < 6; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(f.Operation[b].visible(), k.visible[b]);
        EXPECT_EQ(f.Operation[b].enabled(), k.enabled[b]);
        EXPECT_EQ(c.table.OpState[b], k.opState[b]);
        // The picture has to agree with the enabled state, the second of the button's three
        // entries when enabled and the first when not.
        const QString& pic = c.win.PicOp[3 * b + (k.enabled[b] ? 1 : 0)];
        EXPECT_EQ(f.Operation[b].picture().image(), picture(pic));
    }
    EXPECT_EQ(c.table.KongKinds, k.kongKinds);
    EXPECT_FALSE(c.flags.ClaimAnswered);
    EXPECT_EQ(c.flags.ActionState, 0);
    EXPECT_EQ(c.flags.Countdown, 8);
    EXPECT_EQ(f.Number->caption(), QStringLiteral("8"));
    EXPECT_EQ(f.Number->foreColor(), (platform::Rgb{0, 255, 0}));
    EXPECT_TRUE(f.Number->visible() && f.Time_Img->visible());
    EXPECT_TRUE(c.conn.TickFlag[6]);
    EXPECT_EQ(c.conn.TickCount[6], 0);
    // Above every tile image: the buttons, the clock, and the seconds on the clock.
    const platform::Container& board = f.Number->container();
    // Finds the highest place any tile image has in the drawing order; a control with a larger
    // index is painted over all of them.
    int tiles = -1;
    for (int p = 0; p < f.MJ_Image.count(); ++p) tiles = std::max(tiles, board.indexOf(f.MJ_Image[p]));
    // Starts at 2 because buttons 0 and 1 stay hidden and their place in the order does not show.
    for (int b = 2; b < 6; ++b) EXPECT_GT(board.indexOf(f.Operation[b]), tiles) << b;
    EXPECT_GT(board.indexOf(*f.Time_Img), tiles);
    EXPECT_GT(board.indexOf(*f.Number), board.indexOf(*f.Time_Img));
}

// The bits add up: 0x0D is 1 + 4 + 8, which enables buttons 0, 1 and 5. The three kong bits share
// button 2, so 0x30 and 0x41 both enable it. Buttons 2 to 5 are shown whatever the bits are,
// greyed where nothing is offered.
INSTANTIATE_TEST_SUITE_P(Bits, ClaimOffer,
                         ::testing::Values(
                             // Pass and win.
                             OfferCase{0x81, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 2, 2}, 0},
                             // Pass, chow and pong: chow and pong enabled but out of sight.
                             OfferCase{0x0D, {0, 0, 1, 1, 1, 1}, {1, 1, 0, 0, 0, 1}, {2, 2, 0, 0, 0, 2}, 0},
                             // Two kong kinds: one kong button.
                             OfferCase{
                                 0x30, {0, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 0}, {0, 0, 2, 0, 0, 0}, 0x30},
                             // A single-tile kong (of the red dragon, the wild tile or to an own pong) and pass.
                             OfferCase{
                                 0x41, {0, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1}, {0, 0, 2, 0, 0, 2}, 0x41},
                             // Bit 1 means nothing.
                             OfferCase{0x02, {0, 0, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0}));

// An offer for another seat changes nothing; nor does any offer on a spectator's client, which answers
// none, not even for the seat it watches: no claim button, no countdown.
TEST_F(HandMessages, OfferForAnotherSeatOrToASpectatorChangesNothing) {
    for (const bool spectator : {false, true}) {
        SCOPED_TRACE(spectator ? "spectator, the watched seat" : "another seat");
        c.flags.IsSpectator = spectator;
        // Countdown 3 and the answered claim are markers: an accepted offer would set the
        // countdown to TurnSecs and clear ClaimAnswered.
        c.flags.Countdown = 3;
        c.flags.ClaimAnswered = true;
        receive(Frame(6, spectator ? 1 : 8, {0x81, 0, 0, 0}));
        for (int b = 0; b < 6; ++b) EXPECT_FALSE(f.Operation[b].visible() || f.Operation[b].enabled()) << b;
        EXPECT_TRUE(c.flags.ClaimAnswered);
        EXPECT_EQ(c.flags.Countdown, 3);
        EXPECT_FALSE(c.conn.TickFlag[6]);
        EXPECT_FALSE(f.Number->visible());
    }
}

TEST_F(HandMessages, OfferWithTheHandAtThreeNPlusTwoAllowsTheDiscard) {
    // 13 is 3 * 4 + 1, a hand waiting for a tile; 14 is 3 * 4 + 2, a hand with one tile to give
    // away. The third offer repeats 13 to show that the permission, once set, stays.
    c.table.Seats[0].ConcealedCount = 13;
    receive(Frame(6, 1, {0x01, 0, 0, 0}));
    EXPECT_FALSE(c.flags.MayDiscard);
    c.table.Seats[0].ConcealedCount = 14;
    receive(Frame(6, 1, {0x01, 0, 0, 0}));
    EXPECT_TRUE(c.flags.MayDiscard);
    c.table.Seats[0].ConcealedCount = 13;
    receive(Frame(6, 1, {0x01, 0, 0, 0}));
    EXPECT_TRUE(c.flags.MayDiscard) << "the offer does not clear it";
}

// In robot mode the offer's countdown runs out into automatic play, which takes an offered single-tile
// kong: here of a wild tile, drawn as the fourth.
TEST(ClaimOfferToTheRobot, TakesASingleTileKong) {
    testing_support::HandTable h;
    yx::Client& c = h.c;
    h.startHand(1);
    // Three copies of 0x49 are dealt, and the draw below brings the fourth after 0x49 has become
    // the wild tile.
    h.dealAll(1, {0x49, 0x49, 0x49, 0x44, 0x45, 0x46, 0x22, 0x23, 0x24, 0x27, 0x27, 0x27, 0x28});
    h.wildTile(0x49, 0x48);
    h.draw(0, 0x49);
    c.flags.RobotMode = true;
    c.flags.TurnSecs = 1;
    Receive(c, Frame(6, h.bit(0), {0x41, 0, 0, 0}));
    ASSERT_TRUE(c.form().Operation[2].enabled());
    // 40 ticks of 50 ms are two seconds, enough for the one-second countdown to run out and
    // automatic play to answer.
    for (int i = 0; i < 2 * 20; ++i) yx::TimerBong_Timer(c);
    // The answer is a single message of type 7 with operation 64, the offered kong; the low byte
    // of its last value is the tile, 0x49.
    EXPECT_EQ(h.takeQueued(), (std::vector<testing_support::Sent>{{7, 64, 0, 0, 0x2049}}));
}

TEST_F(HandMessages, RobotModeCountsDownFromZeroAfterTheFirstOffer) {
    c.flags.RobotMode = true;
    c.flags.TurnSecs = 1;
    receive(Frame(6, 1, {0x01, 0, 0, 0}));
    EXPECT_EQ(c.flags.Countdown, 1);
    // The first offer copies TurnSecs into the countdown and then lowers it to 0, so later offers
    // in robot mode start at 0.
    EXPECT_EQ(c.flags.TurnSecs, 0);
    receive(Frame(6, 1, {0x01, 0, 0, 0}));
    EXPECT_EQ(c.flags.Countdown, 0);
}

TEST_F(HandMessages, AnnouncedMeldsCountTheirTilesAsSeen) {
    struct Case {
        int op, t0, t1, t2;
        // The counter to watch and its expected growth. The high digit of a tile code is a single
        // bit whose position is the suit, and the low digit is the rank: 0x23 is suit 1, rank 3,
        // and 0x87 is suit 3, rank 7.
        int suit, rank, added;
    };
    const Case cases[] = {
        {8, 0x23, 0x23, 0x23, 1, 3, 2},  // pong: the first two tiles
        {4, 0x41, 0x41, 0x43, 2, 1, 2},  // chow of 1, 1 (as sent): tiles(2) is not counted
        {4, 0x41, 0x42, 0x43, 2, 3, 0},
        {16, 0x00, 0x00, 0x87, 3, 7, 3},  // kong on a discard: three of tiles(2)
        {64, 0x00, 0x00, 0x15, 0, 5, 1},  // single-tile kong
        {32, 0x00, 0x00, 0x19, 0, 9, 0},  // a concealed kong stays hidden (and no tile is looked at)
        {128, 0x11, 0x11, 0x11, 0, 1, 0},
        {1, 0x00, 0x00, 0x00, 0, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.op);
        // The cases share one table and some touch the same suit, so the growth is compared and
        // not the total.
        const int before = c.table.SeenCount[k.suit][k.rank];
        platform::CheckedArray<int, 3> tiles;
        tiles[0] = k.t0, tiles[1] = k.t1, tiles[2] = k.t2;
        yx::CountAnnouncedTilesSeen(c, k.op, tiles);
        EXPECT_EQ(c.table.SeenCount[k.suit][k.rank] - before, k.added);
    }
    platform::CheckedArray<int, 3> noTile;
    // 0x20 has rank 0 and is no tile. A pong looks at it and throws; a concealed kong returns
    // before reading the tiles, so the same array passes.
    noTile[0] = 0x20, noTile[1] = 0x23, noTile[2] = 0x23;
    EXPECT_THROW(yx::CountAnnouncedTilesSeen(c, 8, noTile), platform::RuntimeError);
    EXPECT_NO_THROW(yx::CountAnnouncedTilesSeen(c, 32, noTile));
}

// The dispatcher counts the tiles and then lays the meld; the spectator counts nothing.
TEST(AnnouncedOperation, PongOfAnotherSeatIsCountedAndLaid) {
    testing_support::HandTable h;
    yx::Client& c = h.c;
    h.startHand(1);
    h.dealAll(1, {0x81, 0x45, 0x13, 0x22, 0x89, 0x41, 0x16, 0x27, 0x84, 0x12, 0x47, 0x28, 0x81});
    h.discard(1, 0x17);
    h.draw(2);
    h.discard(2, 0x47);
    Receive(c, Frame(7, h.bit(3), {8, 0x47, 0x47, 0x47}));
    ASSERT_FALSE(c.ended());
    EXPECT_EQ(c.table.SeenCount[2][7], 2);
    int pong = 0;
    // Adds 1 for each slot that is both marked as pong and holds 0x47; a complete meld takes three
    // slots.
    for (const yx::TileSlot& slot : c.table.Seats[3].Slot)
        pong += slot.Kind == yx::SlotPong && slot.Tile == 0x47;
    EXPECT_EQ(pong, 3) << "the meld is laid";

    c.flags.IsSpectator = true;
    Receive(c, Frame(7, h.bit(2), {8, 0x23, 0x23, 0x23}));
    // The pong of 0x23 would have raised this counter to 2 on a player's client.
    EXPECT_EQ(c.table.SeenCount[1][3], 0);
}

TEST_F(HandMessages, AnnouncedTileThatIsNoTileTakesTheErrorExit) {
    // The throw from the counting, tested directly above, here comes through the dispatcher and
    // becomes the program's error exit.
    receive(Frame(7, 8, {8, 0x20, 0x23, 0x23}));
    EXPECT_TRUE(c.ended());
    EXPECT_TRUE(restored());
}

// The own hand is sorted again with the wild tiles in front.
TEST_F(HandMessages, WildTileFindsTheIndicatorShowsBothAndCountsIt) {
    receive(handStart(1, {1, 1, 3, 4}));
    // Four own tiles with the coming wild tile 0x43 first and last, so the sort has to move one of
    // them.
    receive(Frame(1, 1, {0x43, 0x81, 0x27, 0x43}));
    const double slept = t.clock.sleptSeconds();
    receive(Frame(14, 0, {0, 0, 0x1243, 0x3442}));  // high bytes do not count
    ASSERT_FALSE(c.ended());
    EXPECT_EQ(c.table.WildTile, 0x43);
    EXPECT_EQ(c.table.IndicatorTile, 0x42);
    EXPECT_TRUE(c.table.WildKnown);
    // The wild dice 2 and 3 total 5. The indicator is found by going back four stacks of two from
    // the back pointer: 114 - 2 * (5 - 1) = 106. The back pointer itself stays at 114, as the tile
    // there has not been taken.
    EXPECT_EQ(c.table.IndicatorPos, 106);
    EXPECT_EQ(c.table.BackDrawPos, 114);
    EXPECT_NEAR(t.clock.sleptSeconds() - slept, 0.6, 1e-9) << "one throw";
    EXPECT_TRUE(f.WL_Image->visible());
    // 0x43 is suit 2, rank 3, so its entry is 144 + 18 + 2 = 164. The indicator 0x42 on the next
    // line uses another block of pictures: 108 + 18 + 1 = 127.
    EXPECT_EQ(f.WL_Image->picture().image(), picture(c.win.PicTile[144 + 9 * 2 + 3 - 1]));
    EXPECT_EQ(f.MJ_Image[106].picture().image(), picture(c.win.PicTile[36 * 3 + 9 * 2 + 2 - 1]));
    EXPECT_EQ(c.table.SeenCount[2][2], 1);
    const yx::SeatRecord& own = c.table.Seats[0];
    ASSERT_EQ(own.ConcealedCount, 4);
    const int sorted[4] = {0x43, 0x43, 0x81, 0x27};
    for (int k = 0; k < 4; ++k) {
        // The slot gives both the tile and the number of its image on the board; checking the two
        // shows that the pictures followed the sort.
        const yx::TileSlot& slot = own.Slot[own.FirstConcealed + k];
        EXPECT_EQ(slot.Tile, sorted[k]) << k;
        EXPECT_EQ(f.MJ_Image[slot.ImageNo].picture().image(),
                  picture(c.win.PicTile[yx::kLargeFaces + yx::TileFaceOf(0, sorted[k])]))
            << k;
    }
}

TEST_F(HandMessages, WildDiceTotalOneMovesTheBackPointer) {
    // Total 1 + 0 = 1 puts the indicator on the back pointer's own tile: 114 - 2 * (1 - 1) = 114.
    // That tile is no longer there to draw, so the pointer moves on to 115, the other tile of the
    // stack. The 0 still counts as 0 for the position, although the throw leaves a 1 in WildDice.
    receive(handStart(1, {1, 1, 3, 4}, 1, 0));
    receive(Frame(14, 0, {0, 0, 0x43, 0x42}));
    EXPECT_EQ(c.table.IndicatorPos, 114);
    EXPECT_EQ(c.table.BackDrawPos, 115);
    EXPECT_EQ(c.table.WildDice[1], 1) << "shown as 1 by the throw";
}

TEST_F(HandMessages, WildTileThatIsNoTileTakesTheErrorExit) {
    receive(handStart(1, {1, 1, 3, 4}));
    // 0x4A has rank 10, beyond the 9 ranks of a suit.
    receive(Frame(14, 0, {0, 0, 0x4A, 0x42}));
    EXPECT_TRUE(c.ended());
    EXPECT_TRUE(restored());
}

TEST_F(HandMessages, FirstRevealKeepsTheWallTiles) {
    c.table.BackDrawPos = 115;
    c.table.FrontDrawPos = 30;
    // The length 5 is needed because the bytes contain zeros. A zero ends the list, so two tiles
    // are kept. Their images run from the back of the wall: 115 finishes its stack, and the next
    // stack begins at its even place, 112.
    receive(Frame(15, 8, {}, QByteArray("\x11\x27\0\0\0", 5)));
    EXPECT_EQ(c.table.WallPeekCount, 2);
    EXPECT_EQ(c.table.WallPeekTile[0], 0x11);
    EXPECT_EQ(c.table.WallPeekTile[1], 0x27);
    EXPECT_EQ(c.table.WallPeekImage[0], 115);
    EXPECT_EQ(c.table.WallPeekImage[1], 112);
    receive(Frame(15, 4, {}, QByteArray("\x13\x14\x15\x16\x17", 5)));
    // While a reveal is stored, a later one is ignored; setting the count to 0 below makes room
    // for the next.
    EXPECT_EQ(c.table.WallPeekCount, 2);
    EXPECT_EQ(c.table.WallPeekTile[0], 0x11);

    c.table.WallPeekCount = 0;
    receive(Frame(15, 4, {}, QByteArray("\x13\x14\x15\x16\x17", 5)));
    EXPECT_EQ(c.table.WallPeekCount, 5);
    // The first two revealed tiles belong to the back of the wall, the remaining three to the
    // front pointer: 30, 31 and 32.
    EXPECT_EQ(c.table.WallPeekImage[2], 30);
    EXPECT_EQ(c.table.WallPeekImage[4], 32);
    EXPECT_FALSE(c.ended());
}

// The deal and the draw give the seat its tiles and the discard takes one, with their sounds; on a
// spectator's table the watched seat takes the deal and the draw alike.
TEST_F(HandMessages, DealDrawAndDiscard) {
    c.table.DiscardTaken = true;
    receive(Frame(1, 1, {0x11, 0x12, 0x13, 0x14}));
    EXPECT_FALSE(c.table.DiscardTaken);
    // Tiles of another seat arrive as zeros; they are counted all the same, four per deal.
    receive(Frame(1, 8, {0, 0, 0, 0}));
    receive(Frame(5, 1, {0, 0, 0, 0x15}));
    receive(Frame(2, 8, {0, 0, 0, 0x23}));
    ASSERT_FALSE(c.ended());
    // Four dealt and one drawn for the own seat; the left seat has four dealt and one discarded.
    EXPECT_EQ(c.table.Seats[0].ConcealedCount, 5);
    EXPECT_EQ(c.table.Seats[1].ConcealedCount, 3);
    EXPECT_EQ(c.flags.LastDiscard, 0x23);
    EXPECT_EQ(c.flags.LastDiscarder, 1);
    EXPECT_EQ(t.sound.log.filter("play"),
              (QStringList{"play qupai.wav once", "play qupai.wav once", "play dapai.wav once"}));
    c.flags.SoundOn = false;
    receive(Frame(1, 1, {0x21, 0x22, 0x23, 0x24}));
    // The deal still adds tiles with the sound switched off, but the log keeps its three entries.
    EXPECT_EQ(t.sound.log.filter("play").size(), 3);

    c.flags.IsSpectator = true;
    receive(Frame(1, 4, {0, 0, 0, 0}));
    receive(Frame(5, 4, {0, 0, 0, 0}));
    ASSERT_FALSE(c.ended()) << c.endDetail();
    // Seat bit 4 is the top seat, Seats[2]: four tiles from the deal and one from the draw, all
    // sent as zeros.
    EXPECT_EQ(c.table.Seats[2].ConcealedCount, 5);
}

}  // namespace
