// Benchmark: what a yielding two-second wait of the Qt clock costs in processor time (it should sleep in
// the event loop, so well under 5 % of one core), alone and with the 50 ms scheduler timer running.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <ctime>
#include <memory>

#include "platform/qt_clock.h"

namespace {

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

void waitTwoSeconds(benchmark::State& state, bool withScheduler) {
    platform::QtClock clock;
    std::unique_ptr<platform::Timer> scheduler;
    long ticks = 0;
    if (withScheduler) {
        scheduler = clock.createTimer();
        scheduler->onTimer = [&] { ++ticks; };
        scheduler->setInterval(50);
        scheduler->setEnabled(true);
    }
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpu0 = processCpuSeconds(), wall0 = clock.seconds();
        clock.waitSeconds(2.0);
        cpu += processCpuSeconds() - cpu0;
        wall += clock.seconds() - wall0;
    }
    state.counters["cpu_percent_of_core"] = wall > 0 ? 100.0 * cpu / wall : 0.0;
    state.counters["cpu_ms_per_wait"] = 1000.0 * cpu / static_cast<double>(state.iterations());
    if (withScheduler) state.counters["timer_ticks"] = static_cast<double>(ticks);
}

void BM_QtClockWait2s(benchmark::State& state) { waitTwoSeconds(state, false); }
void BM_QtClockWait2sWith50msTimer(benchmark::State& state) { waitTwoSeconds(state, true); }

BENCHMARK(BM_QtClockWait2s)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QtClockWait2sWith50msTimer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
