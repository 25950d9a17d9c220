// Time for the whole client: monotonic time, time of day, blocking and yielding waits, and timers.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class Timer;

// Every wait and every timer of the client goes through one Clock. Production binds it to Qt (QtClock);
// tests bind it to virtual time (VirtualClock), so long pauses pass in no real time.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the clock was made; never goes back.
    virtual double seconds() const = 0;
    // Seconds since local midnight (what seeds the random source).
    virtual double timeOfDay() const = 0;

    // Blocks for s seconds without handling any event. What has changed on screen is painted first
    // (the beforeBlockingSleep hook), so the player sees the board during the pause.
    virtual void sleepSeconds(double s) = 0;
    // Returns once more than s seconds have passed, handling events (mouse, keys, socket data, timers)
    // meanwhile. Sleeps in the event loop, never spins. Waits may nest.
    virtual void waitSeconds(double s) = 0;

    // A new timer, disabled, driven by this clock.
    virtual std::unique_ptr<Timer> createTimer() = 0;

    // Called at the start of every blocking sleep; the window layer sets it to flush pending paints.
    std::function<void()> beforeBlockingSleep;
};

// An interval timer: while enabled, onTimer runs every interval milliseconds. A handler may disable or
// re-enable its own timer; re-enabling (or changing the interval) restarts the period.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;

    std::function<void()> onTimer;
};

}  // namespace platform
