// The production clock: QElapsedTimer for time, QTimer for timers, nested QEventLoops for yielding waits.
#include "platform/qt_clock.h"

#include "platform/quit_signals.h"

#include <QEventLoop>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// Whole milliseconds for a wait of s seconds, rounded to the nearest and kept in a sane range.
long long roundedMs(double s) {
    if (!(s > 0)) return 0;
    const double ms = std::round(s * 1000.0);
    return ms > 1e12 ? static_cast<long long>(1e12) : static_cast<long long>(ms);
}

class QtTimer : public Timer {
public:
    QtTimer() : timer_(new QTimer) {
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, [this] { fire(); });
    }
    ~QtTimer() override {
        *alive_ = false;
        timer_->stop();
        QObject::disconnect(timer_, nullptr, nullptr, nullptr);
        // Deleted from inside its own handler: the QTimer is still emitting, so it goes later.
        if (firing_ > 0) {
            timer_->deleteLater();
        } else {
            delete timer_;
        }
    }

    void setInterval(int ms) override {
        interval_ = ms < 0 ? 0 : ms;
        apply();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        apply();
    }
    bool enabled() const override { return enabled_; }

private:
    // Starts (a new period) or stops the QTimer to match interval and enabled.
    void apply() {
        if (enabled_ && interval_ > 0) {
            timer_->start(interval_);
        } else {
            timer_->stop();
        }
    }

    void fire() {
        if (!onTimer) return;
        // The handler may delete this timer (and with it onTimer): run a copy and touch nothing of this
        // object afterwards unless it is still alive.
        const std::shared_ptr<bool> alive = alive_;
        const std::function<void()> handler = onTimer;
        ++firing_;
        handler();
        if (*alive) --firing_;
    }

    QTimer* timer_;
    int interval_ = 0;
    bool enabled_ = false;
    int firing_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

QtClock::QtClock() { elapsed_.start(); }

double QtClock::seconds() const { return static_cast<double>(elapsed_.nsecsElapsed()) / 1e9; }

double QtClock::timeOfDay() const { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

void QtClock::sleepSeconds(double s) {
    if (beforeBlockingSleep) beforeBlockingSleep();
    const long long ms = roundedMs(s);
    // A quit signal ends the pause early: the program ends promptly, whatever pause it was in.
    sleepUnlessQuitSignal(ms);
}

void QtClock::waitSeconds(double s) {
    const double end = seconds() + (s > 0 ? s : 0);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    // The timer may fire a little early by the monotonic clock: then it is armed for what is left.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        const double left = end - seconds();
        if (left < 0) {
            loop.quit();
        } else {
            deadline.start(static_cast<int>(std::min(std::ceil(left * 1000.0) + 1, 2e9)));
        }
    });
    // Even a wait of no time lets the pending events run once, as a yield should.
    deadline.start(s > 0 ? static_cast<int>(std::min<long long>(roundedMs(s), 2000000000LL)) : 0);
    loop.exec();
}

std::unique_ptr<Timer> QtClock::createTimer() { return std::make_unique<QtTimer>(); }

}  // namespace platform
