// Tests of the real message boxes: modal, plain text, the default title, and the answer of the button
// pressed.
#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace platform;

namespace {

// show() returns only once its box is closed, so each case queues a zero-delay timer beforehand.
// The timer fires inside the box's own event loop, records what is on the screen and clicks the
// button that lets show() return; the checks then run on the recorded values.
TEST(QtMessageBoxesTest, ShowsModalBoxAndReturnsTheButtonPressed) {
    struct Case {
        QString title;
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        MessageAnswer answer;
        // The window title expected: the case's own, as with "提示", or else the default handed to
        // makeQtMessageBoxes.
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
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            modal = box->isModal();
            // text() gives the tags back under either format, so only the format tells that they
            // are shown literally.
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

// A box belongs to the owner window while that is shown and not minimised, and stands alone otherwise.
TEST(QtMessageBoxesTest, ABoxBelongsToItsOwnerWhileTheOwnerIsOnTheScreen) {
    QWidget owner;
    owner.resize(200, 200);
    // The callback hands over the owner in every state, so leaving it out while hidden or
    // minimised is up to show().
    auto boxes = makeQtMessageBoxes("云岫麻将", [&owner] { return &owner; });
    struct Case {
        const char* state;
        std::function<void()> arrange;
        bool owned;
    } cases[] = {
        {"hidden", [&] { owner.hide(); }, false},
        {"shown", [&] { owner.showNormal(); }, true},
        {"minimised", [&] { owner.showMinimized(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        k.arrange();
        // Handles the events pending from the state change before show() looks at the owner.
        QApplication::processEvents();
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            // windowHandle() is null for a widget without a native window, hence the check before
            // asking for the transient parent.
            transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(boxes->show("有用户退出，旁观结束！"), MessageAnswer::Ok);
        // In the "minimised" case, for example, the callback still returns &owner, yet the box
        // must have no parent.
        EXPECT_EQ(parent, k.owned ? &owner : nullptr);
        if (k.owned) {
            EXPECT_EQ(transientParent, owner.windowHandle());
        }
    }
}

}  // namespace
