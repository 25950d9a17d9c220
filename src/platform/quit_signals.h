// Ending a program on SIGINT and SIGTERM through its own way out, run from the event loop.
#pragma once

#include <functional>

class QObject;

namespace platform {

// From now on SIGINT and SIGTERM no longer end the process at once: each is noted by the signal handler
// and action runs from the event loop of the thread that called this, as long as context lives. One
// action per process; a later call replaces it.
void onQuitSignals(QObject* context, std::function<void()> action);

}  // namespace platform
