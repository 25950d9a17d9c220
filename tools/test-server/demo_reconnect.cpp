// The demo table's dropped link: the link drops at a draw, the client logs in again, and the table is
// sent as it stands (a snapshot) before the turn goes on.
#include <QTimer>
#include <algorithm>
#include <csignal>

#include "connection/message_types.h"
#include "demo_table.h"
#include "snapshot_frames.h"
#include "test_server.h"

namespace testserver {

namespace {

constexpr int kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32, kOpSingleKong = 64;

volatile std::sig_atomic_t dropSignalled = 0;

void onDropSignal(int) { dropSignalled = 1; }

}  // namespace

void DemoTable::watchDropSignal() {
    std::signal(SIGUSR1, onDropSignal);
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] {
        if (!dropSignalled) return;
        dropSignalled = 0;
        dropLinkSoon();
    });
    poll->start(250);
}

void DemoTable::dropLinkSoon() {
    dropSoon_ = true;
    event(QStringLiteral("the link drops at the next draw"));
}

void DemoTable::noteMeld(int seat, int op, int t0, int t1, int t2) {
    std::vector<int>& shown = seats_[static_cast<std::size_t>(seat)].exposed;
    switch (op) {
        case kOpChow:
            shown.insert(shown.end(), {t0, t1, t2});
            break;
        case kOpPong:
            shown.insert(shown.end(), {t2, t2, t2});
            break;
        case kOpExposedKong:
        case kOpConcealedKong:
            shown.insert(shown.end(), {t2, t2, t2, t2});
            break;
        case kOpSingleKong:
            shown.push_back(t2);
            return;
        default:
            return;
    }
    // A claimed discard leaves its discarder's pile.
    if (op != kOpConcealedKong && discarder_ >= 0) {
        int& piled = seats_[static_cast<std::size_t>(discarder_)].piled;
        piled = std::max(0, piled - 1);
    }
}

bool DemoTable::dropBeforeTurn(int seat) {
    const bool counted = opt_.dropAfterDiscards > 0 && discards_ >= opt_.dropAfterDiscards && !droppedThisHand_;
    if (!counted && !dropSoon_) return false;
    dropSoon_ = false;
    droppedThisHand_ = true;
    away_ = true;
    resumeSeat_ = seat;
    ++generation_;  // the robots wait for the client
    event(QStringLiteral("link dropped"));
    server_.drop();
    return true;
}

void DemoTable::sendSnapshot() {
    if (!away_) return;
    away_ = false;
    ++generation_;
    int front = 1;  // the indicator
    for (const Seat& s : seats_) front += static_cast<int>(s.exposed.size() + s.concealed.size()) + s.piled;
    const int remaining = frontLeft_ + backLeft_;
    // The pool and the remaining wall share the ring of 136 places.
    const int target = ((clientWall_.front + front + std::min(remaining, 136 - front) - 1) % 136 + 136) % 136;
    const int back = clientWall_.backCountFor(target);
    server_.sendFrame(ResumeTable(bit(dealer_), dice_[0], dice_[1], wild_, indicator_));
    for (int k = 0; k < 4; ++k) {
        const int s = (own_ + k) % 4;
        const Seat& seat = seats_[static_cast<std::size_t>(s)];
        // The other seats' hidden tiles travel as 0.
        std::vector<int> concealed = seat.concealed;
        if (s != own_) std::fill(concealed.begin(), concealed.end(), 0);
        server_.sendFrame(ResumeSeat(bit(s), seat.piled, front, back, seat.exposed, concealed));
    }
    clientWall_.restore(front, back);
    event(QStringLiteral("snapshot sent"));
    // The turn that the drop interrupted goes on; the client's own turn gets its offer again.
    const int seat = resumeSeat_;
    later([this, seat] { beginTurn(seat, false); }, std::max(opt_.paceMs, 1));
}

}  // namespace testserver
