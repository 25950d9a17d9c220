// Deals and draws of the watched table: the tiles the server gives any seat taken from the wall into
// that seat's hand, face down.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

// Type 1 (count 4) and type 5 (count 1) in spectator mode: seatBit is the receiving seat (a frame whose
// seat is not 1, 2, 4 or 8 is ignored); tiles are the message's parameters, whose codes only the watched
// seat keeps (a deal's parameters 0-3, a single tile's parameter 3). A deal takes four tiles from the
// front; a single tile comes from the back after a kong. A tile that would go past slot 17 restores the
// lobby window and ends the program.
void SpectatorDrawTiles(Client& c, int seatBit, int count, const platform::CheckedArray<int, 4>& tiles);

// The spectator's walk of the wall: the position taken from the front or the back, with the pointer
// moved on. Both step over the wild indicator, so it never lands in a hand; the back pointer takes the
// upper and then the lower tile of a stack and goes on to the stack before it.
int TakeSpectatorFront(Client& c);
int TakeSpectatorBack(Client& c);

}  // namespace yx
