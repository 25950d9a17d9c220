// The announcement of another seat's claim: the speech bubble with the claim word, the discard sound
// and the voice clip in that player's voice.
#pragma once

#include <QString>

namespace yx {

class Client;

// What announces an operation: the claim word's entry of PicClaimWord (-1 none) and the voice clip's code
// (empty none). A single-tile kong of the red dragon or of the wild tile has its own word and clip.
struct ClaimCaption {
    int word;
    QString clip;
};
ClaimCaption ClaimCaptionFor(const Client& c, int op, int tile);

// Shows the bubble of RelativeSeat r (1-3) beside that player, the claim word Words on it, both in front.
void PlaceClaimBubble(Client& c, int r);

// op: the announced operation code; r: the announcing seat's RelativeSeat (1-3); tile: the third tile of
// the announcement (the tile of a single-tile kong). A pass (op 1 or less) shows no bubble but still
// stops the sound and restarts the bubble's two seconds. Changes nothing of the table model.
void ShowClaimAnnouncement(Client& c, int op, int r, int tile);

}  // namespace yx
