// Benchmark of the frames of a hand as the receive block handles them, with the painting they cause: a
// draw of another seat, its discard (the previous discard filed into its pile), and a claim (a pong of
// that discard by the seat opposite); the table window is shown and painted after each frame.
#include "bench_support.h"

#include <QApplication>

#include "connection/dispatcher.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "server_frames.h"
#include "support/hand_table.h"
#include "window/main_form.h"

namespace {

using testing_support::HandTable;

// A hand dealt at the table, the window on screen; then frames read and dispatched as the receive block
// does, each followed by the paint it asked for.
struct HandAtTheTable {
    HandTable h;
    HandAtTheTable() {
        h.c.form().window.show();
        newHand();
    }
    void newHand() {
        h.startHand(0);
        h.dealAll(0, {0x11, 0x11, 0x12, 0x21, 0x22, 0x23, 0x41, 0x42, 0x43, 0x81, 0x82, 0x83, 0x15, 0x16});
        h.c.form().FlushPaint();
        draws = 0;
    }
    void dispatch(const yx::MessageFrame& f) {
        yx::Client& c = h.c;
        c.conn.RecvReadPos = c.conn.RecvWritePos = 0;
        yx::ReceiveBytes(c, yx::FrameBytes(f));
        yx::ReadServerMessage(c);
        yx::DispatchServerMessage(c, c.conn.RecvHeader);
        c.form().FlushPaint();
    }
    // The frames of one turn of seat r (RelativeSeat) that discards a tile.
    void turn(int r, int tile) {
        dispatch(testserver::Frame(yx::MsgDraw, h.bit(r), {0, 0, 0, 0}));
        dispatch(testserver::Frame(yx::MsgDiscard, h.bit(r), {0, 0, 0, tile}));
        ++draws;
    }
    int draws = 0;
};

HandAtTheTable& table() {
    static HandAtTheTable* t = new HandAtTheTable;  // lives as long as the application
    return *t;
}

// A draw and a discard of another seat: the turn's two frames; a new hand when the wall runs low.
void DrawAndDiscard(benchmark::State& state) {
    HandAtTheTable& t = table();
    int frames = 0;
    for (auto _ : state) {
        if (t.draws >= 60) {
            state.PauseTiming();
            t.newHand();
            state.ResumeTiming();
        }
        t.turn(1 + t.draws % 3, 0x29);
        frames += 2;
    }
    if (t.h.c.ended()) state.SkipWithError("the client ended");
    state.SetItemsProcessed(frames);
}
BENCHMARK(DrawAndDiscard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A claim: the seat opposite pongs the left-hand seat's discard (announced operation, meld laid, the
// bubble and its word shown), after that seat's draw and discard.
void DiscardAndPong(benchmark::State& state) {
    HandAtTheTable& t = table();
    for (auto _ : state) {
        state.PauseTiming();
        if (t.draws >= 40) t.newHand();
        t.turn(1, 0x47);
        state.ResumeTiming();
        t.dispatch(testserver::Frame(yx::MsgAction, t.h.bit(2), {8, 0x47, 0x47, 0x47}));
        state.PauseTiming();
        t.dispatch(testserver::Frame(yx::MsgDiscard, t.h.bit(2), {0, 0, 0, 0x19}));
        state.ResumeTiming();
    }
    if (t.h.c.ended()) state.SkipWithError("the client ended");
}
BENCHMARK(DiscardAndPong)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
