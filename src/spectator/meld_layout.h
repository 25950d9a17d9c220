// Where the watched table's melds lie: each place's meld tiles, kongs with their fourth tile, the side
// piles of red dragons and wild tiles, and the stacking order of the side places' tiles.
#pragma once

#include <QPointF>

#include "platform/error.h"

namespace yx {

class Client;

// The three tiles of an announced operation (the low bytes of its parameters 1-3).
using OperationTiles = platform::CheckedArray<int, 3>;

// The meld tile sizes of the watched table: 45 x 56, 45 x 35, 34 x 40, 45 x 35, scaled, into TileW/TileH.
void SetSpectatorMeldSizes(Client& c);

// Where meld slot s of place r lies (with the meld size in TileW/TileH).
QPointF SpectatorMeldPlace(const Client& c, int r, int s);

// A chow or pong of place r in slots me - 2 .. me (t0, t1 and the claimed t2), and the tile moved to the
// end of the hidden run laid at its hand place.
void LayChowOrPong(Client& c, int r, int me, const OperationTiles& tiles);
// A kong on a discard (concealed false) or a concealed kong of place r in slots me - 2 .. me, and its
// fourth tile, the image fourth, over the middle tile.
void LayKong(Client& c, int r, int me, bool concealed, int fourth, const OperationTiles& tiles);
// A single-tile kong of place r whose tile lies in slot me - 2: onto the red-dragon or wild-tile pile,
// or over the middle tile of the place's pong of that tile. No matching pong: the tile stays where it is.
void LaySingleKong(Client& c, int r, int me, int tile);

// After every announced operation: the left place's hidden tiles each over the one before, the right
// place's each under it; after a single-tile kong also the order of the side piles.
void RepairSpectatorStacking(Client& c, bool singleKong);

}  // namespace yx
