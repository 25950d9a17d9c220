// The table window's openers: the player card on a portrait, the quick phrases, the chat log, and the web page over its frame.
#pragma once

#include "platform/controls.h"

namespace yx {

class Client;

// The mouse over portrait index (a RelativeSeat): fills, places and shows the player card, unless a card
// is already shown or the seat is empty.
void Tou_MouseMove(Client& c, int index);
// The phrase buttons: open the quick-phrase window on its text list (imgword1) or its voice list
// (imgword2); the same button again closes it, the other switches the list. Both hide the chat log.
void imgword1_Click(Client& c);
void imgword2_Click(Client& c);
// The arrow beside the chat box: toggles the chat log.
void Lbchat_Click(Client& c);
// The web page has loaded: until the first navigation error it is put over its frame Bird and shown.
void WebBrowser1_DocumentComplete(Client& c);
// The web page could not be loaded: it is hidden, and later loads no longer show it.
void WebBrowser1_NavigateError(Client& c);

// Connects the portraits, the phrase buttons, the chat-log arrow and the web page to the handlers above.
void ConnectSideWindowOpeners(Client& c);

}  // namespace yx
