// The dispatcher: takes the connection token of every received frame and runs the handler of its type.
#pragma once

#include "connection/message_frame.h"
#include "connection/message_types.h"

namespace yx {

class Client;

// A handler of a server message type; it reads the header and CurFrame.
using MessageHandler = void (*)(Client& c, MessageHeader& header);

struct MessageTypeInfo {
    int number;
    const char* name;
    MessageDirection direction;
    MessageHandler handler;  // nullptr: ignored
};

// The row of a message type, or nullptr for a type outside the protocol.
const MessageTypeInfo* FindMessageType(int type);

// Acts on one received message: header is RecvHeader, decoded from CurFrame. Copies the frame's
// connection token into LinkToken (every type but 29), then runs the type's handler; a run-time error
// restores the lobby window and ends the program.
void DispatchServerMessage(Client& c, MessageHeader& header);

// Type 19: the chat line was handled when the frame was read.
void HandleChatMessage(Client& c, MessageHeader& header);

}  // namespace yx
