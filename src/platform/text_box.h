// A one-line text box with a maximum length, colours and font.
#pragma once

#include <QString>
#include <functional>

#include "platform/container.h"

class QLineEdit;

namespace platform {

class TextBox : public WindowedControl {
public:
    explicit TextBox(Container& container);
    QString text() const;
    // Plain text; like typed text it is cut to the maximum length.
    void setText(const QString& text);
    // The most characters the box takes, 0 for no limit. Throws RuntimeError for a negative length.
    int maxLength() const;
    void setMaxLength(int characters);
    // The caret position: the number of characters before it.
    int selStart() const;
    void setSelStart(int position);
    void setForeColor(Rgb c);
    void setBackColor(Rgb c);
    void setFont(const Font& f);
    // Puts the keyboard focus into the box. Throws RuntimeError when it cannot take it (the box or its
    // window hidden, or the box disabled), as the original's SetFocus did.
    void setFocus();

    // For every key pressed in the box, in this order, before the box acts on the key:
    // onKeyDown with the Windows key code and shift state (F1 = 112), then, for a key that types a
    // character, onKeyPress with its code (13 Enter, 8 Backspace, 27 Escape, otherwise the character's
    // code). onChange follows every change of the text, whether typed or set.
    std::function<void(int keyCode, int shift)> onKeyDown;
    std::function<void(int keyAscii)> onKeyPress;
    std::function<void()> onChange;

private:
    QLineEdit* edit_;
};

}  // namespace platform
