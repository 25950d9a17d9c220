// Finding the local player's concealed tile that a tile image shows.
#pragma once

namespace yx {

class Client;

// True when the image shows a tile of the local concealed run (Seats(0), slots FirstConcealed ..
// FirstConcealed + ConcealedCount - 1).
bool IsOwnHandImage(const Client& c, int image);
// The first such slot, or -1.
int FindOwnHandSlot(const Client& c, int image);

}  // namespace yx
