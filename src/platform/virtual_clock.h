// A clock for tests: time passes only when the test or a wait advances it; timers fire in virtual time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/clock.h"

namespace platform {

class VirtualTimer;

// Waits advance virtual time, firing due timers in time order (a handler may wait again: waits nest).
// Qt events that are already pending (socket data, posted events) are handled at every step of a
// yielding wait, never during a blocking sleep.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(double startTimeOfDay = 12 * 3600.0);
    ~VirtualClock() override;
    double seconds() const override { return now_; }
    double timeOfDay() const override;
    void sleepSeconds(double s) override;
    void waitSeconds(double s) override;
    std::unique_ptr<Timer> createTimer() override;

    // Lets s seconds of virtual time pass as the event loop would: timers fire, pending Qt events run.
    void advance(double s);
    // Total virtual seconds spent inside sleepSeconds and waitSeconds so far.
    double sleptSeconds() const { return slept_; }
    double waitedSeconds() const { return waited_; }

    // Which Qt events each step hands out: all of them (sockets, Qt's own timers, painting), or only
    // the posted ones, for a client whose socket is a double and whose window need not be painted.
    enum class Events { All, PostedOnly };
    void setEvents(Events e) { events_ = e; }

private:
    friend class VirtualTimer;
    void runUntil(double target, bool handleEvents);
    double now_ = 0;
    double startTimeOfDay_;
    double slept_ = 0, waited_ = 0;
    std::vector<VirtualTimer*> timers_;
    Events events_ = Events::All;
    std::uint64_t nextOrder_ = 0;  // ties between timers due at the same time go in arming order
};

}  // namespace platform
