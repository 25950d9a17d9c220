// The table snapshot: the table message's reset, each seat frame's side piles, melds and hand, the
// completion's wall, indicator and discard piles, and live play going on from the restored table.
#include "table/snapshot.h"

#include <gtest/gtest.h>

#include "connection/dispatcher.h"
#include "platform/resources.h"
#include "snapshot_frames.h"
#include "support/hand_table.h"
#include "support/table_invariants.h"
#include "table/snapshot_seat.h"
#include "table/tile_codes.h"
#include "window/main_form.h"
#include "window/scaling.h"

using testing_support::CheckTableInvariants;
using testing_support::Describe;
using testing_support::FaceOf;
using testing_support::HandTable;

namespace {

constexpr int kWild = 0x29, kIndicator = 0x28, kRedDragon = 0x15;

int Wrap(int p) { return (p % 136 + 136) % 136; }

// The back count that brings the back pointer from b to target by the completion's arithmetic.
int BackCountFor(int b, int target) {
    const int odd = Wrap(target - b - 1);
    return odd % 2 == 1 ? odd : Wrap(target - b + 3);
}

class Snapshot : public ::testing::Test {
  protected:
    explicit Snapshot(QSize screen = {1280, 1024}) : h(screen) { h.startHand(0); }

    void send(const yx::MessageFrame& f) {
        c.conn.CurFrame = f;
        c.conn.RecvHeader = yx::ReadHeader(f);
        yx::DispatchServerMessage(c, c.conn.RecvHeader);
    }
    void table(int wild = kWild, int indicator = kIndicator) {
        send(testserver::ResumeTable(h.bit(0), 3, 5, wild, indicator));
    }
    // One seat frame of RelativeSeat r.
    // One seat frame of RelativeSeat r; the wall counts default to front and back below.
    void seat(int r, const std::vector<int>& exposed, const std::vector<int>& concealed, int discards = 0,
              int frontCount = -1, int backCount = -1) {
        send(testserver::ResumeSeat(h.bit(r), discards, frontCount < 0 ? front : frontCount,
                                    backCount < 0 ? back : backCount, exposed, concealed));
    }
    // Sets the pointers as the snapshot will find them and the counts every seat frame sends.
    void wall(int frontPos, int backPos, int frontCount, int newBackPos) {
        c.table.FrontDrawPos = frontPos;
        c.table.BackDrawPos = backPos;
        front = frontCount;
        back = BackCountFor(backPos, newBackPos);
    }
    int front = 100, back = 13;
    // A snapshot of bare hands: seat r with these tiles, the others with none.
    void only(int r, const std::vector<int>& exposed, const std::vector<int>& concealed, int wild = kWild) {
        table(wild);
        for (int k = 0; k < 4; ++k) seat(k, k == r ? exposed : std::vector<int>{}, k == r ? concealed : std::vector<int>{});
    }
    const yx::SeatRecord& s(int r) { return c.table.Seats[r]; }
    // The picture of a picture-table entry (a resource id).
    static QImage pictureOf(const QString& id) {
        return platform::Picture::fromResource(platform::gifResourcePath(id.toInt())).image();
    }
    platform::Image& slotImage(int r, int slot) { return h.im(s(r).Slot[slot].ImageNo); }

    HandTable h;
    yx::Client& c = h.c;
};

// The seat layout's worked cases, in the slot numbering of live play: the own melds from slot 1, the
// others' from slot 2.
TEST_F(Snapshot, APongOfTheOwnSeatTakesSlotsOneToThree) {
    only(0, {0x21, 0x21, 0x21}, {});
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(s(0).Slot[k].Kind, yx::SlotPong);
        EXPECT_EQ(s(0).Slot[k].Tile, 0x21);
        EXPECT_DOUBLE_EQ(slotImage(0, k).left(), s(0).HandX + 43 * k);
        EXPECT_DOUBLE_EQ(slotImage(0, k).top(), s(0).HandY);
        EXPECT_EQ(slotImage(0, k).width(), 45);
        EXPECT_EQ(slotImage(0, k).height(), 56);
        EXPECT_TRUE(h.shows(s(0).Slot[k].ImageNo, FaceOf(0, 0x21)));
    }
    EXPECT_EQ(s(0).MeldEnd, 6);
    EXPECT_EQ(s(0).FirstConcealed, 7);
    EXPECT_TRUE(c.table.HandOpened);
}

TEST_F(Snapshot, AKongsFourthTileIsStackedOnItsMiddleTile) {
    only(2, {0x88, 0x88, 0x88, 0x88}, {});
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(s(2).Slot[k].Kind, yx::SlotExposedKong) << k;
    EXPECT_EQ(s(2).Slot[5].ImageNo, -1);
    EXPECT_EQ(s(2).MeldEnd, 7);
    EXPECT_EQ(s(2).FirstConcealed, 7);
    // Pool images in order: the three of the kong, then the fourth.
    const int fourth = Wrap(s(2).Slot[4].ImageNo + 1);
    const platform::Image& middle = slotImage(2, 3);
    EXPECT_DOUBLE_EQ(middle.left(), s(2).HandX - 3 * 34);
    EXPECT_DOUBLE_EQ(h.im(fourth).left(), middle.left());
    EXPECT_DOUBLE_EQ(h.im(fourth).top(), middle.top() - 17);
    EXPECT_TRUE(h.shows(fourth, FaceOf(2, 0x88)));
    EXPECT_TRUE(h.im(fourth).visible());
}

