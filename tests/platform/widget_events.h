// Test helpers: plain-colour pictures and synthetic mouse and key events sent to a widget.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/picture.h"

namespace testing_support {

inline platform::Picture solidPicture(QColor color, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return platform::Picture(image);
}

// Sends a mouse event at a point in the widget's pixels; buttons are those held after the event.
inline void sendMouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent e(type, at, w.mapToGlobal(at), button, buttons, modifiers);
    QCoreApplication::sendEvent(&w, &e);
}

inline void press(QWidget& w, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonPress, at, b, b);
}
inline void release(QWidget& w, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
inline void moveTo(QWidget& w, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
    sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, held);
}

inline void sendKey(QWidget& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&w, &e);
}

}  // namespace testing_support
