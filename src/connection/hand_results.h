// The server's end-of-hand messages: each seat's coin result (type 9) and score details (type 17).
#pragma once

#include <cstdint>

#include "connection/message_frame.h"

namespace yx {

class Client;

// The coin amount of a type-9 payload: a 64-bit two's-complement number, least significant byte
// first; parameter 1 = 0 negates it. An amount that no 64-bit number holds is a run-time error.
long long DecodeHandCoins(const MessageFrame& frame, int sign);

// Type 9: stores the seat's coin result; the fourth of a hand shows a drawn hand when all four are 0.
void HandleHandCoins(Client& c, MessageHeader& header);

// Type 17: stores the seat's score details; the fourth of a hand runs the settlement.
void HandleScoreDetail(Client& c, MessageHeader& header);

}  // namespace yx
