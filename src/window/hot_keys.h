// The table window's hot keys, the click on the empty board, and away mode (F1) with its end.
#pragma once

namespace yx {

class Client;

// Windows key codes of the hot keys.
inline constexpr int kKeyF1 = 112;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyC = 67;

// Follows the key pair Alt and C (either order, no other key between) in KeySeq; true when the pair is
// complete, which starts a new pair.
bool TakeAltThenC(Client& c, int keyCode);

// Enters away mode: the pop-up windows hidden (not the quick phrases), no answer time, the table window
// and the lobby window minimised. Each step that fails is skipped.
void EnterAwayMode(Client& c);

// A key on the board: F1 away mode, Esc opens or closes the exit window, Alt then C (either order, no
// other key between) the chat log. The scheduler presses F1 here after too many timed-out turns.
void Pic1_KeyDown(Client& c, int keyCode, int shift);
// The same on the small-screen background; afterwards every key but Esc puts the focus into the chat line.
void Pic2_KeyDown(Client& c, int keyCode, int shift);
// A key in the chat line: only F1 is a hot key there.
void Chat_KeyDown(Client& c, int keyCode, int shift);

// A click on the board outside its controls hides the pop-up windows.
void Pic1_Click(Client& c);
void Pic2_Click(Client& c);

// The table window was resized or restored: while it is not minimised it comes to the front, away mode
// ends (answer time 8 s, 0 in robot mode), the chat line takes the focus, the lobby window is
// minimised and the time-out streak starts again.
void Form_Resize(Client& c);

// Connects the handlers above to the board, the small-screen background, the chat line and the window.
void ConnectHotKeys(Client& c);

}  // namespace yx
