// Lightweight controls (images and labels) that a container paints itself, with their properties.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <functional>

#include "platform/picture.h"

namespace platform {

class Container;

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Font {
    QString family;  // empty: the default font
    double pointSize = 9.0;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// The Qt font and colour for these (an empty family is the application's default font).
QFont toQFont(const Font& font);
QColor toQColor(Rgb c);

// The button of a MouseDown or MouseUp; in a MouseMove the buttons held, added (Left | Right is 3).
enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };

// A mouse event as a control or container receives it: position relative to the receiver, in the
// container's units.
struct MouseEvent {
    MouseButton button = MouseButton::None;
    int shift = 0;  // 1 shift, 2 ctrl, 4 alt
    double x = 0, y = 0;
};

// Default is the arrow; Move the four-arrow pointer; Custom the control's cursor picture.
enum class CursorShape { Default, Hand, Move, Custom };

// Base of images and labels. Geometry is kept exactly as set (doubles in the container's units); the
// container repaints only what a change touches.
class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    QRectF rect() const { return {left_, top_, width_, height_}; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void move(double left, double top);
    void move(double left, double top, double width, double height);

    bool visible() const { return visible_; }
    void setVisible(bool on);
    // A disabled control takes no mouse events: they go to the control below it, or the container.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Z-order among the container's lightweight controls.
    void bringToFront();
    void sendToBack();

    QString toolTip() const { return toolTip_; }
    void setToolTip(const QString& text) { toolTip_ = text; }
    // The pointer shown while the mouse is over this control (switched at once when it is there).
    CursorShape cursorShape() const { return cursorShape_; }
    void setCursorShape(CursorShape shape);
    // The picture of the custom cursor (CursorShape::Custom) and its hot spot.
    void setCursorPicture(const Picture& picture, int hotX = 0, int hotY = 0);
    const Picture& cursorPicture() const { return cursorPicture_; }
    int cursorHotX() const { return hotX_; }
    int cursorHotY() const { return hotY_; }

    Container& container() const { return *container_; }
    // Position in the container's display list, 0 the back.
    int zIndex() const;

    // Mouse handlers (a copied array element starts without any). Click follows a left-button
    // MouseDown and MouseUp on the same control.
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void()> onClick;
    // The pointer, which was over the control, is now over another control, the container's background
    // or outside the container (also when a window or a widget over the container took it).
    std::function<void()> onMouseLeave;

protected:
    explicit Control(Container& container) : container_(&container) {}
    // Copies every property except visibility and the handlers.
    void copyBaseFrom(const Control& other);
    void changed();  // repaint the current area
    friend class Container;
    // Paints the control into its area in the container's pixels.
    virtual void paint(QPainter& painter, const QRect& area) const = 0;

private:
    void setGeometry(double l, double t, double w, double h);
    Container* container_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    QString toolTip_;
    CursorShape cursorShape_ = CursorShape::Default;
    Picture cursorPicture_;
    int hotX_ = 0, hotY_ = 0;
};

// An image control. Not stretched, it takes its picture's size (in pixels times the container's units
// per pixel) whenever a picture is set; stretched, the picture is drawn at the control's size.
class Image : public Control {
public:
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);
    void clearPicture();
    // Turning stretch off also gives the control its picture's size.
    bool stretch() const { return stretch_; }
    void setStretch(bool on);

private:
    friend class Container;
    explicit Image(Container& c) : Control(c) {}
    void copyFrom(const Image& other);
    void paint(QPainter& painter, const QRect& area) const override;
    Picture picture_;
    bool stretch_ = false;
};

enum class Alignment { Left, Right, Center };

// A label: caption drawn in its font and colour, over its back colour unless transparent. The caption is
// always plain text (never markup), aligned at the top, broken at line ends and wrapped at word boundaries,
// clipped to the label.
class Label : public Control {
public:
    QString caption() const { return caption_; }
    void setCaption(const QString& text);  // always plain text
    Rgb foreColor() const { return fore_; }
    void setForeColor(Rgb c);
    Rgb backColor() const { return back_; }
    void setBackColor(Rgb c);
    bool transparent() const { return transparent_; }
    void setTransparent(bool on);
    Font font() const { return font_; }
    void setFont(const Font& f);
    void setFontSize(double points);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);

private:
    friend class Container;
    explicit Label(Container& c) : Control(c) {}
    void copyFrom(const Label& other);
    void paint(QPainter& painter, const QRect& area) const override;
    void textChanged();
    QString caption_;
    Rgb fore_{0, 0, 0}, back_{255, 255, 255};
    bool transparent_ = false;
    Font font_;
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = true;
    // The laid-out caption, made again when the text, font, alignment or width changes.
    mutable QStaticText layout_;
    mutable QFont qfont_;
    mutable int layoutWidth_ = -1;
};

}  // namespace platform
