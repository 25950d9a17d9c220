// The table client: construction, the end of the program and the guard around every event handler.
#include "client/client.h"

#include "connection/lobby_window.h"
#include "window/main_form.h"

namespace yx {

// Keeps only a reference to the platform services, so they must outlive the client. The form is
// made in the body, once every state member already exists, because it is handed the whole client.
Client::Client(platform::Platform& platformServices) : os(platformServices) {
    form_ = std::make_unique<MainForm>(*this);
    // The slot bookkeeping holds from the start: a hand that begins before any table reset (a server
    // that deals at once) must not lay its first meld before slot 0.
    for (int i = 0; i < 4; ++i) {
        table.Seats[i].FirstConcealed = 4;
        table.Seats[i].MeldEnd = i == 0 ? 3 : 4;
    }
}

// Defined here because the header only declares MainForm, and destroying the unique_ptr needs the
// complete type.
Client::~Client() = default;

int ExitStatus(EndCause cause) { return cause == EndCause::Unloaded || cause == EndCause::AlreadyRunning ? 0 : 1; }

std::string EndMessage(EndCause cause, const std::string& detail) {
    std::string text;
    // There is no default branch: a cause without its own case would give an empty text, so a new
    // EndCause needs a line here.
    switch (cause) {
        case EndCause::Unloaded: text = "the window was closed"; break;
        case EndCause::AlreadyRunning: text = "another copy is already running"; break;
        case EndCause::NoCommandLine: text = "started without a command line from the lobby"; break;
        case EndCause::StartUpError: text = "start-up failed"; break;
        case EndCause::RuntimeError: text = "run-time error"; break;
        case EndCause::LobbyGone: text = "the lobby window is gone"; break;
        case EndCause::LoginRefused: text = "the server refused the login"; break;
        case EndCause::ReloginRefused: text = "the server refused the re-login"; break;
        case EndCause::NoDealer: text = "a hand started without a dealer"; break;
        case EndCause::OwnSeatRemoved: text = "the server removed this player from the table"; break;
        case EndCause::SpectatingEnded: text = "the watched table ended"; break;
        case EndCause::ReconnectFailed: text = "the reconnection failed"; break;
        case EndCause::ReceiveRingFull: text = "the receive ring is full"; break;
        case EndCause::ProxyBufferFull: text = "the proxy reply buffer is full"; break;
    }
    return detail.empty() ? text : text + ": " + detail;
}

void EndProgram(Client& c, EndCause cause, const std::string& detail) {
    if (!c.ended_) {
        // Set before the socket closes and onEnd runs, so whatever they call back already sees the
        // end, and a nested EndProgram skips this block.
        c.ended_ = true;
        // A cause that RestoreLobbyAndEnd has already named stays, whatever cause this call
        // brings.
        if (!c.causeNamed_) {
            c.endCause_ = cause;
            c.endDetail_ = detail;
        }
        c.advanceEpoch();
        if (c.os.socket) c.os.socket->close();
        if (c.onEnd) c.onEnd();
    }
    // Thrown on repeated calls too, so a second caller also leaves its handler.
    throw ProgramEnded{};
}

void RestoreLobbyAndEnd(Client& c, EndCause cause, const std::string& detail) {
    // The cause is named before the restore because the restore can itself end the program; that
    // inner end then reports this cause.
    if (!c.ended_ && !c.causeNamed_) {
        c.causeNamed_ = true;
        c.endCause_ = cause;
        c.endDetail_ = detail;
    }
    RestoreLobbyWindow(c);
    EndProgram(c, cause, detail);
}

platform::MessageAnswer ShowMessageBox(Client& c, const QString& text, const QString& title,
                                       platform::MessageButtons buttons) {
    LeaveIfEnded(c);
    const platform::MessageAnswer answer = c.os.messageBoxes->show(text, title, buttons);
    // Other handlers can run while the box is up, so the end is checked again before the answer is
    // used.
    LeaveIfEnded(c);
    return answer;
}

void LeaveIfEnded(const Client& c) {
    if (c.ended()) throw ProgramEnded{};
}

void RunGuarded(Client& c, const std::function<void()>& handler) {
    if (c.ended()) return;
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const platform::RuntimeError& e) {
        // The last resort of the game path: restore the lobby window and end.
        try {
            // This call leaves by ProgramEnded, which the catch clauses beside this one cannot
            // take; hence the inner try.
            RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
        } catch (const ProgramEnded&) {
        }
    }
}

}  // namespace yx
