// Modal message boxes, real or answered at once in tests.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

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

std::unique_ptr<MessageBoxes> makeQtMessageBoxes(const QString& defaultTitle);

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
