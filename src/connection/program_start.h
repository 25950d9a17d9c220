// The start of the program (the main window's load handler) and its end (the unload handler).
#pragma once

#include <QString>

namespace yx {

class Client;

// Connects the socket's events, the scheduler's timers and the window's close to the client.
void AttachConnectionEvents(Client& c);

// The whole start-up, in order: single instance, window and scale, sound, pictures and the first
// layout, the command line, the login frame, the connection, the window shown, robot mode and the
// lobby title, the second layout, and at last the lobby link. Any run-time error restores the lobby
// window and ends the program.
void Form_Load(Client& c, const QString& commandLine);

// Stops answering the lobby, stops the sound and ends the program.
void Form_Unload(Client& c);

}  // namespace yx
