// The new-hand animations: the seat-wind draw, the compass, the walls and the dice, with the time each
// one blocks or yields, what they leave on the board, and how they stop when the table is reset.
#include "window/hand_animations.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cmath>
#include <set>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/qt_clock.h"
#include "platform/resources.h"
#include "support/test_client.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

// Each test gets its own client on a virtual clock with a table window already started and
// cleared, so durations come out exact and no real time passes. Results are read back from the
// form's controls, the sound log, the lobby's posted messages and the clock's two totals.
class Animations : public ::testing::Test {
  protected:
    // The file check is turned off before the window starts, and the sound log is emptied last, so
    // the tests count just the sounds of the animation they run.
    explicit Animations(QSize screen = {1280, 1024}) : t(screen) {
        t.sound.requireExistingFiles = false;
        testing_support::StartTableWindow(c);
        yx::ClearTableForNewHand(c);
        yx::ResetTableView(c);
        t.sound.log.clear();
        // faces[i] holds picture resource 201 + i, so the 7 that the tests expect from Face stands
        // for resource 208.
        for (int i = 0; i < 180; ++i)
            faces.push_back(platform::Picture::fromResource(platform::gifResourcePath(201 + i))
                                .image()
                                .convertToFormat(QImage::Format_ARGB32));
    }
    // Finds the shown picture by comparing pixels. Both sides are converted to ARGB32 first,
    // because QImage equality also depends on the format. Returns the first matching index, -1 for
    // a control without a picture, and -2 for a picture that is none of the 180.
    int Face(int image) const {
        const QImage shown = f.MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
        if (shown.isNull()) return -1;
        for (int k = 0; k < 180; ++k)
            if (faces[static_cast<std::size_t>(k)] == shown) return k;
        return -2;
    }
    // slept counts blocking sleeps and waited counts yielding waits. Timers run during the latter,
    // so the tests check the two apart.
    double slept() const { return t.clock.sleptSeconds(); }
    double waited() const { return t.clock.waitedSeconds(); }
    // Runs f once, delay seconds of virtual time from now (inside a yielding wait).
    void at(double delay, std::function<void()> fn) {
        auto timer = t.clock.createTimer();
        platform::Timer* raw = timer.get();
        // Adding 0.5 rounds to the nearest millisecond: 0.045 s becomes 45 even if the product
        // falls just short of it.
        raw->setInterval(static_cast<int>(delay * 1000 + 0.5));
        // The callback switches its timer off before running fn, which makes it fire once. It
        // holds the raw pointer, which stays valid when the vector below grows, since the timer
        // object itself does not move.
        raw->onTimer = [raw, fn = std::move(fn)] {
            raw->setEnabled(false);
            fn();
        };
        raw->setEnabled(true);
        timers.push_back(std::move(timer));
    }

    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
    std::vector<QImage> faces;
    std::vector<std::unique_ptr<platform::Timer>> timers;
};

