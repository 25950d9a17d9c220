// The player's answers to a claim offer: the claim buttons, the kong and chow choice pictures, and the
// right click on the board that passes.
#pragma once

#include "platform/controls.h"

namespace yx {

class Client;

// Claim button k (0 chow, 1 pong, 2 kong, 3 none, 4 win, 5 pass), while it is offered and the offer is
// still open: the button's request (or the kong choice), the player's voice for a claim, the countdown
// stopped where the turn is over, and every button idle and disabled. ActionState goes 0 -> 2 -> 1.
void Operation_Click(Client& c, int k);
// Kong choice i: the countdown stopped, the choices and buttons hidden, and the kong of the chosen
// tile sent by its kind (red dragon, wild tile, single tile, concealed kong, kong with the discard).
void Gang_Click(Client& c, int i);
// Chow choice i: the option of its pair sent.
void Chi_Click(Client& c, int i);
// A right click on the board while the pass button shows passes the offer.
void Pic1_MouseUp(Client& c, const platform::MouseEvent& e);
void Pic2_MouseUp(Client& c, const platform::MouseEvent& e);

// Connects the handlers above to the claim buttons, the choice pictures and the two boards.
void WireClaimButtons(Client& c);

}  // namespace yx
