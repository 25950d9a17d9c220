// The server's replies to the login (type 18) and to the re-login after a lost link (type 29).
#pragma once

#include "connection/message_frame.h"

namespace yx {

class Client;

// Type 18: accepted (parameter 3 = 1) the client is logged in; otherwise it tells the lobby and ends.
void HandleLoginReply(Client& c, MessageHeader& header);
// Type 29: accepted (frame byte 15 = 1) the table snapshot follows; otherwise a message box and the end.
void HandleReloginReply(Client& c, MessageHeader& header);

// Whether an address from the server may be opened in the embedded page: http and https only.
bool IsWebPageAddress(const QString& url);

}  // namespace yx
