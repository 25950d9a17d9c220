// Tests of the quit signals: a SIGTERM's action runs from the event loop, never inside a blocking pause,
// and a pause with a signal waiting ends at once.
#include "platform/quit_signals.h"

#include <gtest/gtest.h>

#include <QObject>
#include <csignal>

#include "platform/qt_clock.h"
#include "wait_until.h"

using namespace platform;

namespace {

TEST(QuitSignalsTest, AWaitingSignalEndsABlockingPauseAndItsActionRunsFromTheEventLoop) {
    int runs = 0;
    {
        QObject context;
        onQuitSignals(&context, [&] { ++runs; });
        QtClock clock;

        double start = clock.seconds();
        clock.sleepSeconds(0.2);
        EXPECT_GE(clock.seconds() - start, 0.19) << "a pause without a signal is whole";

        ASSERT_EQ(::raise(SIGTERM), 0);
        start = clock.seconds();
        clock.sleepSeconds(5);
        clock.sleepSeconds(5);
        EXPECT_LT(clock.seconds() - start, 0.5) << "pauses with a quit signal waiting end at once";
        EXPECT_EQ(runs, 0) << "the action ran inside a blocking pause";

        EXPECT_TRUE(yxtest::waitUntil([&] { return runs == 1; }));
        start = clock.seconds();
        clock.sleepSeconds(0.2);
        EXPECT_GE(clock.seconds() - start, 0.19) << "once the action has run, pauses are whole again";
        EXPECT_EQ(runs, 1);
    }
    // The test program itself ends on SIGTERM again.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
