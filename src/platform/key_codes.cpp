// Qt keys as Windows virtual-key codes, and the hook that hands key presses of a widget to a handler.
#include "platform/key_codes.h"

#include <QKeyEvent>
#include <QPointer>
#include <QObject>
#include <QWidget>

namespace platform {

// Letters, digits and function keys are contiguous ranges in both numberings, so each is mapped by
// its offset from the first key: Qt::Key_F5 gives 112 + 4 = 116. Other keys go through the switch,
// and only some of them look at the modifiers.
int windowsKeyCode(int key, Qt::KeyboardModifiers modifiers) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    // The keypad flag alone separates the two digit rows: Key_5 gives 101 with it and 53 without.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as Key_Backtab, so both share code 9 and a handler tells them apart
        // by the shift bit from shiftState.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Clear:
            return 12;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Print:
            return 44;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        // Off the keypad an asterisk yields 0, which ListBox's key handler takes as no key to
        // report.
        case Qt::Key_Asterisk:
            return (modifiers & Qt::KeypadModifier) ? 106 : 0;
        // Off the keypad, plus shares 187 with Key_Equal below.
        case Qt::Key_Plus:
            return (modifiers & Qt::KeypadModifier) ? 107 : 187;
        case Qt::Key_Minus:
            return (modifiers & Qt::KeypadModifier) ? 109 : 189;
        case Qt::Key_Period:
            return (modifiers & Qt::KeypadModifier) ? 110 : 190;
        case Qt::Key_Slash:
            return (modifiers & Qt::KeypadModifier) ? 111 : 191;
        case Qt::Key_NumLock:
            return 144;
        case Qt::Key_ScrollLock:
            return 145;
        case Qt::Key_Semicolon:
            return 186;
        case Qt::Key_Equal:
            return 187;
        case Qt::Key_Comma:
            return 188;
        case Qt::Key_QuoteLeft:
            return 192;
        case Qt::Key_BracketLeft:
            return 219;
        case Qt::Key_Backslash:
            return 220;
        case Qt::Key_BracketRight:
            return 221;
        case Qt::Key_Apostrophe:
            return 222;
        default:
            return 0;
    }
}

int windowsKeyCode(const QKeyEvent& event) { return windowsKeyCode(event.key(), event.modifiers()); }

// Each modifier has its own bit, so Shift+Alt gives 1 | 4 = 5; other modifiers, the keypad flag
// among them, leave the result unchanged.
int shiftState(Qt::KeyboardModifiers modifiers) {
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

namespace {

class KeyHook : public QObject {
public:
    KeyHook(QWidget* widget, std::function<void(const QKeyEvent&)> hook)
        : QObject(widget), hook_(std::move(hook)) {}
    // The control keeps every key pressed in it: once its handler and the widget itself have had the
    // key, it does not travel on to the container around it, whose own key handler would act on it too.
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (hook_) {
            auto hook = hook_;  // the handler may replace itself
            hook(static_cast<const QKeyEvent&>(*event));
        }
        QPointer<QObject> alive(target);
        // Calling event() directly bypasses the event filters, so this filter does not run again
        // for the same key.
        if (alive) target->event(event);
        // Qt stops handing a key press to the parent widget only when it is both accepted and
        // reported as handled, so this call and the true below belong together, even if the widget
        // ignored the key.
        event->accept();
        return true;
    }

private:
    std::function<void(const QKeyEvent&)> hook_;
};

}  // namespace

void installKeyHook(QWidget* widget, std::function<void(const QKeyEvent&)> hook) {
    // The widget owns the hook as its QObject parent and deletes it. Qt runs the filter installed
    // last first, and this one returns true for key presses, so a second hook on the same widget
    // keeps them from the earlier one.
    widget->installEventFilter(new KeyHook(widget, std::move(hook)));
}

}  // namespace platform
