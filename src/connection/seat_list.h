// The seat list: four seat-name frames fix the local player's seat and every seat's seat bit.
#pragma once

#include "connection/message_frame.h"

namespace yx {

class Client;

// Type 3 (the reader has already appended the name to SeatNames).
void HandleSeatName(Client& c, MessageHeader& header);

}  // namespace yx
