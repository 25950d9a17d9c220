// Tile names and faces, and the small helpers: bit index, powers of two, padding, the two waits.
#include <gtest/gtest.h>

#include "support/test_client.h"
#include "table/tile_codes.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"

using testing_support::TestClient;

// Suits are single bits: 1 for the honours, 2, 4 and 8 for the numbered suits. Suits 0, 3 and 16
// and honour ranks 0 and 8 therefore give an empty name, not an exception.
TEST(TileCodes, Names) {
    struct Case {
        int rank, suit;
        const char* name;
    } cases[] = {
        {1, 1, "东风"}, {2, 1, "南风"}, {3, 1, "西风"}, {4, 1, "北风"}, {5, 1, "红中"}, {6, 1, "发财"},
        {7, 1, "白板"}, {8, 1, ""},     {0, 1, ""},     {1, 3, ""},     {1, 0, ""},     {1, 16, ""},
        {1, 2, "1条"},  {3, 4, "3万"},  {9, 8, "9筒"},
    };
    for (const Case& k : cases) EXPECT_EQ(yx::TileName(k.rank, k.suit), QString::fromUtf8(k.name)) << k.rank << "/" << k.suit;
}

// The high nibble of a code is the suit bit, the low one the rank, and a view spans 36 faces of
// nine per suit. View 3 with 0x45 gives 108 + 18 + 4 = 130.
TEST(TileCodes, FacesOfCodesInEachView) {
    struct Case {
        int view, code, face;
    } cases[] = {
        {0, 0x11, 0},   {0, 0x15, 4},   {0, 0x17, 6},  {0, 0x21, 9},  {0, 0x49, 26}, {0, 0x89, 35},
        {1, 0x11, 36},  {2, 0x81, 99},  {3, 0x45, 130}, {4, 0x11, 144}, {4, 0x89, 179},
    };
    for (const Case& k : cases) EXPECT_EQ(yx::TileFaceOf(k.view, k.code), k.face) << k.view << "/" << k.code;
    // The seven honours leave slots 7 and 8 of a view's first nine for the backs: 72 + 8 = 80, 36
    // + 7 = 43.
    EXPECT_EQ(yx::BackFace(2, yx::kLyingBack), 80);
    EXPECT_EQ(yx::BackFace(1, yx::kStandingBack), 43);
}

TEST(TileHelpers, BitIndexPowerOfTwoAndPadding) {
    // The highest set bit decides, so 15 gives 3; 0 has no bit but still gives 0.
    const int bits[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 3}, {15, 3}, {128, 7}, {255, 7}};
    for (const auto& b : bits) EXPECT_EQ(yx::BitIndex(b[0]), b[1]) << b[0];
    EXPECT_THROW(yx::BitIndex(256), platform::RuntimeError);
    EXPECT_THROW(yx::BitIndex(-1), platform::RuntimeError);

    // Negative exponents count as 0, and 14 is the last one accepted.
    const int powers[][2] = {{0, 1}, {-2, 1}, {1, 2}, {3, 8}, {14, 16384}};
    for (const auto& p : powers) EXPECT_EQ(yx::PowerOfTwo(p[0]), p[1]) << p[0];
    EXPECT_THROW(yx::PowerOfTwo(15), platform::RuntimeError);
    EXPECT_THROW(yx::PowerOfTwo(40), platform::RuntimeError);

    EXPECT_EQ(yx::PadLeft("x", 12), QString(11, ' ') + "x");
    EXPECT_EQ(yx::PadLeft("1234567890abc", 12), "1234567890abc");
    // Width counts characters, not display columns, so two Han characters still get two spaces.
    EXPECT_EQ(yx::PadLeft("红中", 4), "  红中");
    EXPECT_EQ(yx::PadLeft("", 0), "");
}

TEST(TileHelpers, SleepBlocksForRoundedMillisecondsAndPaintsFirst) {
    TestClient t;
    yx::Client& c = t.c();
    // A change on the board is painted before the thread blocks.
    c.form().Bird->move(10, 10, 30, 30);
    // Without a pending repaint here, the check after the sleep would prove nothing.
    ASSERT_FALSE(c.form().Pic1->pendingRepaint().isEmpty());
    yx::SleepSeconds(c, 1.2);
    EXPECT_TRUE(c.form().Pic1->pendingRepaint().isEmpty());
    EXPECT_DOUBLE_EQ(t.clock.sleptSeconds(), 1.2);
    yx::SleepSeconds(c, 0.0004);  // rounds to no time at all
    EXPECT_DOUBLE_EQ(t.clock.sleptSeconds(), 1.2);
    yx::SleepSeconds(c, -3);  // no negative sleep
    EXPECT_DOUBLE_EQ(t.clock.sleptSeconds(), 1.2);
    EXPECT_DOUBLE_EQ(t.clock.waitedSeconds(), 0);
}

TEST(TileHelpers, WaitLetsTimersRunAndEndsAfterTheTime) {
    TestClient t;
    yx::Client& c = t.c();
    auto timer = c.os.clock->createTimer();
    int ticks = 0;
    timer->onTimer = [&] { ++ticks; };
    timer->setInterval(100);
    timer->setEnabled(true);
    const double start = c.os.clock->seconds();
    yx::WaitSeconds(c, 0.5);
    EXPECT_GE(c.os.clock->seconds() - start, 0.5);
    // A 100 ms timer fits five ticks into 0.5 s; a blocked thread would give none.
    EXPECT_GE(ticks, 5);
    EXPECT_DOUBLE_EQ(t.clock.sleptSeconds(), 0);
}