TEST_F(Snapshot, AKongAndElevenConcealedFillTheOwnHand) {
    only(0, {0x88, 0x88, 0x88, 0x88}, {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x41, 0x42, 0x43, 0x81});
    EXPECT_EQ(s(0).FirstConcealed, 7);
    EXPECT_EQ(s(0).ConcealedCount, 11);
    for (int k = 7; k < 18; ++k) EXPECT_EQ(s(0).Slot[k].Kind, yx::SlotConcealed) << k;
}

TEST_F(Snapshot, AChowBesideAPongOfItsLastTileIsReadAsAKong) {
    only(1, {0x45, 0x43, 0x45, 0x44, 0x45, 0x45}, {});
    EXPECT_EQ(s(1).Slot[2].Kind, yx::SlotEmpty);
    EXPECT_EQ(s(1).Slot[3].Kind, yx::SlotEmpty);
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(s(1).Slot[k].Kind, yx::SlotExposedKong) << k;
    EXPECT_EQ(s(1).MeldEnd, 9);
    EXPECT_EQ(s(1).FirstConcealed, 9);
}

TEST_F(Snapshot, WithARedDragonWildTileTheRedPileTakesIt) {
    only(3, {0x15, 0x15}, {}, kRedDragon);
    ASSERT_EQ(c.table.WildTile, kRedDragon);
    EXPECT_EQ(s(3).RedCount, 2);
    EXPECT_EQ(s(3).WildPileCount, 0);
    const int second = c.table.SideTileImage[3][1];
    EXPECT_DOUBLE_EQ(h.im(second).left(), s(3).HandX - 10);
    EXPECT_DOUBLE_EQ(h.im(second).top(), s(3).HandY - 18);
    EXPECT_TRUE(h.shows(second, FaceOf(3, kRedDragon)));
}

TEST(SnapshotSort, ByDescendingSuitBitThenRank) {
    struct Case {
        std::vector<int> in, out;
    };
    for (const Case& k : {Case{{0x81, 0x45, 0x23}, {0x81, 0x45, 0x23}}, Case{{0x23, 0x21, 0x22}, {0x21, 0x22, 0x23}},
                          Case{{0x15, 0x89, 0x11, 0x81}, {0x81, 0x89, 0x11, 0x15}}, Case{{0x33}, {0x33}}}) {
        platform::CheckedArray<int, 24> list{};
        for (std::size_t i = 0; i < k.in.size(); ++i) list[i] = k.in[i];
        yx::SortTileCodes(list, static_cast<int>(k.in.size()));
        for (std::size_t i = 0; i < k.out.size(); ++i) EXPECT_EQ(list[i], k.out[i]) << i;
    }
}

TEST_F(Snapshot, ConcealedTilesLieInFrameOrderFromTheResetsFirstSlot) {
    c.flags.IsSpectator = true;  // the watched hand stays face down
    table();
    // Bytes past the 24th entry are not read, whatever they hold.
    yx::MessageFrame own = testserver::ResumeSeat(h.bit(0), 0, front, back, {}, {0x43, 0x12, 0x81, 0x12});
    own[64] = 0x10;
    own[65] = 0x13;
    send(own);
    for (int k = 1; k < 4; ++k) seat(k, {}, {});
    EXPECT_EQ(s(0).ConcealedCount, 4);
    EXPECT_EQ(s(0).MeldEnd, 3);
    EXPECT_EQ(s(0).FirstConcealed, 4);
    const std::vector<int> want = {0x43, 0x12, 0x81, 0x12};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s(0).Slot[4 + k].Tile, want[static_cast<std::size_t>(k)]);
        EXPECT_DOUBLE_EQ(slotImage(0, 4 + k).left(), s(0).HandX + 48 * (4 + k));
        EXPECT_TRUE(h.shows(s(0).Slot[4 + k].ImageNo, 7));
    }
    EXPECT_FALSE(c.table.HandOpened);
}

// In the player's view the own hand then stands face up as live play holds it: sorted, the wild tiles
// gathered at the front and counted.
TEST_F(Snapshot, TheOwnHandIsShownFaceUpAndSorted) {
    only(0, {}, {0x43, kWild, 0x12, 0x81});
    EXPECT_EQ(h.ownCodes(), (std::vector<int>{kWild, 0x81, 0x43, 0x12}));
    EXPECT_EQ(s(0).WildCount, 1);
    for (int k = 0; k < 4; ++k) {
        const yx::TileSlot& slot = s(0).Slot[4 + k];
        EXPECT_TRUE(h.shows(slot.ImageNo, 144 + FaceOf(0, slot.Tile))) << k;
    }
}

// With melds the own hand is sorted plainly and its leading wild tiles counted.
TEST_F(Snapshot, AnOpenedOwnHandCountsItsLeadingWildTiles) {
    struct Case {
        std::vector<int> concealed, codes;
        int wilds;
    };
    for (const Case& k : {Case{{0x12, kWild, 0x41}, {0x41, kWild, 0x12}, 0}, Case{{0x12, kWild, kWild}, {kWild, kWild, 0x12}, 2}}) {
        only(0, {0x81, 0x81, 0x81}, k.concealed);
        EXPECT_TRUE(c.table.HandOpened);
        EXPECT_EQ(h.ownCodes(), k.codes);
        EXPECT_EQ(s(0).WildCount, k.wilds);
    }
}