TEST_F(Animations, SeatWindDrawShowsTheOwnWindOnOneOfFourTilesForOneSecond) {
    // While the draw holds, the four tiles stand face down in a row; no other tile image changes.
    std::vector<QRectF> shown;
    // The hook runs just before a blocking sleep, the moment when the tiles are still face down.
    // The early return keeps the first sleep's four rectangles; clearing shown in the loop below
    // arms it again for the next draw.
    t.clock.beforeBlockingSleep = [&] {
        if (!shown.empty()) return;
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(f.MJ_Image[i].visible()) << i;
            EXPECT_EQ(Face(i), 7) << i;
            shown.push_back(f.MJ_Image[i].rect());
        }
    };
    // Image 4 is the first one outside the row of four, so a draw that moved or hid one tile too
    // many would show up here.
    f.MJ_Image[4].setVisible(true);  // a wall tile standing
    const QRectF fifth = f.MJ_Image[4].rect();
    // North for seat index 0, West 1, South 2, East 3.
    for (int a = 0; a < 4; ++a) {
        SCOPED_TRACE(a);
        const double s0 = slept(), w0 = waited();
        shown.clear();
        // While the tile size is not known yet (no table laid out) the wall's is taken.
        if (a == 0) c.flags.TileW[0] = 0;
        if (a == 1) c.flags.TileH[0] = 0;
        yx::AnimateSeatWindDraw(c, a);
        ASSERT_EQ(shown.size(), 4u);
        // The row runs from x 440 to 584, which centres it on 512. The same 36 by 50 tiles are
        // expected when one of the sizes was zeroed beforehand.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown[static_cast<std::size_t>(i)], QRectF(440 + 36 * i, 334, 36, 50));
        EXPECT_EQ(f.MJ_Image[4].rect(), fifth);
        EXPECT_TRUE(f.MJ_Image[4].visible());
        EXPECT_NEAR(slept() - s0, 1.0, 1e-9);
        EXPECT_EQ(waited() - w0, 0.0);
        int winds = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(f.MJ_Image[i].visible());
            EXPECT_EQ(f.MJ_Image[i].rect(), QRectF(440 + 36 * i, 334, 36, 50));
            const int face = Face(i);
            // The wind faces count down as the seat index goes up: 147 for a = 0 and 144 for a =
            // 3. Exactly one tile may carry it, and the other three must still show face 7.
            if (face == 147 - a)
                ++winds;
            else
                EXPECT_EQ(face, 7);
        }
        EXPECT_EQ(winds, 1);
    }
    EXPECT_EQ(t.sound.log.count("play qupai.wav once"), 4);
    // Any of the four tiles may turn up the wind.
    std::set<int> turned;
    for (int k = 0; k < 40; ++k) {
        // Moving the virtual clock on makes the draws start at different times. The set then has
        // to collect all four positions.
        t.clock.advance(1.7);
        yx::AnimateSeatWindDraw(c, 0);
        for (int i = 0; i < 4; ++i)
            if (Face(i) == 147) turned.insert(i);
    }
    EXPECT_EQ(turned, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Animations, CompassForTheOwnSeatAndSeatOneWhenUnknown) {
    const QImage compass0 = platform::Picture::fromResource(platform::gifResourcePath(126)).image();
    const QImage compass3 = platform::Picture::fromResource(platform::gifResourcePath(129)).image();
    c.table.Seats[0].SeatBit = 0;
    yx::ShowCompass(c);
    // The unknown seat is not just drawn as seat one: ShowCompass also writes the 1 back to the
    // record.
    EXPECT_EQ(c.table.Seats[0].SeatBit, 1);
    EXPECT_TRUE(f.ZhiNan->visible());
    EXPECT_EQ(f.ZhiNan->picture().image(), compass0);
    // SeatBit is a one-bit mask, so 8 is bit 3 and selects picture 126 + 3 = 129.
    c.table.Seats[0].SeatBit = 8;
    yx::ShowCompass(c);
    EXPECT_EQ(f.ZhiNan->picture().image(), compass3);
}

