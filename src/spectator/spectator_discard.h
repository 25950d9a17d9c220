// Discards of the watched table: the discarder's voice names the tile, the tile turns face up, is shown
// enlarged once a snapshot has been laid, and goes straight into the discarder's pile.
#pragma once

namespace yx {

class Client;

// Type 2 in spectator mode, for every seat: seatBit the discarder (a seat that is not 1, 2, 4 or 8 is
// ignored), tile its TileCode. A code that is no tile shows the tile's back and plays no voice. After the
// seat and tile are read, a step that fails is skipped and the next one runs.
void SpectatorShowDiscard(Client& c, int seatBit, int tile);

// The code of the watched hand's tile that leaves by slot `to`: when another slot of the watched run
// holds code, the two slots swap their codes (their images stay), so the run keeps the real tiles.
// Nothing when no slot of the run holds it, or slot `to` holds it already. Slots listed in kept hold
// codes already placed and are not taken.
void BringWatchedCode(Client& c, int to, int code, int keptFrom = 0, int keptCount = 0);

}  // namespace yx
