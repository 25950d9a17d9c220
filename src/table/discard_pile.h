// The discard piles: tile sizes, where each seat's next pile tile goes, rows of eight, and the
// right-hand pile's overlap order.
#pragma once

namespace yx {

class Client;

// Sets TileW/TileH of seat r to its pile tile size: 36 x 50, 48 x 35, 30 x 36, 48 x 35, scaled.
void SetPileTileSize(Client& c, int r);

// Files one tile image into the pile of RelativeSeat r, keeping the picture it has: pile size, the
// seat's next pile place, the seat's z-order (seats 1 and 2 in front, 0 and 3 behind), the right-hand
// pile's list and overlap repair, PrevPileX/PrevPileY, and the pile position moved on (a new row after
// eight tiles).
void FileIntoPile(Client& c, int r, int image);

}  // namespace yx
