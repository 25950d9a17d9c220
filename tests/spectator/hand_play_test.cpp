// The watched table's deals, draws and discards.
#include <gtest/gtest.h>

#include <functional>

#include "spectator_table.h"
#include "table/wall.h"

namespace {

using testing_support::FaceOf;
using testing_support::kWatchedHand;
using testing_support::SpectatorTable;

TEST(SpectatorDraw, LaysEverySeatsTilesFaceDownAtItsHandPlaces) {
    SpectatorTable s;
    s.startHand(0);
    s.c.table.WildTile = 0;  // as a snapshot whose wild byte was 0 leaves it: no wild tile known
    s.dealAll(0, kWatchedHand);
    // The second deal to each seat is its slots 4 to 7... the first deal: slots 4-7 of the watched hand.
    const double lefts[4] = {211, 259, 307, 355};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(s.slotImage(0, 4 + k).left(), lefts[k]);
        EXPECT_DOUBLE_EQ(s.slotImage(0, 4 + k).top(), 564);
        EXPECT_TRUE(s.shows(s.seat(0).Slot[4 + k].ImageNo, 7));
    }
    EXPECT_DOUBLE_EQ(s.slotImage(1, 4).left(), 143);
    EXPECT_DOUBLE_EQ(s.slotImage(1, 4).top(), 262);
    EXPECT_DOUBLE_EQ(s.slotImage(2, 4).left(), 698);
    EXPECT_DOUBLE_EQ(s.slotImage(2, 4).top(), 122);
    EXPECT_DOUBLE_EQ(s.slotImage(3, 4).left(), 917);
    EXPECT_DOUBLE_EQ(s.slotImage(3, 4).top(), 472.5);
    for (int r = 1; r < 4; ++r) EXPECT_TRUE(s.shows(s.seat(r).Slot[4].ImageNo, 36 * r + 7));
    // Its last two tiles came singly while no wild tile was known: no gap.
    EXPECT_DOUBLE_EQ(s.slotImage(0, 16).left(), 211 + 48 * 12);
    EXPECT_DOUBLE_EQ(s.slotImage(0, 17).left(), 211 + 48 * 13);
    // The watched hand keeps its codes in arrival order; the others keep none.
    EXPECT_EQ(s.ownCodes(), kWatchedHand);
    EXPECT_EQ(s.seat(1).Slot[4].Tile, 0);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(s.seat(r).ConcealedCount, r == 0 ? 14 : 13);
}

TEST(SpectatorDraw, TheWatchedDrawStandsApartOnceTheWildTileIsKnownOrFromTheBack) {
    SpectatorTable s;
    s.playedHand(kWatchedHand);
    s.sdiscard(0, 0x11);
    const int filed = s.c.flags.LastDiscardImage;
    const QPointF inPile(s.im(filed).left(), s.im(filed).top());
    s.sdraw(0, 0x47);
    EXPECT_EQ(QPointF(s.im(filed).left(), s.im(filed).top()), inPile) << "the discard stays in its pile";
    const int last = s.seat(0).FirstConcealed + s.seat(0).ConcealedCount - 1;
    EXPECT_DOUBLE_EQ(s.slotImage(0, last).left(), s.X(0) + 48 * last + 24);
    EXPECT_DOUBLE_EQ(s.slotImage(0, last - 1).left(), s.X(0) + 48 * (last - 1));
    // A replacement draw comes from the back, the watched tile with the gap; the pointer takes the upper
    // and then the lower tile of a stack and goes back.
    const int back = s.c.table.BackDrawPos;
    s.c.table.DrawFromFront = false;
    s.sdiscard(0, 0x47);
    s.c.table.DrawFromFront = false;
    s.sdraw(0, 0x48);
    EXPECT_EQ(s.seat(0).Slot[last].ImageNo, back);
    EXPECT_EQ(s.c.table.BackDrawPos, yx::NextBackPos(back));
    EXPECT_TRUE(s.c.table.DrawFromFront);
}

TEST(SpectatorDraw, TheWallWalksStepOverTheWildIndicator) {
    SpectatorTable s;
    s.playedHand(kWatchedHand);
    yx::TableState& t = s.c.table;
    t.BackDrawPos = (t.IndicatorPos + 2) % 136;
    const int expected[4] = {(t.IndicatorPos + 2) % 136, (t.IndicatorPos + 3) % 136, (t.IndicatorPos + 1) % 136,
                             (t.IndicatorPos + 134) % 136};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(yx::TakeSpectatorBack(s.c), expected[k]);
    t.FrontDrawPos = t.IndicatorPos;
    EXPECT_EQ(yx::TakeSpectatorFront(s.c), (t.IndicatorPos + 1) % 136);
    EXPECT_EQ(t.FrontDrawPos, (t.IndicatorPos + 2) % 136);
}

