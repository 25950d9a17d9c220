// The seat events (type 16: a seat left, the dealer's wind, seats short of coins) and the closing of a
// game by the server (type 22), each ending in the game-over notice.
#pragma once

#include "connection/message_frame.h"

namespace yx {

class Client;

// Type 16, by its sub-code Param(3): 0 is ignored; 1 a seat left (Seat: the seats that remain, 15 is
// ignored); 2 the dealer's wind (Seat: the dealer's seat bit); any other the seats short of coins
// (Seat: the seats that have enough). The local (or watched) seat leaving ends the program at once; a
// spectator's table ends after the notice of a departure or a shortage.
void HandleSeatStatus(Client& c, MessageHeader& header);

// Type 22: the game is closed with the frame's text (bytes 16-215, GBK, up to a 0 byte); the hand and
// the link check stop, the avatars are cleared and the notice shows the text. The socket stays open.
void HandleGameClosed(Client& c, MessageHeader& header);

}  // namespace yx