TEST_F(Snapshot, MalformedSeatFramesTakeTheErrorExit) {
    struct Case {
        const char* what;
        std::vector<int> exposed, concealed;
    };
    const std::vector<int> fifteen(15, 0x11);
    std::vector<int> distinct;
    for (int suit : {0x20, 0x40, 0x80})
        for (int rank = 1; rank <= 8; ++rank) distinct.push_back(suit | rank);
    for (const Case& k : {Case{"15 concealed", {}, fifteen}, Case{"five red dragons", {0x15, 0x15, 0x15, 0x15, 0x15}, {}},
                          Case{"no picture", {0x10}, {}}, Case{"no tile in the own hand", {}, {0x1A}},
                          Case{"past slot 17", distinct, {}}}) {
        HandTable t;
        t.startHand(0);
        auto& cl = t.c;
        cl.conn.CurFrame = testserver::ResumeTable(t.bit(0), 1, 1, kWild, kIndicator);
        cl.conn.RecvHeader = yx::ReadHeader(cl.conn.CurFrame);
        yx::DispatchServerMessage(cl, cl.conn.RecvHeader);
        const int r = k.exposed.size() == 1 || k.concealed.size() == 1 ? 0 : 1;
        cl.conn.CurFrame = testserver::ResumeSeat(t.bit(r), 0, 10, 10, k.exposed, k.concealed);
        cl.conn.RecvHeader = yx::ReadHeader(cl.conn.CurFrame);
        EXPECT_THROW(yx::DispatchServerMessage(cl, cl.conn.RecvHeader), yx::ProgramEnded) << k.what;
        EXPECT_FALSE(t.t.lobby.received.empty()) << k.what;
    }
}

// The series: the counts of four frames in any seat order, the frames outside a series, the table
// message alone.
TEST_F(Snapshot, TheSeriesKeepsTheLargestFrontAndSmallestBackCount) {
    table();
    const int fronts[4] = {10, 30, 20, 25}, backs[4] = {40, 12, 50, 13}, order[4] = {2, 0, 3, 1};
    for (int k = 0; k < 3; ++k) seat(order[k], {}, {}, 0, fronts[k], backs[k]);
    EXPECT_FALSE(c.table.Snapshot.SnapshotLaid);
    seat(order[3], {}, {}, 0, fronts[3], backs[3]);
    EXPECT_EQ(c.table.Snapshot.ResumeFrontUsed, 30);
    EXPECT_EQ(c.table.Snapshot.ResumeBackUsed, 12);
    EXPECT_TRUE(c.table.Snapshot.SnapshotLaid);
    EXPECT_EQ(c.conn.RecvHeader.Seat, order[3]);
}

TEST_F(Snapshot, ASeatFrameOutsideASeriesIsIgnored) {
    const yx::SeatRecord before = s(1);
    seat(1, {0x21, 0x21, 0x21}, {0x11});
    EXPECT_EQ(s(1).MeldEnd, before.MeldEnd);
    EXPECT_EQ(s(1).ConcealedCount, before.ConcealedCount);
    only(2, {}, {0x11});
    seat(1, {0x21, 0x21, 0x21}, {0x11});  // a fifth frame after a complete series
    EXPECT_EQ(s(1).ConcealedCount, 0);
}

TEST_F(Snapshot, TheTableMessageAloneLeavesACleanTable) {
    c.form().Zhuang->setVisible(false);
    table();
    yx::MainForm& f = c.form();
    for (int p = 0; p < 136; ++p) EXPECT_FALSE(h.im(p).visible()) << p;
    EXPECT_EQ(f.Zhuang->caption(), QStringLiteral("北"));  // seat bit 1
    EXPECT_TRUE(f.Zhuang->visible());
    EXPECT_TRUE(f.Host->visible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.AnNiu[i].enabled()) << i;
        EXPECT_TRUE(c.win.ButtonOff[i]) << i;
        EXPECT_EQ(f.AnNiu[i].picture().image(), pictureOf(c.win.PicButton[2 * i + 1])) << i;
    }
    EXPECT_TRUE(f.AnNiu[3].enabled()) << "the other tool buttons stay as they were";
    EXPECT_FALSE(c.win.ButtonOff[3]);
    EXPECT_EQ(f.Zhuang->zIndex(), static_cast<int>(f.Pic1->displayList().size()) - 1);
    EXPECT_TRUE(c.conn.TableCleared);
    EXPECT_FALSE(c.flags.HandRunning);
    EXPECT_FALSE(c.table.Snapshot.SnapshotLaid);
    EXPECT_EQ(c.table.WildTile, kWild);
    EXPECT_EQ(c.table.Snapshot.ResumeDice[1], 5);
    // The dealer's wind for each seat bit.
    const char* winds[4] = {"北", "西", "南", "东"};
    for (int k = 0; k < 4; ++k) {
        send(testserver::ResumeTable(1 << k, 3, 5, kWild, kIndicator));
        EXPECT_EQ(f.Zhuang->caption(), QString::fromUtf8(winds[k]));
        EXPECT_EQ(c.table.Snapshot.ResumeDealer, 1 << k);
    }
}

