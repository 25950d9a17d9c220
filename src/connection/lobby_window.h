// Finding the lobby window and restoring, minimising and posting to it.
#pragma once

#include <cstdint>

namespace yx {

class Client;

// Sends the lobby window WM_SYSCOMMAND / SC_RESTORE; ends the program when there is no lobby window.
void RestoreLobbyWindow(Client& c);
// The same with SC_MINIMIZE.
void MinimizeLobbyWindow(Client& c);
// Posts msg (no parameters) to the lobby window; nothing when it is not there.
void PostToLobby(Client& c, std::uint32_t msg);

}  // namespace yx
