// The table snapshot: the table message (type 41) that resets the board, the four seat messages
// (type 40) that lay each seat, and the completion that redraws the wall, the wild tile, the indicator
// and the discard piles.
#pragma once

#include "connection/message_frame.h"

namespace yx {

class Client;

// Type 41: the tool buttons off, the table cleared, the dealer's wind shown, the dice, wild and
// indicator tiles kept; a series of seat frames begins.
void HandleResumeTable(Client& c, MessageHeader& header);
// Type 40: one seat laid (header.Seat becomes its RelativeSeat); the fourth of the series completes the
// snapshot. A seat frame that no type-41 message opened a series for is ignored.
void HandleResumeSeat(Client& c, MessageHeader& header);

// The completion: the wild tile's face, the back pointer, the remaining wall face down with its end
// stack, the indicator, the discard piles, the front pointer. In the player's view the own hand is then
// shown face up as live play holds it.
void FinishSnapshot(Client& c);
// Lays the indicator image, face up, over the stack at the back pointer.
void RestoreWildIndicator(Client& c, int position);

// The next image of the snapshot pool: (FrontDrawPos + ResumeTaken) mod 136, made visible; ResumeTaken
// grows by one.
int NextSnapshotImage(Client& c);
// Whether the next pool image may still be taken once the wall is redrawn: the pool has not gone round
// the wall, and the image lies outside the redrawn wall and its end stack.
bool SnapshotImageFits(const Client& c);
// A picture index the snapshot puts on a tile; one outside the picture table is a run-time error.
int RequireSnapshotFace(int face);

// The settlement after a snapshot: the send, chat-log and start buttons are usable again.
void GiveBackSnapshotButtons(Client& c);

}  // namespace yx
