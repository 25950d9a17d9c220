// Real modal message boxes over QMessageBox.
#include "platform/message_boxes.h"

#include <QMessageBox>
#include <QWidget>

namespace platform {

namespace {

// Turns each show call into a stack-built QMessageBox, runs it to its end and maps the button
// result to a MessageAnswer. The parent window is looked up anew for each box, so it may be
// created, hidden or replaced between calls.
class QtMessageBoxes : public MessageBoxes {
public:
    QtMessageBoxes(QString defaultTitle, std::function<QWidget*()> owner)
        : defaultTitle_(std::move(defaultTitle)), owner_(std::move(owner)) {}

    MessageAnswer show(const QString& text, const QString& title, MessageButtons buttons) override {
        QMessageBox box(ownerShown());
        box.setWindowTitle(title.isEmpty() ? defaultTitle_ : title);
        // Without this Qt guesses the format, and text holding something like <b> could be
        // rendered as markup instead of shown literally.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (buttons) {
            case MessageButtons::Ok:
                box.setStandardButtons(QMessageBox::Ok);
                box.setEscapeButton(QMessageBox::Ok);
                break;
            case MessageButtons::OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                box.setDefaultButton(QMessageBox::Ok);
                box.setEscapeButton(QMessageBox::Cancel);
                break;
            case MessageButtons::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                box.setDefaultButton(QMessageBox::Yes);
                break;
        }
        // Input to the program's other windows is blocked even when the box has no parent; exec
        // still runs an event loop, so timers and sockets can call back before show returns.
        box.setWindowModality(Qt::ApplicationModal);
        switch (box.exec()) {
            case QMessageBox::Cancel:
                return MessageAnswer::Cancel;
            case QMessageBox::Yes:
                return MessageAnswer::Yes;
            case QMessageBox::No:
                return MessageAnswer::No;
            default:
                // Ok has no case of its own and lands here; a Yes/No box turns any other result
                // into No, never Ok.
                return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        }
    }

private:
    QWidget* ownerShown() const {
        // Calling an empty std::function would throw, hence the test first.
        QWidget* w = owner_ ? owner_() : nullptr;
        return w && w->isVisible() && !w->isMinimized() ? w : nullptr;
    }
    QString defaultTitle_;
    std::function<QWidget*()> owner_;
};

}  // namespace

std::unique_ptr<MessageBoxes> makeQtMessageBoxes(const QString& defaultTitle, std::function<QWidget*()> owner) {
    return std::make_unique<QtMessageBoxes>(defaultTitle, std::move(owner));
}

}  // namespace platform
