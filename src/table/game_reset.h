// The game-state resets between hands and when leaving: seat records, wall flags and per-hand tables.
#pragma once

namespace yx {

class Client;

// Resets the per-game state: every seat's result, dealer flag, slots (kind and image) and counters,
// the wild tile, the draw direction, the reveal and pile tables, the winner, the counters of the
// message series. Keeps each seat's name, seat bit, anchors and slot tiles. Touches no control.
void ResetGameState(Client& c);
// ResetGameState, and empties both transport rings.
void ResetGameStateAndBuffers(Client& c);

}  // namespace yx
