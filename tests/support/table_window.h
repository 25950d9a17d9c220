// The table window brought up without a connection, for tests and benchmarks, and what they look at.
#pragma once

namespace yx {
class Client;
}

namespace testing_support {

// The window's start-up in the order of the load handler, for a window without a connection: caption
// buttons normal, size and scale, sound and background music, picture tables, both layouts around
// showing the window.
void StartTableWindow(yx::Client& c);
// Shows every wall image with the lying back of its side, as the walls stand once built.
void ShowStandingWalls(yx::Client& c);
// Whether the game-over notice is loaded and shown.
bool GameOverWindowVisible(const yx::Client& c);
// Whether the server sends this type (the dispatcher has a row for it).
bool IsServerMessageType(int type);

}  // namespace testing_support