TEST(SpectatorDraw, ATilePastTheLastSlotEndsTheProgram) {
    SpectatorTable s;
    s.startHand(0);
    s.dealAll(0, kWatchedHand);
    yx::RunGuarded(s.c, [&] {
        for (int k = 0; k < 2; ++k) s.sdeal(1);
    });
    EXPECT_TRUE(s.c.ended());
    ASSERT_FALSE(s.t.lobby.received.empty());
    EXPECT_EQ(s.t.lobby.received.back().message.message, 0x112u);  // the lobby window restored
}

TEST(SpectatorDraw, AFrameWhoseSeatIsNoSeatIsIgnored) {
    SpectatorTable s;
    s.startHand(0);
    platform::CheckedArray<int, 4> p;
    const int front = s.c.table.FrontDrawPos;
    for (int seat : {0, 3, 6, 12, 15}) yx::SpectatorDrawTiles(s.c, seat, 4, p);
    EXPECT_EQ(s.c.table.FrontDrawPos, front);
    yx::SpectatorDrawTiles(s.c, 0x10 | s.bit(2), 4, p);  // the high bits of the seat byte do not count
    EXPECT_EQ(s.seat(2).ConcealedCount, 4);
}

class SpectatorDiscard : public testing::TestWithParam<QSize> {};

TEST_P(SpectatorDiscard, FilesEveryDiscardAtOnceFaceUpWithTheDiscardersVoice) {
    SpectatorTable s(GetParam());
    s.playedHand(kWatchedHand);
    s.c.conn.Players[2].VoiceSet = QStringLiteral("27");
    s.c.conn.Players[2].VoiceId = QStringLiteral("30");
    s.c.conn.Players[2].Gender = 1;
    s.c.conn.Players[2].VoiceSex = 3;
    const double slept = s.t.clock.sleptSeconds();
    const int before = s.seat(2).ConcealedCount;
    const int image = s.seat(2).Slot[s.seat(2).FirstConcealed + before - 1].ImageNo;
    const int x = s.seat(2).DiscardX, y = s.seat(2).DiscardY;
    s.t.sound.setVolume(-2000);
    s.sdiscard(2, 0x87);
    EXPECT_EQ(s.t.sound.volume(), 0) << "the voice plays at full volume";
    EXPECT_EQ(s.seat(2).ConcealedCount, before - 1);
    EXPECT_EQ(s.c.flags.LastDiscardImage, image);
    EXPECT_EQ(s.c.flags.LastDiscarder, 2);
    EXPECT_TRUE(s.shows(image, FaceOf(2, 0x87)));
    EXPECT_DOUBLE_EQ(s.im(image).left(), x);
    EXPECT_DOUBLE_EQ(s.im(image).top(), y);
    EXPECT_DOUBLE_EQ(s.im(image).width(), yx::RoundHalfEven(30 * s.sx()));
    EXPECT_EQ(s.c.table.PrevPileX, x);
    EXPECT_EQ(s.seat(2).DiscardX, x - yx::RoundHalfEven(30 * s.sx()));
    EXPECT_EQ(s.t.sound.log.last(), QStringLiteral("play v27301347.wav once"));
    EXPECT_EQ(s.t.clock.sleptSeconds(), slept);  // no snapshot laid: nothing pauses
    EXPECT_EQ(s.c.flags.TileW[2], yx::RoundHalfEven(37 * s.sx()));
}

