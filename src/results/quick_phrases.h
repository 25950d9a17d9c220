// The quick-phrase window huifu: text and voice phrases read once from "chat.ini", sent on a double click.
#pragma once

#include <QString>
#include <memory>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"

namespace yx {

class Client;

// A window of 319 x 180 pixels on its background picture: the text phrases List1 and the voice phrases
// List2 in the same place (one shown at a time), and the strip Label1 across the top that hides it.
class HuifuForm {
  public:
    explicit HuifuForm(Client& c);

    platform::Form window;
    platform::Label* Label1 = nullptr;
    std::unique_ptr<platform::ListBox> List1;
    std::unique_ptr<platform::ListBox> List2;
};

// The quick-phrase window, made (and its phrases read) on first use.
HuifuForm& huifu(Client& c);

// The phrase file: the program folder's "chat.ini".
QString QuickPhrasePath(const Client& c);
// The number of phrases as a "num" value gives it: its leading number rounded to a whole number, half to
// even; throws RuntimeError beyond the 16-bit range (as the original's conversion overflowed).
int PhraseCount(const QString& value);

void huifu_Form_Load(Client& c);
void huifu_Label1_Click(Client& c);
// A double-clicked text phrase is sent as a chat line (a whisper while the chat box holds the prefix).
void huifu_List1_DblClick(Client& c);
// A double-clicked voice phrase is sent the same way, marked so that the other clients play clip
// "a" & its number, and the local player's own clip plays at once.
void huifu_List2_DblClick(Client& c);

}  // namespace yx
