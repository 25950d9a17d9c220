// The test clock: virtual time that passes only in waits, sleeps and advance(); timers fire in time order.
#include "platform/virtual_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace platform {

class VirtualTimer : public Timer {
public:
    explicit VirtualTimer(VirtualClock* clock) : clock_(clock) { clock_->timers_.push_back(this); }
    ~VirtualTimer() override {
        *alive_ = false;
        if (clock_) std::erase(clock_->timers_, this);
    }

    void setInterval(int ms) override {
        interval_ = ms < 0 ? 0 : ms;
        schedule();
    }
    int interval() const override { return interval_; }
    void setEnabled(bool on) override {
        if (on == enabled_) return;
        enabled_ = on;
        schedule();
    }
    bool enabled() const override { return enabled_; }

    bool armed() const { return clock_ && enabled_ && interval_ > 0; }

private:
    friend class VirtualClock;

    // A new period starts now.
    void schedule() {
        if (!armed()) return;
        due_ = clock_->now_ + interval_ / 1000.0;
        order_ = clock_->nextOrder_++;
    }

    void fire() {
        schedule();  // the next period counts from this firing, as an event-loop timer's does
        if (!onTimer) return;
        const std::shared_ptr<bool> alive = alive_;
        const std::function<void()> handler = onTimer;  // the handler may delete this timer
        handler();
        (void)alive;
    }

    VirtualClock* clock_;
    int interval_ = 0;
    bool enabled_ = false;
    double due_ = 0;
    std::uint64_t order_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

VirtualClock::VirtualClock(double startTimeOfDay) : startTimeOfDay_(startTimeOfDay) {}

VirtualClock::~VirtualClock() {
    for (VirtualTimer* t : timers_) t->clock_ = nullptr;
}

double VirtualClock::timeOfDay() const { return std::fmod(startTimeOfDay_ + now_, 86400.0); }

void VirtualClock::sleepSeconds(double s) {
    if (beforeBlockingSleep) beforeBlockingSleep();
    if (!(s > 0)) return;
    now_ += s;
    slept_ += s;
}

void VirtualClock::waitSeconds(double s) {
    const double d = s > 0 ? s : 0;
    waited_ += d;
    runUntil(now_ + d, true);
}

void VirtualClock::advance(double s) { runUntil(now_ + (s > 0 ? s : 0), true); }

std::unique_ptr<Timer> VirtualClock::createTimer() { return std::make_unique<VirtualTimer>(this); }

void VirtualClock::runUntil(double target, bool handleEvents) {
    for (;;) {
        // Every step lets the Qt events that are already there run (socket data, posted events); a
        // handler may start a wait of its own, which moves the time on: the list is looked at afresh.
        if (handleEvents && QCoreApplication::instance()) {
            if (events_ == Events::All)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            else
                QCoreApplication::sendPostedEvents();
        }
        VirtualTimer* next = nullptr;
        for (VirtualTimer* t : timers_) {
            if (!t->armed() || t->due_ > target) continue;
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_)) next = t;
        }
        if (!next) break;
        // A timer that fell due during a blocking sleep (or a nested wait) fires late, once, at the
        // present time: time never goes back.
        now_ = std::max(now_, next->due_);
        next->fire();
    }
    now_ = std::max(now_, target);
}

}  // namespace platform