// The completion's worked cases: the back pointer and its end stack, the redrawn wall's range.
TEST_F(Snapshot, TheBackCountMovesTheBackPointer) {
    struct Case {
        int back, wantPos, endStack;
        bool endShown;
    };
    for (const Case& k : {Case{12, 109, 108, false}, Case{13, 114, 115, true}}) {
        table();
        c.table.FrontDrawPos = 0;
        c.table.BackDrawPos = 100;
        for (int r = 0; r < 4; ++r) seat(r, {}, {}, 0, 20, r == 2 ? k.back : 100);
        EXPECT_EQ(c.table.BackDrawPos, k.wantPos);
        EXPECT_EQ(h.im(k.endStack).visible(), k.endShown) << k.back;
        if (k.endShown) {
            EXPECT_TRUE(h.shows(k.endStack, 36 * 3 + 8));
        }
        EXPECT_TRUE(h.shows(k.wantPos, 36 * 3 + 8));
    }
}

TEST_F(Snapshot, TheRemainingWallRunsFromTheNewFrontToTheNewBack) {
    struct Case {
        int back;  // the new back pointer wanted
        std::vector<std::pair<int, int>> shown;
        int indicator;  // the pool's first image, unless the redrawn wall holds it
    };
    for (const Case& k : {Case{60, {{4, 60}}, 120}, Case{2, {{4, 135}, {0, 2}}, -1}, Case{4, {{4, 4}}, 120}}) {
        table();
        wall(120, 50, 20, k.back);
        const int count = back;
        for (int r = 0; r < 4; ++r) seat(r, {}, {});
        ASSERT_EQ(c.table.BackDrawPos, k.back);
        EXPECT_EQ(c.table.FrontDrawPos, 4);
        std::vector<bool> want(136, false);
        for (auto [a, b] : k.shown)
            for (int p = a; p <= b; ++p) want[static_cast<std::size_t>(p)] = true;
        if (count % 2 == 1) want[static_cast<std::size_t>(Wrap(k.back + 1))] = true;
        else want[static_cast<std::size_t>(Wrap(k.back - 1))] = false;
        const int indicator = c.table.IndicatorPos;
        EXPECT_EQ(indicator, k.indicator);
        for (int p = 0; p < 136; ++p)
            if (p != indicator) {
                EXPECT_EQ(h.im(p).visible(), want[static_cast<std::size_t>(p)]) << "back " << k.back << " p " << p;
                if (want[static_cast<std::size_t>(p)]) { EXPECT_TRUE(h.shows(p, 36 * (p / 34) + 8)) << p; }
            }
    }
}

// The snapshot at both scales.
class ScaledSnapshot : public Snapshot, public ::testing::WithParamInterface<QSize> {
  protected:
    ScaledSnapshot() : Snapshot(GetParam()) {}
};

// The indicator takes the pool image after the seats' tiles and lies over the stack at the back pointer,
// on whichever wall side that is: sized for that side and the scale, lifted by whole pixels; over an odd
// back position it is not brought to the front.
TEST_P(ScaledSnapshot, TheIndicatorLiesOverTheBackPointerOnEveryWallSide) {
    const int w[4] = {36, 48, 30, 48}, hgt[4] = {50, 35, 36, 35}, lift[4] = {22, 20, 16, 20};
    for (int side = 0; side < 4; ++side)
        for (int targetBack : {34 * side + 20, 34 * side + 21}) {
            SCOPED_TRACE(testing::Message() << "back pointer " << targetBack);
            table();
            wall(Wrap(targetBack + 10), 50, 20, targetBack);
            seat(0, {}, {0x11, 0x12, 0x13, 0x14});
            seat(1, {}, {0x11});
            seat(2, {}, {});
            // How many of the board's other controls, the pool's images left out, lie over the
            // indicator's image: the completion moves none of them.
            const int p = Wrap(targetBack + 15);
            auto at = [&](int image) { return h.im(image).zIndex(); };
            auto over = [&] {
                int n = 0;
                for (const platform::Control* k : c.form().Pic1->displayList()) {
                    bool pooled = false;
                    for (int d = 10; d <= 15; ++d) pooled = pooled || k == &h.im(Wrap(targetBack + d));
                    n += !pooled && k->zIndex() > at(p);
                }
                return n;
            };
            const int overBefore = over();
            if (targetBack % 2 != 0) { ASSERT_GT(overBefore, 0); }
            seat(3, {}, {});
            ASSERT_EQ(c.table.IndicatorPos, p);
            const platform::Image& under = h.im(targetBack);
            EXPECT_DOUBLE_EQ(h.im(p).left(), under.left());
            EXPECT_DOUBLE_EQ(h.im(p).top(), under.top() - lift[side]);
            EXPECT_EQ(h.im(p).width(), yx::RoundHalfEven(w[side] * c.flags.ScaleX));
            EXPECT_EQ(h.im(p).height(), yx::RoundHalfEven(hgt[side] * c.flags.ScaleY));
            EXPECT_TRUE(h.shows(p, FaceOf(side, kIndicator)));
            EXPECT_TRUE(h.im(p).visible());
            // Over an even back position in front of every tile image; else where it lay among the wall.
            if (targetBack % 2 == 0) {
                for (int q = 0; q < 136; ++q)
                    if (q != p) { EXPECT_GT(at(p), at(q)) << q; }
            } else {
                EXPECT_EQ(over(), overBefore);
            }
        }
}

