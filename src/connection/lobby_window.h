// The lobby window link: finding the lobby window, restoring, minimising and posting to it, and the
// window procedure that answers the lobby's messages.
#pragma once

#include <cstdint>

namespace yx {

class Client;

// Sends the lobby window WM_SYSCOMMAND / SC_RESTORE; ends the program when there is no lobby window.
void RestoreLobbyWindow(Client& c);
// The same with SC_MINIMIZE.
void MinimizeLobbyWindow(Client& c);
// Whether the lobby window is there. A robot launched without a lobby title has none to talk to: that
// lobby counts as present, and what is posted or sent to it goes nowhere.
bool FindLobbyWindow(Client& c);
// Posts msg (no parameters) to the lobby window; nothing when it is not there.
void PostToLobby(Client& c, std::uint32_t msg);

// The main window's procedure for the lobby's messages: 0x465 status query, 0x303 leave request,
// 0x400 forced leave, 0x16 connect and log in again. Returns 0 (also for any other message).
std::uint32_t LobbyWindowProc(Client& c, std::uint32_t msg, std::uint32_t wParam, std::uint32_t lParam);

// Starts a direct connection to the game server and arms the login block.
void StartDirectConnection(Client& c);

}  // namespace yx
