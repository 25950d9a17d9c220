// Automatic play of a turn whose answer time ran out: the claim controls closed, the open offer
// answered, and on the own discard turn a tile discarded.
#pragma once

namespace yx {

class Client;

// Robot mode: claims an offered win (in the player's voice "09"), else takes an offered kong when the
// hand allows it, else passes an open offer; on the own discard turn without a claim it discards the
// tile that the hand evaluation chooses. A kong offer that finds no kong to request is passed. A
// run-time error restores the lobby window and ends the program.
void AutoPlaySmart(Client& c);

// Outside robot mode: passes an open offer and, on the own discard turn, discards the last tile of
// the run (the tile just drawn). A run-time error restores the lobby window and ends the program.
void AutoPlaySimple(Client& c);

}  // namespace yx
