// The messages that carry the play of a hand: deal, discard, hand start, claim offer, announced
// operation, wild tile and reveal.
#pragma once

#include "connection/message_frame.h"

namespace yx {

class Client;

// Type 1: a deal of four tiles, with the deal sound.
void HandleDeal(Client& c, MessageHeader& header);
// Type 5: one tile, the last of the deal, a draw or a replacement draw.
void HandleDraw(Client& c, MessageHeader& header);
// Type 2: a discard (the discard sound).
void HandleDiscard(Client& c, MessageHeader& header);
// Type 4: the hand start: the walls are built, the dealer throws the dice, the draw pointers are set.
// A dealer that sits at no seat ends the program after a message box.
void HandleHandStart(Client& c, MessageHeader& header);
// Type 6: a claim offer for the local seat: the claim buttons it names and the answer countdown.
void HandleActionOffer(Client& c, MessageHeader& header);
// Type 7: an announced operation; in player mode the tiles it shows are counted as seen first.
void HandleAnnouncedOperation(Client& c, MessageHeader& header);
// The tiles an announced operation shows, counted as seen: both tiles named by a chow or pong, three of
// the tile of a kong on a discard, one of a single-tile kong; a concealed kong shows nothing. A counted
// code that is no tile is a run-time error.
void CountAnnouncedTilesSeen(Client& c, int op, const platform::CheckedArray<int, 3>& tiles);
// Type 14: the wild tile and its indicator, found in the wall by the wild dice.
void HandleWildTile(Client& c, MessageHeader& header);
// Type 15: a seat's tiles revealed after the hand; the first such message also names the wall tiles
// that are shown.
void HandleRevealTiles(Client& c, MessageHeader& header);

}  // namespace yx
