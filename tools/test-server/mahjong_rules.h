// The rules the demo table plays by: the 136 tiles, complete hands with wild tiles, and the robots'
// choice of a discard.
#pragma once

#include <vector>

namespace testserver {

// The 136 tile codes of the game, four of each of the 34 kinds, in a fixed order.
std::vector<int> FullTileSet();

// The wild tile that an indicator tile names: the next rank of its suit (9 wraps to 1; the winds and
// the dragons each wrap within their group).
int WildTileFor(int indicator);

// Whether concealed tiles (3n + 2 of them) form a complete hand: n groups (three of a kind or a run in
// one numbered suit) and a pair, or seven pairs; each wild tile stands for any tile.
bool IsCompleteHand(const std::vector<int>& tiles, int wild);

// How many tiles of code the hand holds.
int CountOf(const std::vector<int>& tiles, int code);

// The tile a robot discards: the least useful one (a lone honour first, then a tile without partners);
// never a wild tile while another tile can go.
int ChooseDiscard(const std::vector<int>& tiles, int wild);

// The two hand tiles with which a robot chows the discard, or an empty list (never wild tiles).
std::vector<int> ChowPair(const std::vector<int>& tiles, int discard, int wild);

}  // namespace testserver
