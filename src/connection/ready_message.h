// Readying the table for the coming hand: the table cleared once, then the ready message to the server.
#pragma once

namespace yx {

class Client;

// Clears the table for the coming hand unless that was done already (TableCleared): the hand's tiles,
// the view, the game state and every frame still waiting in the rings.
void ClearTableForComingHand(Client& c);
// Queues the ready message: type 16 from the own seat with parameter 3 = 1.
void QueueReadyMessage(Client& c);

}  // namespace yx
