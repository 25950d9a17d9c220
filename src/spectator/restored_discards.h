// The discard piles after a table snapshot, in the player's and the spectator's view alike.
#pragma once

namespace yx {

class Client;

// Lays the discard piles that the snapshot's seat frames count, face down and in seat order 0 to 3,
// each tile the next image of the snapshot pool filed by the live filing rule, so that later discards
// continue the piles. Laying stops for good when the pool reaches the front count or an image that
// the redrawn wall holds. The last tile laid stays the last discard, with its pile's seat as the
// discarder.
void LayRestoredDiscards(Client& c);

}  // namespace yx
