// Keyboard events in the terms the client's handlers use: Windows virtual-key codes and a shift state.
#pragma once

#include <Qt>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

// The Windows virtual-key code of a Qt key: letters 'A'..'Z' 65..90, digits 48..57, F1..F24 112..135,
// Enter 13, Escape 27, Space 32, Backspace 8, Tab 9, the arrows 37..40, shift 16, ctrl 17, alt 18 and so
// on; keypad digits 96..105. 0 for a key that has no code.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
int windowsKeyCode(const QKeyEvent& event);
// 1 shift, 2 ctrl, 4 alt, added.
int shiftState(Qt::KeyboardModifiers modifiers);

// Calls hook with every key press that reaches widget, before the widget handles it itself. The widget
// keeps the key: it does not travel on to the widgets around it.
void installKeyHook(QWidget* widget, std::function<void(const QKeyEvent&)> hook);

}  // namespace platform
