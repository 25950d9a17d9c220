// Deals and draws in the player's view: the tiles the server gives a seat taken from the wall into
// that seat's hand.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

// The server's deal of four tiles (count 4, the tiles in parameters 0-3) or single tile (count 1, the
// tile in parameter 3) to the seat of seatBit; only the low byte of a parameter is the tile, and only the
// local seat's tiles are read. First files the last discard (FileLastDiscard). The local tiles show
// their large faces; the others' standing backs. A single tile after a kong is the replacement draw from
// the back of the wall. A deal or draw whose tiles do not all fit the seat's 18 slots changes nothing.
void DrawTiles(Client& c, int seatBit, int count, const platform::CheckedArray<int, 4>& tiles);

}  // namespace yx