TEST_F(Animations, WallBuildShowsEveryBackTellsTheLobbyAndEmptiesTheHandTables) {
    // Everything the build must empty starts out non-zero, otherwise the checks at the end would
    // pass without any clearing.
    c.table.HandOpened = true;
    c.table.KongLogCount = 3;
    c.table.HiddenKongCount = 2;
    c.table.HiddenKongImage[1] = 40;
    c.table.WallPeekCount = 4;
    c.table.WallPeekImage[3] = 9;
    c.conn.DetailMsgCount = 2;
    // Frame by frame the four walls grow from their first stacks, two tiles a stack.
    std::vector<std::vector<bool>> frames;
    auto sampler = t.clock.createTimer();
    // The 10 ms interval equals one yielding wait of the build, which gives one sample for each
    // wait.
    sampler->setInterval(10);
    sampler->onTimer = [&] {
        std::vector<bool> shown;
        for (int p = 0; p < 136; ++p) shown.push_back(f.MJ_Image[p].visible());
        frames.push_back(shown);
    };
    sampler->setEnabled(true);
    yx::AnimateWallBuild(c);
    sampler->setEnabled(false);
    ASSERT_EQ(frames.size(), 16u);
    // Each wall owns 34 consecutive images, so p % 34 is the place within a wall. Sample k = 0
    // shows places 0 to 3, two stacks, and k = 15 shows places 0 to 33, the full wall.
    for (std::size_t k = 0; k < frames.size(); ++k)
        for (int p = 0; p < 136; ++p)
            ASSERT_EQ(frames[k][static_cast<std::size_t>(p)], p % 34 < 2 * static_cast<int>(k + 2))
                << "frame " << k + 1 << ", image " << p;
    for (int p = 0; p < 136; ++p) {
        ASSERT_TRUE(f.MJ_Image[p].visible()) << p;
        // Each wall has a back picture of its own, one in every block of 36 faces: indices 8, 44,
        // 80 and 116.
        ASSERT_EQ(f.MJ_Image[p].picture().image().convertToFormat(QImage::Format_ARGB32),
                  faces[static_cast<std::size_t>(36 * (p / 34) + 8)])
            << p;
    }
    EXPECT_EQ(slept(), 0.0);
    EXPECT_NEAR(waited(), 0.16, 1e-9);  // a yielding 0.01 s after each of stacks 1 to 16
    EXPECT_EQ(t.lobby.posted(), std::vector<std::uint32_t>{0x467});
    EXPECT_TRUE(c.conn.LobbyWnd);
    EXPECT_EQ(t.sound.log.filter("play"), QStringList{"play xipai.wav once"});
    EXPECT_FALSE(c.table.HandOpened);
    EXPECT_EQ(c.table.KongLogCount, 0);
    EXPECT_EQ(c.table.HiddenKongCount, 0);
    EXPECT_EQ(c.table.HiddenKongImage[1], 0);
    EXPECT_EQ(c.table.WallPeekCount, 0);
    EXPECT_EQ(c.table.WallPeekImage[3], 0);
    EXPECT_EQ(c.conn.DetailMsgCount, 0);
}

TEST_F(Animations, WallBuildWithoutLobbyPostsNothingButStillClears) {
    t.lobby.windows.clear();
    c.flags.SoundOn = false;
    c.table.KongLogCount = 3;
    yx::AnimateWallBuild(c);
    EXPECT_TRUE(t.lobby.posted().empty());
    EXPECT_FALSE(c.conn.LobbyWnd);
    EXPECT_EQ(c.table.KongLogCount, 0);
    EXPECT_TRUE(t.sound.log.isEmpty());
    EXPECT_NEAR(waited(), 0.16, 1e-9);  // silent, with the same timing
    // A missing lobby is tolerated here, unlike in away mode, where the same state ends the
    // program.
    EXPECT_FALSE(c.ended());
}

TEST_F(Animations, WallBuildStopsWhenTheTableIsResetMeanwhile) {
    c.table.KongLogCount = 3;
    // 45 ms falls inside the fifth of the sixteen 10 ms waits, with the walls partly built. Image
    // 33, in the last stack of the first wall, must therefore stay hidden, and the message to the
    // lobby must not go out.
    at(0.045, [&] { yx::ClearTableForNewHand(c); });
    yx::AnimateWallBuild(c);
    EXPECT_TRUE(t.lobby.posted().empty());
    EXPECT_EQ(c.table.KongLogCount, 0) << "cleared by the reset itself";
    EXPECT_LT(waited(), 0.1);
    EXPECT_FALSE(f.MJ_Image[33].visible());
}

