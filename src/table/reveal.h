// The end of a hand: the other seats' hidden tiles collected and every hand turned face up, with the
// winner's winning tile beside the winner's hand.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

// One reveal message (type 15) of the seat of seatBit (its low four bits): up to four of that seat's
// concealed tiles, taken from tiles[3] down to tiles[0] while the seat still has tiles to come. A
// tile 0 is no tile and is skipped. The local seat's reveal stores nothing. Once the three other hands
// are complete, every hand is laid face up at the reveal sizes: the other seats sorted, the local hand
// with its lying faces, and the winner's winning tile beside the winner's hand (the last revealed tile
// of a self-drawn hand keeps its place at the end; a win on a discard shows the discard there). Runs
// in player and spectator mode alike. A tile that is no tile of the game, or more tiles than the
// slots hold, is a run-time error.
void RevealHandTiles(Client& c, int seatBit, const platform::CheckedArray<int, 4>& tiles);

// TileW/TileH of all four seats := the reveal sizes 48 x 60, 45 x 35, 36 x 39, 45 x 35, scaled.
void SetRevealTileSizes(Client& c);

}  // namespace yx
