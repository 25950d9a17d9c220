// Setting up a watched table: the four buffered player records placed around the watched player.
#pragma once

namespace yx {

class Client;

// Decodes the four frames kept in WatchFrames, puts the watched player (the record with Players(0)'s
// PlayerId) at the bottom and the others by their seat bits, marks the dealer and sets the wall pointers
// from the latest table snapshot's dealer and dice, and fills the portraits and labels of the table and
// of the result and history boards. A record whose seat is not 1, 2, 4 or 8 is skipped.
void SetupSpectatorTable(Client& c);

// The dealer of the latest snapshot at RelativeSeat i, and its dice: the wall's front pointer.
int SpectatorFrontPos(int i, int d0, int d1);

}  // namespace yx
