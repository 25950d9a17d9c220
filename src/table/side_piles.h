// The side piles of red dragons and wild tiles that a seat lays aside as single-tile kongs.
#pragma once

#include <QPointF>

namespace yx {

class Client;

// Lays a red dragon (red true) or a wild tile, image, on seat r's side pile: at the meld tile size the
// caller has set in TileW/TileH, face up in the seat's view, 18 scaled pixels above the tile before it;
// records it in SideTileImage and counts it in RedCount or WildPileCount. A fifth tile on a pile is a
// run-time error.
void LaySideTile(Client& c, int r, bool red, int image, int tile);

// Where the next tile of seat r's red-dragon pile (red true) or wild-tile pile goes, at the tile size
// in TileW/TileH: beside the hand's origin, 18 units above the pile's last tile. The steps are board
// pixels times unitX and unitY (the scale in live play; 1 for a snapshot, which does not scale them).
QPointF SideTilePlace(const Client& c, int r, bool red, double unitX, double unitY);

// Records image, already placed, as the next tile of seat r's red-dragon pile (red true) or wild-tile
// pile: in SideTileImage and the pile's count, face up in the seat's view. A fifth tile on a pile is a
// run-time error.
void RecordSideTile(Client& c, int r, bool red, int image, int tile);

// After a single-tile kong of the left or right seat: the stacking order of its hand's hidden tiles and
// of its side piles.
void RepairSidePileOrder(Client& c, int r);

}  // namespace yx
