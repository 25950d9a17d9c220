// Reading a received chat line: its text, its sender, a spoken phrase, and where the line is shown.
#pragma once

#include <QString>

namespace yx {

class Client;

// Handles the chat frame in CurFrame: decodes the text, replaces RecvHeader.Seat by the sender's
// RelativeSeat, plays a spoken phrase of another seat, puts the local player's names as "你", filters
// the text and shows it in the chat log and the two-line ticker.
void ReadChatLine(Client& c);

// The text of the chat frame in CurFrame (bytes 16-215, GBK, up to the first 0 byte).
QString ChatFrameText(const Client& c);

// The local player's names in a received line replaced by "你".
QString ReplaceOwnNames(const Client& c, const QString& text);

// Adds a line to the two-line ticker of Sysmsg(0) and Sysmsg(1).
void AddTickerLine(Client& c, const QString& line);

}  // namespace yx
