// Tests of the real message boxes: modal, plain text, the default title, and the answer of the button
// pressed.
#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace platform;

namespace {

// Opens real message boxes through makeQtMessageBoxes and answers them from a timer, because show
// returns only after a button has been pressed. Each case names a title, a button set and the
// button to press. The timer callback saves what the open box looks like, and the checks compare
// those values and the answer once show is back.
TEST(QtMessageBoxesTest, ShowsModalBoxAndReturnsTheButtonPressed) {
    struct Case {
        QString title;
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        MessageAnswer answer;
        QString shownTitle;
    } cases[] = {
        {"", MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok, "云岫麻将"},
        {"提示", MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel, "提示"},
        {"", MessageButtons::OkCancel, QMessageBox::Ok, MessageAnswer::Ok, "云岫麻将"},
        {"", MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes, "云岫麻将"},
        {"", MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No, "云岫麻将"},
    };
    auto boxes = makeQtMessageBoxes("云岫麻将");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownTitle.toStdString() + " " + std::to_string(c.press));
        QString title, text;
        bool modal = false, plain = false;
        // Queued before show so that it fires from the event loop running while the box is open.
        // The values are copied out before the click, because the click ends the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            modal = box->isModal();
            plain = box->textFormat() == Qt::PlainText;
            box->button(c.press)->click();
        });
        EXPECT_EQ(boxes->show("<b>游戏正在进行</b>", c.title, c.buttons), c.answer);
        EXPECT_EQ(title, c.shownTitle);
        EXPECT_EQ(text, "<b>游戏正在进行</b>");
        EXPECT_TRUE(modal);
        EXPECT_TRUE(plain);
    }
}

}  // namespace
