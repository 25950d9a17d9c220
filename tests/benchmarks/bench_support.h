// What the benchmark programs share: running the event loop for a while or until something holds, and
// the program's main (a Qt application, on the offscreen platform unless one is set).
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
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

// A copy of the built program (and its page engine module) in a folder of its own: a folder runs one
// copy of the client at a time, so a client already running from the build folder (a demo, another
// benchmark) would make the one measured refuse to start. Empty when it cannot be copied.
inline QString privateProgramCopy(const QTemporaryDir& folder) {
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/../../");
    const QString program = folder.filePath(QStringLiteral("yunxiu-mahjong"));
    if (!QFile::copy(built + QStringLiteral("yunxiu-mahjong"), program)) return QString();
    QFile::copy(built + QStringLiteral("yx_web_engine.so"), folder.filePath(QStringLiteral("yx_web_engine.so")));
    return program;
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
