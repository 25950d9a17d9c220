// Tests of the clocks: the Qt clock and the virtual clock behave alike in the same scenarios (nested
// waits, timer order, handlers that disable or delete their timer, sleeps that fire nothing).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt_clock.h"
#include "platform/virtual_clock.h"

namespace platform {
namespace {

// The Qt clock runs in real time, so its checks allow for a late timer; the virtual clock is exact.
template <class C>
struct ClockKind;
template <>
struct ClockKind<QtClock> {
    static constexpr bool exact = false;
};
template <>
struct ClockKind<VirtualClock> {
    static constexpr bool exact = true;
};

template <class C>
class ClockTest : public ::testing::Test {
protected:
    C clock;
    static constexpr bool exact = ClockKind<C>::exact;

    std::unique_ptr<Timer> timer(int ms, std::function<void()> handler) {
        auto t = clock.createTimer();
        t->onTimer = std::move(handler);
        t->setInterval(ms);
        t->setEnabled(true);
        return t;
    }
    // Waits in steps until cond holds or limit seconds have passed on the clock.
    void waitFor(const std::function<bool()>& cond, double limit) {
        const double end = clock.seconds() + limit;
        while (!cond() && clock.seconds() < end) clock.waitSeconds(0.005);
    }
};

using Clocks = ::testing::Types<QtClock, VirtualClock>;
TYPED_TEST_SUITE(ClockTest, Clocks);

TYPED_TEST(ClockTest, WaitLastsAtLeastItsTime) {
    for (double s : {0.0, 0.03, 0.12}) {
        const double start = this->clock.seconds();
        this->clock.waitSeconds(s);
        const double took = this->clock.seconds() - start;
        EXPECT_GE(took, s);
        if (this->exact) {
            EXPECT_DOUBLE_EQ(took, s);
        } else {
            EXPECT_LT(took, s + 0.5);
        }
    }
}

TYPED_TEST(ClockTest, WaitHandlesPendingEventsEvenForNoTime) {
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    this->clock.waitSeconds(0);
    EXPECT_EQ(ran, 1);
}

// A timer handler waits inside the outer wait; the inner wait runs to its end, then the outer one
// returns at once because its time has passed meanwhile.
TYPED_TEST(ClockTest, WaitsNest) {
    std::vector<std::string> log;
    double innerTook = 0;
    std::unique_ptr<Timer> t;
    t = this->timer(40, [&] {
        t->setEnabled(false);
        log.push_back("fire");
        const double start = this->clock.seconds();
        this->clock.waitSeconds(0.2);
        innerTook = this->clock.seconds() - start;
        log.push_back("inner done");
    });
    const double start = this->clock.seconds();
    this->clock.waitSeconds(0.1);
    const double outerTook = this->clock.seconds() - start;
    log.push_back("outer done");

    EXPECT_EQ(log, (std::vector<std::string>{"fire", "inner done", "outer done"}));
    EXPECT_GE(innerTook, 0.2);
    EXPECT_GE(outerTook, 0.24);
    if (this->exact) {
        EXPECT_DOUBLE_EQ(outerTook, 0.24);
    } else {
        EXPECT_LT(outerTook, 0.24 + 0.5);
    }
}

TYPED_TEST(ClockTest, TimersFireInTimeOrder) {
    std::string order;
    auto a = this->timer(40, [&] { order += 'a'; });
    auto b = this->timer(70, [&] { order += 'b'; });
    auto c = this->timer(110, [&] { order += 'c'; });
    // Due at 40 a, 70 b, 80 a, 110 c, 120 a, 140 b, 160 a.
    this->waitFor([&] { return order.size() >= 7; }, 2.0);
    EXPECT_EQ(order.substr(0, 7), "abacaba");
}

TYPED_TEST(ClockTest, HandlerMayDisableAndReenableItsTimer) {
    int fired = 0;
    std::unique_ptr<Timer> t;
    t = this->timer(20, [&] {
        if (++fired == 3) t->setEnabled(false);
    });
    this->waitFor([&] { return fired >= 3; }, 2.0);
    this->clock.waitSeconds(0.1);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(t->enabled());

    // Re-enabled from its own handler, a timer goes on with a fresh period.
    int again = 0;
    std::unique_ptr<Timer> u;
    u = this->timer(20, [&] {
        ++again;
        u->setEnabled(false);
        if (again < 4) u->setEnabled(true);
    });
    this->waitFor([&] { return again >= 4; }, 2.0);
    this->clock.waitSeconds(0.1);
    EXPECT_EQ(again, 4);
}

TYPED_TEST(ClockTest, IntervalZeroOrDisabledNeverFires) {
    int fired = 0;
    auto zero = this->timer(0, [&] { ++fired; });
    auto off = this->timer(10, [&] { ++fired; });
    off->setEnabled(false);
    this->clock.waitSeconds(0.08);
    EXPECT_EQ(fired, 0);
}

TYPED_TEST(ClockTest, HandlerMayDeleteItsOwnTimer) {
    int fired = 0, other = 0;
    std::unique_ptr<Timer> t = this->timer(15, [&] {
        ++fired;
        t.reset();
    });
    auto keepsGoing = this->timer(10, [&] { ++other; });
    this->waitFor([&] { return other >= 6; }, 2.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(t, nullptr);
    EXPECT_GE(other, 6);
}

TYPED_TEST(ClockTest, HandlerMayDeleteAnotherDueTimer) {
    int fired = 0;
    std::unique_ptr<Timer> victim;
    auto killer = this->timer(30, [&] {
        ++fired;
        victim.reset();
    });
    victim = this->timer(30, [&] { ++fired; });
    this->waitFor([&] { return fired >= 3; }, 2.0);
    EXPECT_EQ(victim, nullptr);
    EXPECT_GE(fired, 3);
}

TYPED_TEST(ClockTest, SleepBlocksWithoutEventsOrTimers) {
    int fired = 0, posted = 0, flushed = 0;
    this->clock.beforeBlockingSleep = [&] {
        ++flushed;
        EXPECT_EQ(fired, 0);  // the paint comes first, before the pause
    };
    auto t = this->timer(10, [&] { ++fired; });
    QTimer::singleShot(0, [&] { ++posted; });
    const double start = this->clock.seconds();
    this->clock.sleepSeconds(0.06);
    EXPECT_GE(this->clock.seconds() - start, 0.059);
    EXPECT_EQ(flushed, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(posted, 0);

    // The timer fell due during the sleep: it fires once at the next wait, not once per lost period.
    this->clock.waitSeconds(0);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(fired, 1);
}

TYPED_TEST(ClockTest, TimeOfDayIsWithinADay) {
    const double t = this->clock.timeOfDay();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 86400);
}

// What only the virtual clock can show exactly.

TEST(VirtualClock, AdvanceFiresDueTimersAndCountsNoWait) {
    VirtualClock clock(86399.5);
    std::vector<double> at;
    auto t = clock.createTimer();
    t->onTimer = [&] { at.push_back(clock.seconds()); };
    t->setInterval(500);
    t->setEnabled(true);
    clock.advance(1.5);  // a timer due exactly at the end fires within it
    EXPECT_EQ(at, (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_DOUBLE_EQ(clock.seconds(), 1.5);
    EXPECT_DOUBLE_EQ(clock.waitedSeconds(), 0);
    EXPECT_DOUBLE_EQ(clock.timeOfDay(), 1.0);  // past midnight
    clock.sleepSeconds(2);
    clock.waitSeconds(0.25);
    EXPECT_DOUBLE_EQ(clock.sleptSeconds(), 2);
    EXPECT_DOUBLE_EQ(clock.waitedSeconds(), 0.25);
    EXPECT_EQ(at.size(), 4u);  // one late firing after the sleep, none during it
    EXPECT_DOUBLE_EQ(at.back(), 3.5);
}

TEST(VirtualClock, ChangingTheIntervalRestartsThePeriod) {
    VirtualClock clock;
    std::vector<double> at;
    auto t = clock.createTimer();
    t->onTimer = [&] { at.push_back(clock.seconds()); };
    t->setInterval(1000);
    t->setEnabled(true);
    clock.advance(0.75);
    t->setInterval(1000);
    clock.advance(1.5);
    EXPECT_EQ(at, (std::vector<double>{1.75}));
}

TEST(VirtualClock, TimersOutlivingTheClockAreHarmless) {
    auto clock = std::make_unique<VirtualClock>();
    auto t = clock->createTimer();
    t->setInterval(10);
    t->setEnabled(true);
    clock.reset();
    t->setEnabled(false);
    t->setEnabled(true);
    EXPECT_EQ(t->interval(), 10);
}

}  // namespace
}  // namespace platform
