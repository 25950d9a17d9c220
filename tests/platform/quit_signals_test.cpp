// Tests of the quit signals: a SIGTERM's action runs from the event loop, never inside a blocking pause,
// a pause with a signal waiting ends at once, and a process stuck where no event reaches it still ends.
#include "platform/quit_signals.h"

#include <gtest/gtest.h>

#include <QObject>
#include <chrono>
#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Waits up to ms for fd to be readable.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

TEST(QuitSignalsTest, AProcessStuckAfterAQuitSignalEndsAtItsDeadlineWithItsLastWords) {
    int ready[2], err[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A process that never gets back to an event loop: it waits for signals and does nothing else.
        ::dup2(err[1], STDERR_FILENO);
        endStuckAfterQuitSignal(300, "stuck\n");
        (void)!::write(ready[1], "r", 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    ::close(err[1]);
    const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    ASSERT_GE(child, 0);
    ASSERT_TRUE(readable(ready[0], 5000)) << "the child did not arm its deadline";

    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const bool ended = readable(child, 5000);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    if (!ended) ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ended) << "still running five seconds after SIGTERM";
    EXPECT_GE(ms, 290);
    EXPECT_LT(ms, 1000);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    char words[16] = {};
    EXPECT_EQ(::read(err[0], words, sizeof words - 1), 6);
    EXPECT_STREQ(words, "stuck\n");
    for (int fd : {ready[0], err[0], child}) ::close(fd);
}

}  // namespace
