// Ending a program on SIGINT and SIGTERM through its own way out, run from the event loop.
#pragma once

#include <functional>

class QObject;

namespace platform {

// From now on SIGINT and SIGTERM no longer end the process at once: each is noted by the signal handler
// and action runs from the event loop of the thread that called this, as long as context lives. One
// action per process; a later call replaces it.
void onQuitSignals(QObject* context, std::function<void()> action);

// The last resort behind onQuitSignals: when the process still runs graceMs after a quit signal (stuck in
// a call that does not return, so the event loop never takes the signal), it ends at once with exit
// status 1, after writing lastWords (a whole line, or null) to standard error. Also catches the signals.
// Once per process; lastWords must live as long as the process.
void endStuckAfterQuitSignal(int graceMs, const char* lastWords);

// Blocks for ms milliseconds, or less: returns true at once when a quit signal has come and its action
// has not run yet (the event loop runs it), so a blocking pause never holds up the program's end.
bool sleepUnlessQuitSignal(long long ms);

}  // namespace platform
