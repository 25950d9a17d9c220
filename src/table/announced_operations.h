// The operations the server announces in the player's view: every seat's chow, pong, kong and win
// brought onto the table, the kong log, the list of the others' concealed kongs, and the hand's winner.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

// op: the operation code (4 chow, 8 pong, 16 kong on a discard, 32 concealed kong, 64 single-tile
// kong, 128 win; anything else lays nothing); seatBit: the acting seat; tiles: the message's parameters
// 1-3, each a tile code. Another seat's operation is announced first. Another seat's meld is built in
// place in its hidden hand; the local seat's confirms its request. Red dragons and wild tiles konged
// singly go to the seat's side piles. Every kong makes the next draw a replacement draw that files no
// discard and is logged; the others' concealed kongs are listed. The first win marks the winner.
void ApplyAnnouncedOperation(Client& c, int op, int seatBit, const platform::CheckedArray<int, 3>& tiles);

// The first win of a hand: WinnerSeat := r and the result board's names green, the winner's red. False
// (and nothing changes) when the hand has a winner already.
bool MarkFirstWinner(Client& c, int r);

}  // namespace yx