// Exposed red dragons and wild tiles of every seat go onto its two side piles, 18 pixels a tile upwards,
// at the places of the seat's table, and stack as its steps say: against the standing wall, each in
// front of it or behind it, bottom to top.
TEST_P(ScaledSnapshot, RedDragonsAndWildTilesGoOntoEachSeatsSidePiles) {
    enum Z { Back, Front };
    // Side-pile entries (0, 1 red dragons, 4, 5 wild tiles) bottom to top, for the frame order red,
    // wild, red, wild.
    const std::vector<std::pair<int, Z>> stacks[4] = {
        {{0, Front}, {4, Front}, {1, Front}, {5, Front}},
        {{4, Back}, {0, Back}, {1, Front}, {5, Front}},
        {{0, Front}, {4, Front}, {1, Front}, {5, Front}},
        {{4, Front}, {5, Front}, {0, Front}, {1, Front}},
    };
    const int meldW[4] = {45, 45, 34, 45}, meldH[4] = {56, 35, 40, 35};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(testing::Message() << "seat " << r);
        only(r, {0x15, kWild, 0x15, kWild}, {});
        EXPECT_EQ(s(r).RedCount, 2);
        EXPECT_EQ(s(r).WildPileCount, 2);
        EXPECT_EQ(s(r).MeldEnd, r == 0 ? 3 : 4);
        const double x = s(r).HandX, y = s(r).HandY;
        const int w = yx::RoundHalfEven(meldW[r] * c.flags.ScaleX), hh = yx::RoundHalfEven(meldH[r] * c.flags.ScaleY);
        for (int n = 0; n < 2; ++n) {
            const int red = c.table.SideTileImage[r][n], wild = c.table.SideTileImage[r][4 + n];
            const QPointF redAt[4] = {{x, y - 18 * n}, {x, y - 18 * n}, {x, y - 18 * n}, {x - 10, y - 18 * n}};
            const QPointF wildAt[4] = {{x + w - 2, y - 18 * n},
                                       {x - 5, y + (hh - 17) - 18 * n},
                                       {x - w, y - 18 * n},
                                       {x - 15, y - (hh - 17) - 18 * n}};
            EXPECT_EQ(QPointF(h.im(red).left(), h.im(red).top()), redAt[r]) << "red " << n;
            EXPECT_EQ(QPointF(h.im(wild).left(), h.im(wild).top()), wildAt[r]) << "wild " << n;
            EXPECT_EQ(QSizeF(h.im(wild).width(), h.im(wild).height()), QSizeF(w, hh));
            EXPECT_TRUE(h.shows(red, FaceOf(r, 0x15)));
            EXPECT_TRUE(h.shows(wild, FaceOf(r, kWild)));
        }
        // The witnesses: images of the redrawn wall, which the completion shows where they stand.
        std::vector<int> wall;
        for (int d = 5; d < 15; ++d) wall.push_back(Wrap(c.table.FrontDrawPos + d));
        auto rank = [&](int image) {
            int n = 0;
            for (int q : wall) n += h.im(q).zIndex() < h.im(image).zIndex();
            return n;
        };
        int below = -1;
        for (auto [entry, z] : stacks[r]) {
            const int im = c.table.SideTileImage[r][entry];
            EXPECT_EQ(rank(im), z == Front ? 10 : 0) << "entry " << entry;
            EXPECT_GT(h.im(im).zIndex(), below) << "entry " << entry << " lies below the one before";
            below = h.im(im).zIndex();
        }
    }
}

