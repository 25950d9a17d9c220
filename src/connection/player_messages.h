// Who sits at the table: the player records (type 20), a player leaving (type 21) and a player ready
// (type 23), with the displays of the four positions and the voices drawn for a new table.
#pragma once

#include <QString>

#include "connection/message_frame.h"

namespace yx {

class Client;

// Type 20: fills the record, name, portrait, money and level of a position; the fourth record after a
// seat list draws the seat winds, shows the compass and gives every player a voice. A record whose seat
// cannot be placed is ignored. In spectator mode the records are first kept for the watched table.
void HandlePlayerInfo(Client& c, MessageHeader& header);
// Type 21: a player left; the local account leaving ends the program.
void HandlePlayerLeft(Client& c, MessageHeader& header);
// Type 23: a player is ready; after a hand, the other three ready clears the table.
void HandlePlayerReady(Client& c, MessageHeader& header);

// The portrait (0-9 men, 10-19 women) of an avatar code, "m" or "w" and a number: m1 is 0, m10 9, w3 12;
// numbers from 11 on show the first portrait of the sex. A code that does not have this form shows 0.
int PortraitNumber(const QString& avatar);

// Empties position r (1-3): its ready sign, portrait and labels, its seat name and the player's record
// except the account, title, voice and id.
void ClearSeatPosition(Client& c, int r);

// Shows the record of position r: portrait, "[title] nickname", coins in 金币 and level on the table,
// and the nickname and portrait on the result and history boards.
void ShowPlayerLabels(Client& c, int r);

// Every player at the table gets a voice: the set "27" and an id drawn at random per sex, different
// ones while there are enough, and the voice-sex digit (2 a woman, 3 a man).
void DrawPlayerVoices(Client& c);

}  // namespace yx
