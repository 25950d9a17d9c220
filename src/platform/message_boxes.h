// Modal message boxes, real or answered at once in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows text in a modal box; an empty title gives the program's default title.
    virtual MessageAnswer show(const QString& text, const QString& title = QString(),
                               MessageButtons buttons = MessageButtons::Ok) = 0;
};

// Real boxes. Each belongs to the window owner gives (transient for it, so it stands above it) while that
// window is shown and not minimised; otherwise, or without an owner, it stands alone.
std::unique_ptr<MessageBoxes> makeQtMessageBoxes(const QString& defaultTitle,
                                                 std::function<QWidget*()> owner = {});

// Answers every box at once with a fixed answer and remembers what was shown.
class AnsweringMessageBoxes : public MessageBoxes {
public:
    MessageAnswer answer = MessageAnswer::Ok;
    QStringList shown;   // the texts
    QStringList titles;  // the titles as passed
    MessageAnswer show(const QString& text, const QString& title, MessageButtons) override {
        shown << text;
        titles << title;
        return answer;
    }
};

}  // namespace platform