// Every seat's melds and hidden tiles at the places, sizes and stacking of the seat layout (in the
// spectator's view, where the own hand is not laid again): against the standing wall the bottom seat's
// melds come to the front and its hand stays, the left seat's melds and then its hand come to the front
// tile by tile, the top seat's stay, the right seat's go behind tile by tile; a kong's fourth tile comes
// to the front.
TEST_P(ScaledSnapshot, EverySeatsMeldsAndHandLieAndStackAsTheLayoutSays) {
    enum Z { Same, Front, Back };
    const Z melds[4] = {Front, Front, Same, Back}, hands[4] = {Same, Front, Same, Back};
    const int meldW[4] = {45, 45, 34, 45}, meldH[4] = {56, 35, 40, 35};
    const int handW[4] = {48, 35, 36, 35}, handH[4] = {78, 66, 50, 66};
    c.flags.IsSpectator = true;
    const int f0 = c.table.FrontDrawPos;
    wall(f0, c.table.BackDrawPos, 60, Wrap(f0 - 5));
    table();
    // The witnesses: images of the wall the snapshot redraws, which it shows where they stand.
    std::vector<int> witnesses;
    for (int d = 70; d < 80; ++d) witnesses.push_back(Wrap(f0 + d));
    auto rank = [&](int image) {
        int n = 0;
        for (int q : witnesses) n += h.im(q).zIndex() < h.im(image).zIndex();
        return n;
    };
    std::vector<int> before(136);
    for (int p = 0; p < 136; ++p) before[static_cast<std::size_t>(p)] = rank(p);
    const std::vector<int> exposed = {0x11, 0x47, 0x11, 0x47, 0x11, 0x47};  // East, face 0 from the bottom
    for (int r = 0; r < 4; ++r) {
        std::vector<int> e = exposed;
        if (r == 3) e.insert(e.end(), {0x88, 0x88, 0x88, 0x88});
        seat(r, e, {0x11, 0x12, 0x13, 0x14});
    }
    ASSERT_TRUE(c.table.Snapshot.SnapshotLaid);
    const double sx = c.flags.ScaleX, sy = c.flags.ScaleY;
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(testing::Message() << "seat " << r);
        const double x = s(r).HandX, y = s(r).HandY;
        const int mw = yx::RoundHalfEven(meldW[r] * sx), mh = yx::RoundHalfEven(meldH[r] * sy);
        const int hw = yx::RoundHalfEven(handW[r] * sx), hh = yx::RoundHalfEven(handH[r] * sy);
        auto expectStack = [&](const std::vector<int>& images, Z z, const char* what) {
            int below = z == Back ? 1 << 20 : -1;
            for (int im : images) {
                EXPECT_EQ(rank(im), z == Front ? 10 : z == Back ? 0 : before[static_cast<std::size_t>(im)])
                    << what << " image " << im;
                if (z == Same) continue;
                const int at = h.im(im).zIndex();
                EXPECT_TRUE(z == Front ? at > below : at < below) << what << " image " << im << " out of order";
                below = at;
            }
        };
        std::vector<int> meldImages;
        const int first = r == 0 ? 1 : 2;
        for (int k = first; k < s(r).MeldEnd - 2; ++k) {
            const platform::Image& im = slotImage(r, k);
            const QPointF want[4] = {{x + k * (mw - 2), y},
                                     {x - 5 * k, y + k * (mh - 17)},
                                     {x - k * mw, y},
                                     {x - 5 * (k + 2), y - k * (mh - 17)}};
            EXPECT_EQ(QPointF(im.left(), im.top()), want[r]) << "meld slot " << k;
            EXPECT_EQ(QSizeF(im.width(), im.height()), QSizeF(mw, mh)) << "meld slot " << k;
            meldImages.push_back(s(r).Slot[k].ImageNo);
        }
        EXPECT_EQ(static_cast<int>(meldImages.size()), r == 3 ? 9 : 6);
        if (r == 3) {
            // The kong came first in the sorted list: its fourth is the pool image after its three.
            const int fourth = Wrap(s(3).Slot[4].ImageNo + 1);
            EXPECT_EQ(rank(fourth), 10) << "the kong's fourth tile";
            // The fourth tile was laid before the melds behind it, so it lies over them.
            EXPECT_GT(h.im(fourth).zIndex(), h.im(s(3).Slot[4].ImageNo).zIndex());
        }
        expectStack(meldImages, melds[r], "meld");
        std::vector<int> handImages;
        for (int k = s(r).FirstConcealed; k < s(r).FirstConcealed + s(r).ConcealedCount; ++k) {
            const platform::Image& im = slotImage(r, k);
            const QPointF want[4] = {{x + k * hw, y},
                                     {x - 5 * k, y + k * hw / 2.0},
                                     {x - k * hw, y},
                                     {x - 5 * (k + 1), y - (k + 1) * hw / 2.0}};
            EXPECT_EQ(QPointF(im.left(), im.top()), want[r]) << "hand slot " << k;
            EXPECT_EQ(QSizeF(im.width(), im.height()), QSizeF(hw, hh)) << "hand slot " << k;
            EXPECT_TRUE(h.shows(s(r).Slot[k].ImageNo, 36 * r + 7));
            handImages.push_back(s(r).Slot[k].ImageNo);
        }
        EXPECT_EQ(handImages.size(), 4u);
        expectStack(handImages, hands[r], "hand");
        if (hands[r] != Same && melds[r] == hands[r]) {
            EXPECT_TRUE(hands[r] == Front ? h.im(handImages.front()).zIndex() > h.im(meldImages.back()).zIndex()
                                          : h.im(handImages.front()).zIndex() < h.im(meldImages.back()).zIndex())
                << "the hand laid after the melds";
        }
    }
}

// Front counts below what the seats took: the pool's images stay where the seats hold them, the
// indicator is laid after them, and the front pointer points past all of them, so thirty draws later
// every image still lies in one place.
TEST_P(ScaledSnapshot, AFrontCountBelowTheSeatsTilesLeavesThePointerPastThePool) {
    const std::vector<int> own = {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x41, 0x42, 0x43, 0x81, 0x82, 0x83};
    for (int frontCount : {0, 10, 50}) {
        SCOPED_TRACE(testing::Message() << "front count " << frontCount);
        h.startHand(0);
        const int f0 = c.table.FrontDrawPos, b0 = c.table.BackDrawPos;
        wall(f0, b0, frontCount, Wrap(b0 - 5));
        table();
        seat(0, {}, own, 3);
        for (int r = 1; r < 4; ++r) seat(r, {}, std::vector<int>(13, 0), 3);
        ASSERT_EQ(c.table.Snapshot.ResumeTaken, 53);
        EXPECT_EQ(c.table.IndicatorPos, Wrap(f0 + 52));
        EXPECT_EQ(c.table.FrontDrawPos, Wrap(f0 + 53));
        EXPECT_EQ(Describe(CheckTableInvariants(c)), "");
        for (int k = 0; k < 30; ++k) {
            const int r = 1 + k % 3;
            const int image = c.table.FrontDrawPos;
            h.draw(r);
            EXPECT_EQ(s(r).Slot[s(r).FirstConcealed + s(r).ConcealedCount - 1].ImageNo, image);
            h.discard(r, 0x84);
            ASSERT_EQ(Describe(CheckTableInvariants(c)), "") << "after draw " << k + 1;
        }
    }
}

