// The chat log window Talk: the table's chat lines, its hide strip, its keys and its placement.
#pragma once

#include <QString>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"

namespace yx {

class Client;

// A window of 319 x 181 pixels on its background picture: the list Text1 of the displayed lines and the
// strip Label1 across the top that hides it.
class TalkForm {
  public:
    explicit TalkForm(Client& c);

    platform::Form window;
    platform::Label* Label1 = nullptr;
    std::unique_ptr<platform::ListBox> Text1;
};

// The chat log, made (and its load handler run) on first use.
TalkForm& Talk(Client& c);

void Talk_Form_Load(Client& c);
void Talk_Label1_Click(Client& c);
// Keys in the list feed the Alt-then-C pair of the table window; the pair hides the chat log.
void Talk_Text1_KeyDown(Client& c, int keyCode, int shift);

// Empties the log when it holds more than 100 entries. Run before a line is added, so that a wrapped
// line always stays whole and the log stays bounded however chatty the table is.
void ClearChatLogWhenFull(platform::ListBox& log);
// Appends a received chat line to the log (emptied first when full), wrapped at 46 columns, and
// scrolls so that the last entry is the top entry shown.
void AddChatLogLine(Client& c, const QString& line);
// Scrolls the log so that its last entry is the top entry shown (nothing for an empty log).
void ScrollChatLogToEnd(Client& c);

// Shows a side window as a top-most window over the lower part of the board.
void ShowOnLowerBoard(Client& c, platform::Form& window);
// The same with the layout chosen by the caller: smallLayout for the small board.
void ShowOnLowerBoard(Client& c, platform::Form& window, bool smallLayout);
// The chat-log tool button: hides a visible chat log, otherwise shows it over the lower board.
void ToggleChatLog(Client& c);

}  // namespace yx
