// SIGINT and SIGTERM turned into an event: the handler writes a byte to a pipe that the event loop watches,
// and another to the pipe of a deadline thread that ends a process stuck where no event can reach it.
#include "platform/quit_signals.h"

#include <QObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

int gPipe[2] = {-1, -1};
int gDeadlinePipe[2] = {-1, -1};
std::function<void()> gAction;

void noteSignal(int) {
    const int saved = errno;
    const char c = 1;
    if (gPipe[1] >= 0) (void)!::write(gPipe[1], &c, 1);
    if (gDeadlinePipe[1] >= 0) (void)!::write(gDeadlinePipe[1], &c, 1);
    errno = saved;
}

void catchQuitSignals() {
    struct sigaction sa {};
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

void onQuitSignals(QObject* context, std::function<void()> action) {
    gAction = std::move(action);
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [] {
        char buf[64];
        while (::read(gPipe[0], buf, sizeof buf) > 0) {
        }
        if (gAction) gAction();
    });
    catchQuitSignals();
}

void endStuckAfterQuitSignal(int graceMs, const char* lastWords) {
    if (gDeadlinePipe[0] >= 0) return;
    if (::pipe2(gDeadlinePipe, O_CLOEXEC) != 0) {
        gDeadlinePipe[0] = gDeadlinePipe[1] = -1;
        return;
    }
    std::thread([fd = gDeadlinePipe[0], graceMs, lastWords] {
        char c;
        while (::read(fd, &c, 1) != 1) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(graceMs));
        // Still here: the way out did not come in time.
        if (lastWords) (void)!::write(STDERR_FILENO, lastWords, std::char_traits<char>::length(lastWords));
        ::_exit(1);
    }).detach();
    catchQuitSignals();
}

bool sleepUnlessQuitSignal(long long ms) {
    if (gPipe[0] < 0) {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return false;
    }
    // The pipe stays readable until the event loop drains it, so a signal that came before this call
    // ends the pause as well as one that comes during it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd fd{gPipe[0], POLLIN, 0};
        const int n = ::poll(&fd, 1, static_cast<int>(std::clamp<long long>(left.count(), 0, 1 << 30)));
        if (n > 0) return true;
        if (n == 0) return false;  // the time is up; a signal's interruption (n < 0) polls again
    }
}

}  // namespace platform
