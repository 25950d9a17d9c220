// Ending a program on SIGINT and SIGTERM through its own way out, run from the event loop.
#pragma once

#include <functional>

class QObject;

namespace platform {

// From now on SIGINT and SIGTERM no longer end the process at once: each is noted by the signal handler
// and action runs from the event loop of the thread that called this, as long as context lives. One
// action per process; a later call replaces it.
void onQuitSignals(QObject* context, std::function<void()> action);

// Blocks for ms milliseconds, or less: returns true at once when a quit signal has come and its action
// has not run yet (the event loop runs it), so a blocking pause never holds up the program's end.
bool sleepUnlessQuitSignal(long long ms);

}  // namespace platform
