// SIGINT and SIGTERM turned into an event: the handler writes a byte to a pipe that the event loop watches.
#include "platform/quit_signals.h"

#include <QObject>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

int gPipe[2] = {-1, -1};
std::function<void()> gAction;

void noteSignal(int) {
    const int saved = errno;
    const char c = 1;
    (void)!::write(gPipe[1], &c, 1);
    errno = saved;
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
    struct sigaction sa {};
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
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
