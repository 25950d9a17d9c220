// The local player's melds as the server confirms them: the meld window laid out in the meld row at
// the left of the own hand, and the concealed run closed behind it.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

using MeldTiles = platform::CheckedArray<int, 3>;

// Before a confirmation: makes sure the meld window and the remembered choice (ChowChoice, KongChoice)
// hold the announced tiles of the operation op. When they do not (the server confirmed another meld than
// the one requested), the meld is taken from the concealed run by its tiles (sorting the run when they
// do not lie side by side); a run without them is a run-time error.
void PrepareOwnMeldWindow(Client& c, int op, const MeldTiles& tiles);

// The five confirmations. Each lays the meld window out face up (a concealed kong face down with its
// fourth tile face up on top) and moves the concealed run up behind it, each image with its slot. The
// counters are left to the caller.
void ApplyOwnChow(Client& c, int slotA, int slotB, const MeldTiles& tiles);
void ApplyOwnPong(Client& c, const MeldTiles& tiles);
void ApplyOwnExposedKong(Client& c, int slot, const MeldTiles& tiles);
void ApplyOwnConcealedKong(Client& c, int slot, const MeldTiles& tiles);
void ApplyOwnSingleKong(Client& c, int slot);

}  // namespace yx
