// The table window's part of the start-up: window size and scale, sound, pictures, layout, showing.
#pragma once

namespace yx {

class Client;

// Sizes the window for the screen (framed in each direction in which the screen is larger than the
// board), places the board inside it, fixes the scale factors and adapts the board to a small screen.
void SizeMainWindow(Client& c);
// Shows the main window.
void ShowMainWindow(Client& c);

}  // namespace yx