// The discard piles: face down from the pool after the indicator, seat by seat, rows of eight, and the
// guard of the front count.
TEST_F(Snapshot, DiscardPilesAreLaidFromThePool) {
    table();
    wall(0, 130, 14, 130);  // the indicator takes image 0, the piles 1 to 13
    seat(0, {}, {}, 3);
    seat(1, {}, {});
    seat(2, {}, {}, 10);
    seat(3, {}, {});
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(h.im(1 + k).left(), s(0).RowStartX + 36 * k);
        EXPECT_TRUE(h.shows(1 + k, 8));
    }
    EXPECT_EQ(s(2).RowStartY, s(2).DiscardY - (36 - 14));  // a second row begun
    EXPECT_DOUBLE_EQ(h.im(4 + 8).left(), s(2).RowStartX);
    EXPECT_DOUBLE_EQ(h.im(4 + 9).left(), s(2).RowStartX - 30);
    EXPECT_TRUE(h.shows(13, 80));
    EXPECT_EQ(c.table.Snapshot.ResumeTaken, 14);
    EXPECT_EQ(c.flags.LastDiscardImage, 13);
    EXPECT_EQ(c.flags.LastDiscarder, 2);
    EXPECT_TRUE(c.table.DiscardTaken);
}

// The last restored tile names its seat for a claim, the bottom seat's too.
TEST_F(Snapshot, TheLastRestoredTileNamesItsSeat) {
    c.flags.LastDiscarder = 3;
    table();
    wall(0, 130, 14, 130);
    seat(0, {}, {}, 2);
    for (int r = 1; r < 4; ++r) seat(r, {}, {});
    EXPECT_EQ(c.flags.LastDiscardImage, 2);
    EXPECT_EQ(c.flags.LastDiscarder, 0);
}

TEST_F(Snapshot, TheFrontCountEndsThePiles) {
    table();
    wall(0, 130, 4, 130);  // the indicator and three pile tiles fit below the front count 4
    for (int r = 0; r < 3; ++r) seat(r, {}, {}, 2);
    seat(3, {}, {}, 5);
    EXPECT_EQ(c.table.Snapshot.ResumeTaken, 4);
    EXPECT_EQ(s(0).DiscardX, s(0).RowStartX + 2 * 36);
    EXPECT_EQ(s(1).DiscardY, s(1).RowStartY + (35 - 17));
    EXPECT_EQ(s(2).DiscardX, s(2).RowStartX);
    EXPECT_EQ(c.flags.LastDiscarder, 1);
    EXPECT_EQ(h.im(4).left(), h.im(5).left()) << "the next image, the redrawn wall's first, stays in the wall";
}

TEST_F(Snapshot, NoPoolImageIsTakenFromTheRedrawnWall) {
    table();
    // A front count past the back: the redrawn wall runs round onto the pool's first image.
    wall(0, 0, 200, 10);
    for (int r = 0; r < 3; ++r) seat(r, {}, {}, 0);
    seat(3, {}, {}, 10);
    EXPECT_EQ(c.table.Snapshot.ResumeTaken, 0);
    EXPECT_EQ(c.table.IndicatorPos, -1);
    EXPECT_EQ(s(3).DiscardY, s(3).RowStartY);
    // A front count that brings the redrawn wall round to position 0: the piles stop at 135.
    table();
    wall(100, 60, 172, 50);
    for (int r = 0; r < 3; ++r) seat(r, {}, {}, 0);
    seat(3, {}, {}, 60);
    EXPECT_EQ(c.table.FrontDrawPos, 0);
    EXPECT_EQ(c.table.Snapshot.ResumeTaken, 36);
    EXPECT_TRUE(h.shows(0, 8)) << "the redrawn wall's first tile stays in the wall";
}

TEST_F(Snapshot, TheRightHandPileKeepsItsOverlapOrder) {
    table();
    wall(0, 130, 30, 130);
    for (int r = 0; r < 3; ++r) seat(r, {}, {});
    seat(3, {}, {}, 10);
    EXPECT_EQ(c.table.RightPileCount, 10);
    auto at = [&](int image) { return h.im(image).zIndex(); };
    for (int k = 1; k < 8; ++k) EXPECT_GT(at(k), at(k + 1)) << "an earlier tile over a later one in a row";
    EXPECT_GT(at(9), at(10));
    EXPECT_GT(at(9), at(1)) << "the second row over the first";
    EXPECT_EQ(c.table.PrevPileY, static_cast<int>(h.im(10).top()));
    EXPECT_EQ(c.flags.LastDiscardImage, 10);
    EXPECT_EQ(c.flags.LastDiscarder, 3);
}

TEST_F(Snapshot, ASecondSnapshotTakesItsFirstImageAtTheFrontAgain) {
    only(2, {}, {0x11, 0x12});
    const int first = s(2).Slot[4].ImageNo;
    const int front = c.table.FrontDrawPos;
    c.table.FrontDrawPos = Wrap(front - 100);  // as the first snapshot found it
    only(2, {}, {0x11, 0x12});
    EXPECT_EQ(s(2).Slot[4].ImageNo, first);
    EXPECT_EQ(s(2).ConcealedCount, 2);
}

// A whole table at both scales: every seat with melds, a kong, side piles, a hand and a pile (one past
// a row of eight, the right-hand one too), then live play on it.
class WholeSnapshot : public ScaledSnapshot {
  protected:

