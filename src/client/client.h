// The table client: every subsystem's state in one object, with the program's end and the event guard.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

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

// Why the program ended. The player's own end (the window unloaded) and the refusal of a second copy
// are normal ends (exit status 0); every other end is a fault: exit status 1 and one line on standard
// error naming the cause, never a secret.
enum class EndCause {
    Unloaded,
    AlreadyRunning,
    NoCommandLine,
    StartUpError,
    RuntimeError,
    LobbyGone,
    LoginRefused,
    ReloginRefused,
    NoDealer,
    OwnSeatRemoved,
    SpectatingEnded,
    ReconnectFailed,
    ReceiveRingFull,
    ProxyBufferFull,
};

// 0 for a normal end, 1 for a fault.
int ExitStatus(EndCause cause);
// The line a fault leaves on standard error (without the program's name); detail adds what failed.
std::string EndMessage(EndCause cause, const std::string& detail);

[[noreturn]] void EndProgram(Client& c, EndCause cause, const std::string& detail = {});
[[noreturn]] void RestoreLobbyAndEnd(Client& c, EndCause cause, const std::string& detail = {});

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

    // True once the program has ended (see EndProgram), and why.
    bool ended() const { return ended_; }
    EndCause endCause() const { return endCause_; }
    const std::string& endDetail() const { return endDetail_; }
    // For a harness that runs many sessions in one process (the fuzz targets): forgets the end, so the
    // client can be seated afresh. The program itself never goes on after its end.
    void forgetEnd() {
        ended_ = causeNamed_ = false;
        endCause_ = EndCause::Unloaded;
        endDetail_.clear();
    }
    // Called by EndProgram: what ending means to the host (production: quit the event loop).
    std::function<void()> onEnd;

private:
    friend void EndProgram(Client& c, EndCause cause, const std::string& detail);
    friend void RestoreLobbyAndEnd(Client& c, EndCause cause, const std::string& detail);
    std::unique_ptr<MainForm> form_;
    unsigned long long epoch_ = 0;
    bool ended_ = false;
    EndCause endCause_ = EndCause::Unloaded;
    std::string endDetail_;
    bool causeNamed_ = false;  // an end under way already named its cause (see RestoreLobbyAndEnd)
};

// Ends the program for cause: stops the client's timers and link, tells the host, and leaves the running
// handler by throwing ProgramEnded. Nothing of the game runs afterwards.
[[noreturn]] void EndProgram(Client& c, EndCause cause, const std::string& detail);

// The error exit: restores the lobby window and ends the program for cause. Without a lobby window the
// program ends at the restore, still for cause.
[[noreturn]] void RestoreLobbyAndEnd(Client& c, EndCause cause, const std::string& detail);

// Shows a message box. The program may end while it is up (a quit signal, the lobby gone): then the
// handler that opened it goes no further, as after any end.
platform::MessageAnswer ShowMessageBox(Client& c, const QString& text, const QString& title = QString(),
                                       platform::MessageButtons buttons = platform::MessageButtons::Ok);

// Leaves the running handler (by ProgramEnded) when the program has ended meanwhile: for code that
// comes back from a wait in which other handlers ran.
void LeaveIfEnded(const Client& c);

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
