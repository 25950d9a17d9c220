// The table client: construction, the end of the program and the guard around every event handler.
#include "client/client.h"

#include "connection/lobby_window.h"
#include "window/main_form.h"

namespace yx {

Client::Client(platform::Platform& platformServices) : os(platformServices) {
    form_ = std::make_unique<MainForm>(*this);
    // The slot bookkeeping holds from the start: a hand that begins before any table reset (a server
    // that deals at once) must not lay its first meld before slot 0.
    for (int i = 0; i < 4; ++i) {
        table.Seats[i].FirstConcealed = 4;
        table.Seats[i].MeldEnd = i == 0 ? 3 : 4;
    }
}

Client::~Client() = default;

void EndProgram(Client& c) {
    if (!c.ended_) {
        c.ended_ = true;
        c.advanceEpoch();
        if (c.os.socket) c.os.socket->close();
        if (c.onEnd) c.onEnd();
    }
    throw ProgramEnded{};
}

void RunGuarded(Client& c, const std::function<void()>& handler) {
    if (c.ended()) return;
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const platform::RuntimeError&) {
        // The last resort of the game path: restore the lobby window and end.
        try {
            RestoreLobbyWindow(c);
            EndProgram(c);
        } catch (const ProgramEnded&) {
        }
    }
}

}  // namespace yx
