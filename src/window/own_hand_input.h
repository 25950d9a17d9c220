// The mouse on the tile images: the own tile under the pointer raised, a click that discards, a right
// click that passes, and after a win the clicks that turn hidden tiles face up.
#pragma once

#include "platform/controls.h"

namespace yx {

class Client;

// Raises the own concealed tile under the pointer by 10 pixels (lowering any other raised one) and
// shows the tile pointer over it. Changes nothing of the game.
void MJ_Image_MouseMove(Client& c, int index, const platform::MouseEvent& e);

// A click on an own concealed tile while a discard is allowed and the hand holds 3n + 2 tiles: the
// open offer passed, the discard request queued, the tile face down in the board centre, the gap
// closed. A right click elsewhere while the pass button shows passes the offer. After a win: a click on
// another seat's concealed kong or on a revealed wall tile turns it face up.
void MJ_Image_MouseDown(Client& c, int index, const platform::MouseEvent& e);

// The pointer over the board: the tool buttons lose their hover pictures, a raised tile that the
// pointer has left is lowered, and the player card is hidden.
void Pic1_MouseMove(Client& c, const platform::MouseEvent& e);

// Connects the handlers above to the 136 tile images and the board (after the start-up layout has
// made the images).
void WireOwnHandInput(Client& c);

}  // namespace yx