// Once a snapshot is laid each seat's discard shows for a second at 1.2 times its pile size, rounded to
// whole pixels, in the board's centre: the left and top seats' in front of everything, the bottom and
// right seats' behind it. Then it is filed and the seat's tile size is its hand size again.
TEST_P(SpectatorDiscard, OnceASnapshotIsLaidTheDiscardIsShownEnlargedForASecond) {
    SpectatorTable s(GetParam());
    s.playedHand(kWatchedHand);
    s.c.table.Snapshot.SnapshotLaid = true;
    const bool small = yx::SmallScreen(s.c);
    struct Case {
        QRectF shown[2];  // full-size board, small board
        bool front;
        QSize hand[2];
    };
    const Case cases[4] = {
        {{{490, 354, 43, 60}, {383, 276, 34, 47}}, false, {{48, 78}, {38, 61}}},
        {{{483, 363, 58, 42}, {377, 284, 46, 32}}, true, {{35, 66}, {27, 52}}},
        {{{494, 362, 36, 43}, {386, 283, 28, 34}}, true, {{37, 50}, {29, 39}}},
        {{{483, 363, 58, 42}, {377, 284, 46, 32}}, false, {{35, 66}, {27, 52}}},
    };
    QRectF shown;
    int z = -1;
    const std::function<void()> flush = s.t.clock.beforeBlockingSleep;
    s.t.clock.beforeBlockingSleep = [&] {
        const platform::Image& im = s.im(s.c.flags.LastDiscardImage);
        shown = {im.left(), im.top(), im.width(), im.height()};
        z = im.zIndex();
        if (flush) flush();
    };
    const int top = static_cast<int>(s.c.form().Pic1->displayList().size()) - 1;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(testing::Message() << "seat " << r);
        const Case& k = cases[r];
        const double slept = s.t.clock.sleptSeconds();
        s.sdiscard(r, 0x23);
        EXPECT_DOUBLE_EQ(s.t.clock.sleptSeconds() - slept, 1.0);
        EXPECT_EQ(shown, k.shown[small]);
        EXPECT_EQ(z, k.front ? top : 0);
        const platform::Image& filed = s.im(s.c.flags.LastDiscardImage);
        EXPECT_DOUBLE_EQ(filed.left(), s.c.table.PrevPileX);
        EXPECT_DOUBLE_EQ(filed.top(), s.c.table.PrevPileY);
        EXPECT_EQ(QSize(s.c.flags.TileW[r], s.c.flags.TileH[r]), k.hand[small]);
    }
    s.t.clock.beforeBlockingSleep = flush;
}

TEST_P(SpectatorDiscard, TheWatchedHandKeepsItsRealTilesAndABadCodeShowsABackWithoutAVoice) {
    SpectatorTable s(GetParam());
    s.playedHand(kWatchedHand);
    // The 5 of bamboo is discarded: its code leaves by the last slot, the other codes stay in the hand.
    s.sdiscard(0, 0x25);
    std::vector<int> want = kWatchedHand;
    want.erase(want.begin() + 3);  // one 5 of bamboo gone, the 9 of bamboo in its slot
    want.insert(want.begin() + 3, 0x29);
    want.pop_back();
    EXPECT_EQ(s.ownCodes(), want);
    EXPECT_TRUE(s.shows(s.c.flags.LastDiscardImage, FaceOf(0, 0x25)));
    // No tile: the back shows, nothing is said, the discard is still filed.
    const int logged = s.t.sound.log.size();
    s.sdiscard(3, 0x9A);
    EXPECT_TRUE(s.shows(s.c.flags.LastDiscardImage, 36 * 3 + 8));
    EXPECT_EQ(s.t.sound.log.size(), logged);
    EXPECT_EQ(s.c.table.RightPileCount, 1);
}

TEST_P(SpectatorDiscard, ADiscardFromAnEmptyHandSkipsWhatItCannotDo) {
    SpectatorTable s(GetParam());
    s.startHand(0);
    s.sdiscard(1, 0x23);
    EXPECT_FALSE(s.c.ended());
    EXPECT_EQ(s.c.flags.LastDiscardImage, -1);
    EXPECT_EQ(s.seat(1).ConcealedCount, 0);
    EXPECT_EQ(s.seat(1).DiscardX, s.seat(1).RowStartX);
    // A hand emptied after a chow: the slot before its run still names a tile that lies in the pile.
    s.sdeal(0);
    s.sdeal(1);
    s.sdiscard(0, 0x23);
    s.sop(1, 4, 0x21, 0x22, 0x23);
    s.sdiscard(1, 0x41);
    s.sdiscard(1, 0x42);  // the last hidden tile is filed like any other
    EXPECT_GE(s.c.flags.LastDiscardImage, 0);
    EXPECT_TRUE(s.shows(s.c.flags.LastDiscardImage, FaceOf(1, 0x42)));
    EXPECT_EQ(s.seat(1).ConcealedCount, 0);
    const int y = s.seat(1).DiscardY;
    s.sdiscard(1, 0x43);
    EXPECT_EQ(s.c.flags.LastDiscardImage, -1);
    EXPECT_EQ(s.seat(1).DiscardY, y) << "nothing more is filed";
    EXPECT_FALSE(s.c.ended());
}

INSTANTIATE_TEST_SUITE_P(BothScales, SpectatorDiscard, testing::Values(QSize(1280, 1024), QSize(800, 600)));

}  // namespace
