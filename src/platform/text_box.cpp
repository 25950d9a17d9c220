// The one-line text box over QLineEdit: text, maximum length, caret, colours, font and key handlers.
#include "platform/text_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/error.h"
#include "platform/key_codes.h"

namespace platform {

namespace {
// Wraps one QLineEdit: calls go straight through to the widget, and its signals and key presses
// come back as onChange, onKeyDown and onKeyPress. The constructor wires up both directions,
// reporting the key code before the character for each press. Callers write "no limit" as 0 while
// the widget stores this number, so the two length methods translate between them.
constexpr int kNoLimit = 32767;  // QLineEdit's own largest length
}

TextBox::TextBox(Container& container) : WindowedControl(container, new QLineEdit) {
    edit_ = static_cast<QLineEdit*>(widget());
    QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
        // The copy keeps the running function alive if the handler assigns a new onChange.
        if (auto h = onChange) h();
    });
    installKeyHook(edit_, [this](const QKeyEvent& e) {
        const int code = windowsKeyCode(e);
        // A key without a Windows code (0) skips onKeyDown but can still reach onKeyPress below.
        if (auto h = onKeyDown; h && code) h(code, shiftState(e.modifiers()));
        int ascii = 0;
        switch (e.key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                ascii = 13;
                break;
            case Qt::Key_Backspace:
                ascii = 8;
                break;
            case Qt::Key_Escape:
                ascii = 27;
                break;
            default:
                // Ctrl+C carries a control character as its text, which is not printable, so ascii
                // stays 0 and onKeyPress is not called.
                if (!e.text().isEmpty() && e.text().at(0).isPrint()) ascii = e.text().at(0).unicode();
        }
        if (auto h = onKeyPress; h && ascii) h(ascii);
    });
}

QString TextBox::text() const { return edit_->text(); }

void TextBox::setText(const QString& text) { edit_->setText(text); }

int TextBox::maxLength() const { return edit_->maxLength() >= kNoLimit ? 0 : edit_->maxLength(); }

void TextBox::setMaxLength(int characters) {
    if (characters < 0) fail("negative maximum length " + std::to_string(characters));
    // Lengths above the widget's largest count as no limit: 40000 is stored as 32767 and reads
    // back as 0.
    edit_->setMaxLength(characters == 0 || characters > kNoLimit ? kNoLimit : characters);
}

int TextBox::selStart() const { return edit_->cursorPosition(); }

void TextBox::setSelStart(int position) {
    // With five characters in the box, -3 becomes 0 and 9 becomes 5.
    edit_->setCursorPosition(qBound(0, position, int(edit_->text().size())));
}

void TextBox::setForeColor(Rgb c) {
    // Changing one role in a copy of the current palette keeps the background colour set earlier.
    QPalette p = edit_->palette();
    p.setColor(QPalette::Text, toQColor(c));
    edit_->setPalette(p);
}

void TextBox::setBackColor(Rgb c) {
    QPalette p = edit_->palette();
    p.setColor(QPalette::Base, toQColor(c));
    edit_->setPalette(p);
}

void TextBox::setFont(const Font& f) { edit_->setFont(toQFont(f)); }

void TextBox::setFocus() {
    // QWidget::setFocus returns no result, so the conditions are tested beforehand to report a
    // failure.
    if (!edit_->isVisible() || !edit_->isEnabled()) fail("the text box cannot take the focus");
    edit_->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
