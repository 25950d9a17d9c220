// The table window's part of the start-up: window size and scale, sound, pictures, layout, showing.
#pragma once

namespace yx {

class Client;

// Sizes the window for the screen (framed in each direction in which the screen is larger than the
// board), places the board inside it, fixes the scale factors and adapts the board to a small screen.
void SizeMainWindow(Client& c);
// Shows the main window.
void ShowMainWindow(Client& c);
// The window's start-up in the order of the load handler, for a window without a connection: caption
// buttons normal, size and scale, sound and background music, picture tables, both layouts around
// showing the window.
void StartTableWindow(Client& c);
// Shows every wall image with the lying back of its side, as the walls stand once built.
void ShowStandingWalls(Client& c);

}  // namespace yx
