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
    void setText(const QString& text);
    int maxLength() const;
    void setMaxLength(int characters);
    void setForeColor(Rgb c);
    void setBackColor(Rgb c);
    void setFont(const Font& f);
    void setFocus();
    // Key pressed in the box: key code (13 for Enter) as the Windows virtual-key code.
    std::function<void(int keyCode)> onKeyPress;

private:
    QLineEdit* edit_;
};

}  // namespace platform
