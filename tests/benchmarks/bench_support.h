// What the benchmark programs share: running the event loop for a while or until something holds, and
// the program's main (a Qt application, on the offscreen platform unless one is set).
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace bench {

inline void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// False when done() did not hold within timeoutMs.
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs, int stepMs = 1) {
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > timeoutMs) return false;
        runEventsFor(stepMs);
    }
    return true;
}

// Runs the benchmarks named on the command line; beforeExit runs while the application still exists
// (widgets made by the benchmarks must go before it).
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit) beforeExit();
    return 0;
}

}  // namespace bench
