// End to end: another player's chat arriving as a steady trickle, one frame per write every 60 ms for a
// minute, is read as fast as it comes and never fills the receive ring.
#include "e2e_fixture.h"

#include <algorithm>

#include "connection/frame_rings.h"

namespace e2e {
namespace {

TEST_F(EndToEnd, ChatEverySixtyMillisecondsForAMinuteIsReadAsItComes) {
    launch(commandLine());
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    ASSERT_TRUE(runUntil([&] { return c().table.Seats[0].SeatBit != 0; }));
    for (int i = 0; i < 100; ++i) {  // the player records after the seat list
        clock.advance(0.01);
        breathe();
    }

    constexpr int kFrames = 1000;  // 60 s at one frame every 60 ms
    int sent = 0;
    int mostWaiting = 0;
    double nextAt = clock.seconds();
    QElapsedTimer real;
    real.start();
    while (sent < kFrames && !c().ended() && real.elapsed() < 120000) {
        if (clock.seconds() >= nextAt) {
            // The second seat speaks; each frame is one write of its own.
            server.sendFrame(testserver::Chat(2, QStringLiteral("第%1句").arg(sent)));
            ++sent;
            nextAt += 0.06;
        }
        clock.advance(0.01);
        breathe();
        mostWaiting = std::max(mostWaiting, yx::ReceiveRingWaiting(c()) / yx::kFrameSize);
    }
    ASSERT_EQ(sent, kFrames);
    ASSERT_TRUE(runUntil([&] { return yx::ReceiveRingWaiting(c()) < yx::kFrameSize; }));
    ASSERT_TRUE(runUntil([&] {
        return c().form().Sysmsg[1].count() > 0 && c().form().Sysmsg[1].item(0).contains(QStringLiteral("第999句"));
    }));
    EXPECT_FALSE(c().ended());
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_NE(c().table.Seats[0].SeatBit, 0);
    // Frames never pile up: at most a few wait at any time.
    EXPECT_LE(mostWaiting, 3);
}

}  // namespace
}  // namespace e2e