    void restore() {
        const int f0 = c.table.FrontDrawPos, b0 = c.table.BackDrawPos;
        front_ = 15 + 16 + 14 + 13 + 1 + 3 + 2 + 10 + 9;
        const int backCount = BackCountFor(b0, Wrap(b0 - 5));
        table();
        seat(0, {0x21, 0x88, 0x21, 0x15, 0x88, 0x21, 0x88, 0x88}, {kWild, 0x21, 0x41, 0x42, 0x43, 0x85, 0x86}, 3,
             front_, backCount);
        seat(1, {0x23, 0x15, 0x24, kWild, 0x25, 0x15}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2, front_ - 5, backCount + 2);
        seat(2, {0x13, 0x47, 0x13, 0x47, 0x13, 0x47, 0x13}, {0, 0, 0, 0, 0, 0, 0}, 10, 10, backCount + 4);
        seat(3, {0x81, 0x81, 0x81}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 9, 20, backCount + 6);
        EXPECT_EQ(c.table.FrontDrawPos, Wrap(f0 + front_));
        EXPECT_EQ(c.table.BackDrawPos, Wrap(b0 - 5));
    }
    int front_ = 0;
};

TEST_P(WholeSnapshot, EveryImageLiesInOnePlace) {
    restore();
    EXPECT_EQ(Describe(CheckTableInvariants(c)), "");
    EXPECT_EQ(c.table.Snapshot.ResumeTaken, front_);
    EXPECT_EQ(s(0).MeldEnd, 9);
    EXPECT_EQ(s(0).FirstConcealed, 10);
    EXPECT_EQ(s(0).RedCount, 1);
    EXPECT_EQ(s(1).RedCount, 2);
    EXPECT_EQ(s(1).WildPileCount, 1);
    EXPECT_EQ(c.table.RightPileCount, 9);
    EXPECT_EQ(c.flags.LastDiscarder, 3);
    // Positions at this scale.
    const double sx = c.flags.ScaleX;
    const int meldW = yx::RoundHalfEven(45 * sx);
    EXPECT_DOUBLE_EQ(slotImage(0, 4).left(), s(0).HandX + 4 * (meldW - 2));
    EXPECT_DOUBLE_EQ(slotImage(1, 3).left(), s(1).HandX - 5 * 3);
    EXPECT_DOUBLE_EQ(slotImage(3, 2).left(), s(3).HandX - 5 * 4);
    // The side seats' hidden tiles: the left from slot s, the right from slot s + 1, 5 pixels apart.
    const int handW = yx::RoundHalfEven(35 * sx);
    for (int r : {1, 3})
        for (int k = s(r).FirstConcealed; k < s(r).FirstConcealed + s(r).ConcealedCount; ++k) {
            const int steps = r == 1 ? k : k + 1, down = r == 1 ? 1 : -1;
            EXPECT_DOUBLE_EQ(slotImage(r, k).left(), s(r).HandX - 5 * steps) << r << " slot " << k;
            EXPECT_DOUBLE_EQ(slotImage(r, k).top(), s(r).HandY + down * steps * handW / 2.0) << r << " slot " << k;
        }
    EXPECT_TRUE(c.form().WL_Image->visible());
    EXPECT_EQ(c.form().WL_Image->picture().image(), pictureOf(c.win.PicTile[144 + FaceOf(0, kWild)]));
}

TEST_P(WholeSnapshot, PlayGoesOnFromTheRestoredTable) {
    restore();
    testing_support::InvariantWatch watch(c);
    auto check = [&](const char* step) { EXPECT_EQ(Describe(CheckTableInvariants(c)), "") << step; };
    const int front = c.table.FrontDrawPos;
    h.draw(1);
    EXPECT_EQ(s(1).Slot[s(1).FirstConcealed + 10].ImageNo, front) << "the next draw takes the redrawn wall's first";
    EXPECT_EQ(c.table.RightPileCount, 9) << "nothing is filed again";
    check("draw");
    h.discard(1, 0x84);
    check("discard");
    h.announce(3, 8, 0x84, 0x84, 0x84);
    EXPECT_EQ(s(3).MeldEnd, 10);
    check("pong of the discard");
    h.discard(3, 0x82);
    h.draw(0, 0x12);
    EXPECT_EQ(c.table.RightPileCount, 10);
    check("own draw");
    // A single kong of the own 1-bamboo onto the restored pong.
    int slot = -1;
    for (int i = s(0).FirstConcealed; i < s(0).FirstConcealed + s(0).ConcealedCount; ++i)
        if (s(0).Slot[i].Tile == 0x21) slot = i;
    ASSERT_GE(slot, 0);
    c.table.KongChoice[0] = slot;
    const int kongImage = s(0).Slot[slot].ImageNo;
    h.announce(0, 64, 0, 0, 0x21);
    EXPECT_DOUBLE_EQ(h.im(kongImage).left(), slotImage(0, 5).left()) << "over the pong, after the kong of dots";
    EXPECT_EQ(s(0).ConcealedCount, 7);
    h.draw(0, 0x17);
    EXPECT_EQ(s(0).ConcealedCount, 8);
    check("single kong and the replacement draw");
}

INSTANTIATE_TEST_SUITE_P(BothScales, ScaledSnapshot, ::testing::Values(QSize{1280, 1024}, QSize{800, 600}));
INSTANTIATE_TEST_SUITE_P(BothScales, WholeSnapshot, ::testing::Values(QSize{1280, 1024}, QSize{800, 800}));

}  // namespace
