// The side piles of red dragons and wild tiles that a seat lays aside as single-tile kongs.
#pragma once

namespace yx {

class Client;

// Lays a red dragon (red true) or a wild tile, image, on seat r's side pile: at the meld tile size the
// caller has set in TileW/TileH, face up in the seat's view, 18 scaled pixels above the tile before it;
// records it in SideTileImage and counts it in RedCount or WildPileCount. A fifth tile on a pile is a
// run-time error.
void LaySideTile(Client& c, int r, bool red, int image, int tile);

// After a single-tile kong of the left or right seat: the stacking order of its hand's hidden tiles and
// of its side piles.
void RepairSidePileOrder(Client& c, int r);

}  // namespace yx
