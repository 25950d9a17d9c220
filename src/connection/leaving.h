// Leaving the table: the leave frame and the clearing of the table and the link.
#pragma once

#include "connection/message_frame.h"

namespace yx {

class Client;

// The leave frame: type 16, the own seat bit, every parameter 0 and no connection token.
MessageFrame LeaveFrame(const Client& c);

// Whether a leave path may tell the server: the socket is connected and this connection has logged in.
bool MayTellServerOfLeave(const Client& c);

// Sends the leave frame straight to the socket, stops the scheduler and the keep-alive, and waits 0.4 s
// (0.8 s after a re-login) so that the frame leaves before the socket is closed. Callers send it only
// while MayTellServerOfLeave holds and stop the link check just before.
void SendQuitTable(Client& c);

// Clears the table and the link state: closes the socket, stops every timer and block, empties the
// seats, player records, boards, chat log, rings and seat list, deletes the hand record file and
// minimises the table window.
void LeaveTable(Client& c);

}  // namespace yx
