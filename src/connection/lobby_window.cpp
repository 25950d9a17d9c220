// Finding the lobby window and restoring, minimising and posting to it.
#include "connection/lobby_window.h"

#include "client/client.h"

namespace yx {

namespace {
void sendSysCommand(Client& c, std::uint32_t command) {
    if (!c.os.lobby->find(c.conn.LobbyTitle)) EndProgram(c);
    c.os.lobby->send(c.conn.LobbyTitle, platform::kWmSysCommand, command, 0);
}
}  // namespace

void RestoreLobbyWindow(Client& c) { sendSysCommand(c, platform::kScRestore); }

void MinimizeLobbyWindow(Client& c) { sendSysCommand(c, platform::kScMinimize); }

void PostToLobby(Client& c, std::uint32_t msg) { c.os.lobby->post(c.conn.LobbyTitle, msg); }

}  // namespace yx
