// The dispatcher: takes the connection token of every received frame and runs the handler of its type.
#include "connection/dispatcher.h"

#include <iterator>

#include "client/client.h"
#include "connection/hand_messages.h"
#include "connection/hand_results.h"
#include "connection/lobby_window.h"
#include "connection/login_replies.h"
#include "connection/player_messages.h"
#include "connection/seat_events.h"
#include "connection/seat_list.h"
#include "table/snapshot.h"

namespace yx {

namespace {

// Builds a constant table from the message type list and, for each received frame, finds the row
// by number and calls its handler. Handlers share the client's connection state, so CurFrame must
// hold the frame, and the header must be decoded from it, before dispatch.
constexpr MessageHandler NoHandler = nullptr;
using enum MessageDirection;

constexpr MessageTypeInfo kMessageTypes[] = {
#define YX_MESSAGE_ROW(number, name, direction, handler) {number, #name, direction, handler},
    YX_MESSAGE_TYPES(YX_MESSAGE_ROW)
#undef YX_MESSAGE_ROW
};

}  // namespace

const MessageTypeInfo* FindMessageType(int type) {
    for (const MessageTypeInfo& row : kMessageTypes)
        if (row.number == type) return &row;
    return nullptr;
}

const char* MessageTypeName(int type) {
    const MessageTypeInfo* row = FindMessageType(type);
    return row ? row->name : "unknown";
}

void DispatchServerMessage(Client& c, MessageHeader& header) {
    ConnectionState& s = c.conn;
    // The token is taken before the type is looked up, so even a frame with an unknown type or no
    // handler renews LinkToken, which QueueMessage stamps on outgoing frames.
    if (s.CurFrame[3] != MsgReloginReply) {
        s.LinkToken[0] = s.CurFrame[kTokenPos];
        s.LinkToken[1] = s.CurFrame[kTokenPos + 1];
    }
    try {
        const MessageTypeInfo* row = FindMessageType(header.MsgType);
        if (!row || row->direction == ToServer || !row->handler) return;
        row->handler(c, header);
    } catch (const platform::RuntimeError& e) {
        // Only platform::RuntimeError is caught here; an exception of another type passes on to
        // the caller.
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

void HandleChatMessage(Client&, MessageHeader&) {}

}  // namespace yx
