// The table client: every subsystem's state in one object, with the program's end and the event guard.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "client/shared_flags.h"
#include "connection/connection_state.h"
#include "platform/platform.h"
#include "results/results_state.h"
#include "spectator/spectator_state.h"
#include "table/table_state.h"
#include "window/window_state.h"

namespace yx {

class MainForm;
class Client;

[[noreturn]] void EndProgram(Client& c);

// Thrown by EndProgram to leave the handler that ended the program; caught at every event boundary.
struct ProgramEnded {};

class Client {
public:
    explicit Client(platform::Platform& os);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    platform::Platform& os;
    SharedFlags flags;
    ConnectionState conn;
    TableState table;
    WindowState win;
    ResultsState results;
    SpectatorState spect;

    // The main window with every control of the table (made, hidden, with the client).
    MainForm& form() { return *form_; }

    // Every reset of the table advances the epoch; code that yields checks it when the wait returns.
    unsigned long long epoch() const { return epoch_; }
    void advanceEpoch() { ++epoch_; }

    // True once the program has ended (see EndProgram).
    bool ended() const { return ended_; }
    // Called by EndProgram: what ending means to the host (production: quit the event loop).
    std::function<void()> onEnd;

private:
    friend void EndProgram(Client& c);
    std::unique_ptr<MainForm> form_;
    unsigned long long epoch_ = 0;
    bool ended_ = false;
};

// Ends the program: stops the client's timers and link, tells the host, and leaves the running handler
// by throwing ProgramEnded. Nothing of the game runs afterwards.
[[noreturn]] void EndProgram(Client& c);

// Runs an event handler of the client: a ProgramEnded ends it quietly; a run-time error that no handler
// took is the game path's last resort (restore the lobby window, end). Nothing escapes into the event loop.
void RunGuarded(Client& c, const std::function<void()>& handler);

// Wraps a handler so that it always runs guarded, for the hooks of controls, timers and sockets.
template <class... Args>
std::function<void(Args...)> Guarded(Client& c, std::function<void(Args...)> f) {
    return [&c, f = std::move(f)](Args... args) {
        if (c.ended()) return;
        RunGuarded(c, [&] { f(args...); });
    };
}

}  // namespace yx
