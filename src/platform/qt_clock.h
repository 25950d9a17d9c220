// The production clock: Qt timers, a monotonic timer and the Qt event loop.
#pragma once

#include <QElapsedTimer>

#include "platform/clock.h"

namespace platform {

class QtClock : public Clock {
public:
    QtClock();
    double seconds() const override;
    double timeOfDay() const override;
    void sleepSeconds(double s) override;
    void waitSeconds(double s) override;
    std::unique_ptr<Timer> createTimer() override;

private:
    QElapsedTimer elapsed_;
};

}  // namespace platform
