// Bringing the board back to an empty table: clearing the tiles, and the four walls standing ready.
#pragma once

namespace yx {

class Client;

// Forgets the previous hand: no last discard, the per-seat tile sizes, every tile image hidden and
// without picture, every slot's tile 0, the wall-walk flags, the claim buttons hidden and disabled, the
// kong log and the seat names emptied, the wild tile's face hidden, and (not spectating) the wind label.
void ClearTableForNewHand(Client& c);
// Hides every table control, sizes and places the 136 tile images (hidden) as the four walls in their
// z-order, and stores each seat's hand and discard-pile anchors.
void ResetTableView(Client& c);

// The per-seat tile sizes of the walls and piles, scaled: 36 x 50, 48 x 35, 30 x 36, 48 x 35.
void SetWallTileSizes(Client& c);

}  // namespace yx
