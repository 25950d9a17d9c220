// Claims of the watched table: every seat's chow, pong, kong and win announced (once a snapshot has been
// laid), taken out of the hidden run and the discard pile, and laid out as a meld.
#pragma once

#include "spectator/meld_layout.h"

namespace yx {

class Client;

// Type 7 in spectator mode: op the operation code (4 chow, 8 pong, 16 kong on a discard, 32 concealed
// kong, 64 single-tile kong, 128 win), seat the frame's seat byte (a seat that is not 1, 2, 4 or 8 is
// ignored), tiles t0-t2. A failure shows the two notices, restores the lobby window and ends the program.
void SpectatorApplyOperation(Client& c, int op, int seat, const OperationTiles& tiles);

}  // namespace yx