TEST_F(Animations, WildDiceThrowOnceAndShowTheirFaces) {
    // Every frame of the throw but the last shows both dice tumbling, each through several pictures.
    std::set<qint64> tumbling;
    // SZ_Image 0 to 5 are the resting faces, with value v at index v - 1, and 6 to 15 are the
    // tumbling pictures. Keys are compared here instead of pixels.
    for (int k = 6; k < 16; ++k) tumbling.insert(f.SZ_Image[k].picture().key());
    std::set<qint64> seen[2];
    int frames0 = 0;
    auto sampler = t.clock.createTimer();
    // One millisecond is half of a 2 ms frame, so no frame can slip between two samples.
    sampler->setInterval(1);
    sampler->onTimer = [&] {
        ++frames0;
        for (int d = 0; d < 2; ++d)
            if (tumbling.count(f.Sai_Image[d].picture().key()) && f.Sai_Image[d].visible())
                seen[d].insert(f.Sai_Image[d].picture().key());
    };
    sampler->setEnabled(true);
    std::vector<int> dice{0, 5};
    yx::AnimateDiceRoll(c, 4, dice);
    ASSERT_GE(frames0, 20);
    EXPECT_GE(seen[0].size(), 3u);
    EXPECT_GE(seen[1].size(), 3u);
    EXPECT_EQ(dice, (std::vector<int>{1, 5})) << "a 0 becomes 1 in the caller's list";
    EXPECT_NEAR(slept(), 0.6, 1e-9);
    const double frames = waited() / 0.002;
    EXPECT_GE(frames, 21 - 1e-6);
    EXPECT_LE(frames, 25 + 1e-6);
    EXPECT_FALSE(f.Sai_Image[0].visible());
    EXPECT_FALSE(f.Sai_Image[1].visible());
    EXPECT_EQ(f.Sai_Image[0].picture().key(), f.SZ_Image[0].picture().key());
    EXPECT_EQ(f.Sai_Image[1].picture().key(), f.SZ_Image[4].picture().key());
    EXPECT_EQ(f.Sai_Image[0].left(), 400);
    EXPECT_EQ(f.Sai_Image[1].left(), 560);
    EXPECT_EQ(f.Sai_Image[1].top(), 344);
    EXPECT_EQ(t.sound.log.filter("play"), QStringList{"play zhise.wav once"});
    // A throw takes 21 to 25 frames, every one of them in turn.
    std::set<int> counts;
    for (int k = 0; k < 60; ++k) {
        const double w0 = waited();
        std::vector<int> again{2, 3};
        yx::AnimateDiceRoll(c, 4, again);
        // Rounding matters because the quotient may come out as 20.999999, which a plain cast
        // would turn into 20.
        counts.insert(static_cast<int>(std::lround((waited() - w0) / 0.002)));
    }
    EXPECT_EQ(counts, (std::set<int>{21, 22, 23, 24, 25}));
    sampler->setEnabled(false);
    // Over the throws each die shows every one of the ten tumbling pictures.
    EXPECT_EQ(seen[0], tumbling);
    EXPECT_EQ(seen[1], tumbling);
}

TEST_F(Animations, DealersDiceThrowTwiceWithTheirPauses) {
    // Four values make two throws, first 3 and 4, then 0 and 6. The dice keep the pictures of the
    // second throw, with the 0 shown as 1.
    std::vector<int> dice{3, 4, 0, 6};
    yx::AnimateDiceRoll(c, 2, dice);
    EXPECT_EQ(dice, (std::vector<int>{3, 4, 1, 6}));
    EXPECT_NEAR(slept(), 1.8, 1e-9);  // each throw rests 0.6 s, and 0.6 s lie between them
    const double frames = waited() / 0.002;
    EXPECT_GE(frames, 42 - 1e-6);
    EXPECT_LE(frames, 50 + 1e-6);
    EXPECT_EQ(f.Sai_Image[0].picture().key(), f.SZ_Image[0].picture().key());
    EXPECT_EQ(f.Sai_Image[1].picture().key(), f.SZ_Image[5].picture().key());
    EXPECT_EQ(t.sound.log.filter("play"), (QStringList{"play zhise.wav once", "play zhise.wav once"}));
}

