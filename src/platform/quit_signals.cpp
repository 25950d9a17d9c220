// SIGINT and SIGTERM turned into an event: the handler writes a byte to a pipe that the event loop watches.
#include "platform/quit_signals.h"

#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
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

}  // namespace platform
