// The chat line Chat: public lines and whispers, the send gate, the whisper prefix, and the column wrap
// of chat text into a list.
#pragma once

#include <QString>

#include "connection/message_frame.h"

namespace platform {
class ListBox;
}

namespace yx {

class Client;

// The gate interval: after a line is entered the next one waits this long.
inline constexpr int kChatGateMs = 800;
// The notice that replaces a line entered while the gate is closed.
QString ChatTooFastNotice();

// The two forms of an outgoing line: sender & "说道: " & body, and sender & "对" & target & "说: " & body
// (the whisper prefix without its first character).
QString PublicChatLine(const Client& c, const QString& body);
QString WhisperChatLine(const Client& c, const QString& body);
// True when the chat box holds the (non-empty) whisper prefix anywhere.
bool ChatIsWhisper(Client& c);
// A chat frame's header: type 19 from the local seat, parameters 0.
MessageHeader ChatHeader(const Client& c);

void Chat_KeyPress(Client& c, int keyAscii);
void Chat_Change(Client& c);
void TimerChat_Timer(Client& c);
// A click on avatar i (1-3) starts a whisper to that player.
void Tou_Click(Client& c, int index);
// The send button: as Enter, without the gate and the spectator test; an empty line stays in the box.
void SendChatButton(Client& c);

// Appends text to a list wrapped by display columns (a single-byte character one, a double-byte one two):
// the first line runs up to the character at which the count reaches width, each later line starts
// with a space. Text ends at its first zero character.
void AddWrappedText(platform::ListBox& list, const QString& s, int width);
// True when the first character of t is one byte in GBK.
bool IsSingleByteChar(const QString& t);

// Makes the gate timer and connects the chat box and the avatars to the handlers above.
void ConnectChatLine(Client& c);

}  // namespace yx