TEST_F(Animations, DiceAboveSixAreRefusedBeforeAnythingShows) {
    // The 7 belongs to the second throw, so the whole list has to be checked before the first
    // throw starts.
    std::vector<int> second{1, 2, 3, 7};
    EXPECT_THROW(yx::AnimateDiceRoll(c, 0, second), platform::RuntimeError);
    std::vector<int> wild{9, 2};
    EXPECT_THROW(yx::AnimateDiceRoll(c, 4, wild), platform::RuntimeError);
    EXPECT_FALSE(f.Sai_Image[0].visible());
    EXPECT_TRUE(t.sound.log.isEmpty());
    EXPECT_EQ(slept() + waited(), 0.0);
}

TEST_F(Animations, DiceStopWhenTheTableIsResetMeanwhile) {
    std::vector<int> dice{3, 4, 5, 6};
    // A throw lasts at least 21 frames of 2 ms, or 42 ms, so the reset at 10 ms hits the first
    // one. No blocking sleep at all means that the rest and the second throw were skipped too.
    at(0.01, [&] { yx::ClearTableForNewHand(c); });
    yx::AnimateDiceRoll(c, 0, dice);
    EXPECT_EQ(slept(), 0.0);
    EXPECT_LT(waited(), 0.02);
    EXPECT_FALSE(f.Sai_Image[0].visible()) << "a throw cut short leaves no dice on the board";
    EXPECT_FALSE(f.Sai_Image[1].visible());
}

class AnimationsSmallScreen : public Animations {
  protected:
    AnimationsSmallScreen() : Animations({800, 600}) {}
};

TEST_F(AnimationsSmallScreen, SeatWindRowAndDiceAreScaled) {
    yx::AnimateSeatWindDraw(c, 1);
    // Half of the 800 x 600 board less two tiles of 28 x 39.
    EXPECT_EQ(f.MJ_Image[0].rect(), QRectF(344, 261, 28, 39));
    std::vector<int> dice{1, 1};
    yx::AnimateDiceRoll(c, 4, dice);
    // Dice positions scale by 800 / 1024 = 0.78125: 400 becomes 312.5 and 344 becomes 268.75.
    EXPECT_DOUBLE_EQ(f.Sai_Image[0].left(), 312.5);
    EXPECT_DOUBLE_EQ(f.Sai_Image[1].top(), 268.75);
}

// Under the real clock the yielding waits sleep in the event loop: the wall takes its 0.16 s and the
// dice their frames and rests, with little processor time spent.
TEST(AnimationsRealClock, WaitWithoutSpinning) {
    TestClient t;
    platform::QtClock real;
    // The real clock is put in before the client is fetched and the window started.
    t.os.clock = &real;
    yx::Client& c = t.c();
    testing_support::StartTableWindow(c);
    yx::ResetTableView(c);
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpu0 = std::clock();
    yx::AnimateWallBuild(c);
    std::vector<int> dice{2, 3};
    yx::AnimateDiceRoll(c, 4, dice);
    const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double elapsed = wall.elapsed() / 1000.0;
    // The lower bound adds the wall's waits, the dice's rest and the shortest throw of 21 frames
    // at 2 ms, less 5 ms of tolerance: 0.797 s. There is no upper bound, since a busy machine may
    // take longer.
    EXPECT_GE(elapsed, 0.16 + 0.6 + 0.042 - 0.005);
    // std::clock counts processor time, so a wait that polled in a loop would bring cpu close to
    // elapsed and fail here.
    EXPECT_LT(cpu, 0.5 * elapsed) << "cpu " << cpu << " s in " << elapsed << " s";
}

}  // namespace
