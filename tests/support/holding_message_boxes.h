// Message boxes that stay open: a player who does not answer, while the event loop runs under virtual time.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/message_boxes.h"
#include "platform/virtual_clock.h"

namespace testing_support {

// show() keeps its box open for holdSeconds of virtual time, running the clock's event loop meanwhile
// (timers fire, socket data and posted events are handled), as a real modal box's loop does; then it
// is answered. A box asked for while another is open is recorded and answered at once, so a path that
// stacks boxes shows up as a count, not as a recursion without end.
class HoldingMessageBoxes : public platform::MessageBoxes {
  public:
    explicit HoldingMessageBoxes(platform::VirtualClock& clock, double holdSeconds = 60)
        : clock_(clock), hold_(holdSeconds) {}

    platform::MessageAnswer show(const QString& text, const QString& title,
                                 platform::MessageButtons) override {
        shown << text;
        titles << title;
        if (open_ > 0) {
            ++stacked;
            return answer;
        }
        ++open_;
        if (onOpen) onOpen(text);
        const double until = clock_.seconds() + hold_;
        // In steps, so that a box can close early when the program ends under it, as a real one does.
        while (clock_.seconds() < until && !(closesWhen && closesWhen()))
            clock_.advance(std::min(kStep, until - clock_.seconds()));
        --open_;
        return answer;
    }

    bool open() const { return open_ > 0; }

    platform::MessageAnswer answer = platform::MessageAnswer::Ok;
    QStringList shown;   // every box asked for, stacked ones included
    QStringList titles;  // their titles as passed
    int stacked = 0;     // boxes asked for while another was open
    // Runs when a box opens (not for stacked ones): the test arranges what happens while it is up.
    std::function<void(const QString&)> onOpen;
    // When set and true, an open box closes before its time (the program ended under it).
    std::function<bool()> closesWhen;

  private:
    static constexpr double kStep = 0.05;
    platform::VirtualClock& clock_;
    double hold_;
    int open_ = 0;
};

}  // namespace testing_support
