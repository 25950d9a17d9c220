// The announcement of another seat's claim: the speech bubble with the claim word, the discard sound
// and the voice clip in that player's voice.
#pragma once

namespace yx {

class Client;

// op: the announced operation code; r: the announcing seat's RelativeSeat (1-3); tile: the third tile of
// the announcement (the tile of a single-tile kong). A pass (op 1 or less) shows no bubble but still
// stops the sound and restarts the bubble's two seconds. Changes nothing of the table model.
void ShowClaimAnnouncement(Client& c, int op, int r, int tile);

}  // namespace yx
