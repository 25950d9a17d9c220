// Benchmark of the frames of a hand as the receive block handles them, with the painting they cause, each
// timed alone: a draw of another seat, its discard (the previous discard filed into its pile), and a
// claim (a pong of that discard by the seat opposite); the table window is shown and painted after each
// frame.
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
        pongs = 0;
    }
    // A frame the client refuses ends it, as it would end the program: the benchmark then stops.
    void dispatch(const yx::MessageFrame& f) {
        yx::Client& c = h.c;
        yx::RunGuarded(c, [&] {
            c.conn.RecvReadPos = c.conn.RecvWritePos = 0;
            yx::ReceiveBytes(c, yx::FrameBytes(f));
            yx::ReadServerMessage(c);
            yx::DispatchServerMessage(c, c.conn.RecvHeader);
            c.form().FlushPaint();
        });
    }
    // The two frames of one turn of seat r (RelativeSeat) that discards a tile.
    void draw(int r) {
        dispatch(testserver::Frame(yx::MsgDraw, h.bit(r), {0, 0, 0, 0}));
        ++draws;
    }
    void discard(int r, int tile) { dispatch(testserver::Frame(yx::MsgDiscard, h.bit(r), {0, 0, 0, tile})); }
    void turn(int r, int tile) {
        draw(r);
        discard(r, tile);
    }
    int draws = 0;
    int pongs = 0;  // of the seat opposite this hand: a seat's hand has room for four melds
};

HandAtTheTable& table() {
    static HandAtTheTable* t = new HandAtTheTable;  // lives as long as the application
    return *t;
}

// A draw of another seat (the tile added to its hand, the wall shortened), then its discard (the tile
// laid in its pile, the previous discard filed), each timed alone; a new hand when the wall runs low.
void TurnOfAnotherSeat(benchmark::State& state, bool timeDraw) {
    HandAtTheTable& t = table();
    for (auto _ : state) {
        state.PauseTiming();
        if (t.draws >= 60) t.newHand();
        const int r = 1 + t.draws % 3;
        if (timeDraw) state.ResumeTiming();
        t.draw(r);
        if (timeDraw) state.PauseTiming();
        if (!timeDraw) state.ResumeTiming();
        t.discard(r, 0x29);
        if (!timeDraw) state.PauseTiming();
        state.ResumeTiming();
        if (t.h.c.ended()) break;
    }
    if (t.h.c.ended()) state.SkipWithError("the client ended");
}
void Draw(benchmark::State& state) { TurnOfAnotherSeat(state, true); }
void Discard(benchmark::State& state) { TurnOfAnotherSeat(state, false); }
BENCHMARK(Draw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Discard)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A claim: the seat opposite pongs the left-hand seat's discard (announced operation, meld laid, the
// bubble and its word shown), after that seat's draw and discard; a new hand after four pongs.
void Pong(benchmark::State& state) {
    HandAtTheTable& t = table();
    for (auto _ : state) {
        state.PauseTiming();
        if (t.pongs == 4) t.newHand();
        t.turn(1, 0x47);
        state.ResumeTiming();
        t.dispatch(testserver::Frame(yx::MsgAction, t.h.bit(2), {8, 0x47, 0x47, 0x47}));
        state.PauseTiming();
        ++t.pongs;
        t.dispatch(testserver::Frame(yx::MsgDiscard, t.h.bit(2), {0, 0, 0, 0x19}));
        state.ResumeTiming();
        if (t.h.c.ended()) break;
    }
    if (t.h.c.ended()) state.SkipWithError("the client ended");
}
BENCHMARK(Pong)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
