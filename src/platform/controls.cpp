// Images and labels: their properties, what each change repaints, and how each paints itself.
#include "platform/controls.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

#include "platform/container.h"

namespace platform {

QFont toQFont(const Font& font) {
    // An empty family means the application's font. A size of zero or less keeps the size that the
    // chosen font already has.
    QFont f = font.family.isEmpty() ? QApplication::font() : QFont(font.family);
    if (font.pointSize > 0) f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    return f;
}

// Components out of range are pulled in, 300 to 255 and -5 to 0, because QColor would treat them
// as an invalid colour.
QColor toQColor(Rgb c) { return QColor(qBound(0, c.r, 255), qBound(0, c.g, 255), qBound(0, c.b, 255)); }

namespace {
// The limit for each side of a stretched image that is scaled as a whole; 8192 x 8192 at 4 bytes a
// pixel is already 256 MiB.
constexpr int kLargestCachedSide = 8192;  // pixels
}  // namespace

// ---- Control ----

void Control::setGeometry(double l, double t, double w, double h) {
    // The setters for position and size all end here, so setting the same values again costs no
    // repaint.
    if (l == left_ && t == top_ && w == width_ && h == height_) return;
    // Noted before the fields change: the area left behind must be repainted as well as the new
    // one, or the control's old image would stay on screen.
    const QRectF old = rect();
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    if (visible_) {
        container_->invalidate(old);
        container_->invalidate(rect());
    }
}

void Control::setLeft(double v) { setGeometry(v, top_, width_, height_); }
void Control::setTop(double v) { setGeometry(left_, v, width_, height_); }
void Control::setWidth(double v) { setGeometry(left_, top_, v, height_); }
void Control::setHeight(double v) { setGeometry(left_, top_, width_, v); }
void Control::move(double left, double top) { setGeometry(left, top, width_, height_); }
void Control::move(double left, double top, double width, double height) {
    setGeometry(left, top, width, height);
}

void Control::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    // Calls invalidate directly, because changed() does nothing for a hidden control and hiding
    // has to repaint what lies beneath.
    container_->invalidate(rect());
}

void Control::bringToFront() { container_->bringControlToFront(*this); }
void Control::sendToBack() { container_->sendControlToBack(*this); }

void Control::setCursorShape(CursorShape shape) {
    if (shape == cursorShape_) return;
    cursorShape_ = shape;
    // Has an effect at once only if this is the control whose cursor is shown; otherwise the shape
    // is picked up when the pointer gets here.
    container_->cursorChanged(*this);
}

// Stores the picture without switching the shape; it shows while the shape is Custom. The
// container compares the picture's key and hot spot, so no check for equality is needed here.
void Control::setCursorPicture(const Picture& picture, int hotX, int hotY) {
    cursorPicture_ = picture;
    hotX_ = hotX;
    hotY_ = hotY;
    container_->cursorChanged(*this);
}

int Control::zIndex() const { return container_->indexOf(*this); }

// Copies the fields directly, with no repaint. Visibility and handlers are left out, so the caller
// decides whether the copy shows.
void Control::copyBaseFrom(const Control& other) {
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    enabled_ = other.enabled_;
    toolTip_ = other.toolTip_;
    cursorShape_ = other.cursorShape_;
    cursorPicture_ = other.cursorPicture_;
    hotX_ = other.hotX_;
    hotY_ = other.hotY_;
}

void Control::changed() {
    if (visible_) container_->invalidate(rect());
}

// ---- Image ----

void Image::setPicture(const Picture& picture) {
    // Compared before the assignment, which would make both keys equal.
    const bool same = picture.key() == picture_.key();
    picture_ = picture;
    if (!stretch_ && !picture_.isNull()) {
        const double u = container().unitsPerPixel();
        // Without stretch the control takes the picture's size: 71 pixels at 15 units per pixel
        // become 1065 units. A null picture leaves the size as it was.
        move(left(), top(), picture_.width() * u, picture_.height() * u);
    }
    // move() repaints only if the size changed, so a different picture of the same size needs this
    // call.
    if (!same) changed();
}

void Image::clearPicture() { setPicture(Picture()); }

void Image::setStretch(bool on) {
    if (on == stretch_) return;
    stretch_ = on;
    // Turning stretch off snaps to the picture's own size; turning it on keeps the current size
    // and fits the picture to it.
    if (!stretch_ && !picture_.isNull()) {
        const double u = container().unitsPerPixel();
        move(left(), top(), picture_.width() * u, picture_.height() * u);
    }
    changed();
}

void Image::copyFrom(const Image& other) {
    copyBaseFrom(other);
    picture_ = other.picture_;
    stretch_ = other.stretch_;
}

void Image::paint(QPainter& painter, const QRect& area) const {
    if (picture_.isNull()) return;
    if (stretch_ && (area.width() > kLargestCachedSide || area.height() > kLargestCachedSide)) {
        // Far larger than any screen: scaled while drawing, only the part that shows.
        painter.drawImage(QRectF(area), picture_.image());
    } else if (stretch_) {
        // The scaled image comes from the cache shared by all containers, so images with the same
        // picture and size scale it once.
        painter.drawImage(area.topLeft(), Container::scaledPicture(picture_, area.size()));
    } else {
        // At the picture's own size from the top-left corner, cut to the control.
        const QImage& image = picture_.image();
        // The smaller side wins: a 71 pixel wide picture in a 70 pixel area shows 70 columns, and
        // a larger area leaves the rest unpainted.
        painter.drawImage(area.topLeft(), image,
                          QRect(0, 0, qMin(area.width(), image.width()), qMin(area.height(), image.height())));
    }
}

// ---- Label ----

void Label::textChanged() {
    // No area has a width of -1, so the next paint lays the text out again. Changes of caption,
    // font, alignment and wrapping come through here.
    layoutWidth_ = -1;
    changed();
}

void Label::setCaption(const QString& text) {
    if (text == caption_) return;
    caption_ = text;
    textChanged();
}

void Label::setForeColor(Rgb c) {
    if (c == fore_) return;
    fore_ = c;
    // Colours are not part of the layout, so a repaint is enough and the prepared text is kept.
    changed();
}

void Label::setBackColor(Rgb c) {
    if (c == back_) return;
    back_ = c;
    changed();
}

void Label::setTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    changed();
}

void Label::setFont(const Font& f) {
    if (f == font_) return;
    font_ = f;
    textChanged();
}

void Label::setFontSize(double points) {
    Font f = font_;
    f.pointSize = points;
    // Goes through setFont, so an unchanged size does nothing and a new one discards the layout.
    setFont(f);
}

void Label::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    textChanged();
}

void Label::setWordWrap(bool on) {
    if (on == wordWrap_) return;
    wordWrap_ = on;
    textChanged();
}

void Label::copyFrom(const Label& other) {
    copyBaseFrom(other);
    caption_ = other.caption_;
    fore_ = other.fore_;
    back_ = other.back_;
    transparent_ = other.transparent_;
    font_ = other.font_;
    alignment_ = other.alignment_;
    wordWrap_ = other.wordWrap_;
}

void Label::paint(QPainter& painter, const QRect& area) const {
    if (!transparent_) painter.fillRect(area, toQColor(back_));
    if (caption_.isEmpty()) return;
    // The layout depends on the width but not on the height, so a label that only moves or grows
    // taller reuses it. The rounded pixel width counts: a move that shifts the rounding by a pixel
    // lays the text out again.
    if (layoutWidth_ != area.width()) {
        qfont_ = toQFont(font_);
        QTextOption option(alignment_ == Alignment::Left    ? Qt::AlignLeft
                           : alignment_ == Alignment::Right ? Qt::AlignRight
                                                            : Qt::AlignHCenter);
        option.setWrapMode(wordWrap_ ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout_.setTextFormat(Qt::PlainText);
        layout_.setTextOption(option);
        // The width is where words wrap and also what right and centred text is aligned against.
        layout_.setTextWidth(area.width());
        QString text = caption_;  // CR LF, CR and LF each break the line
        // The pair is replaced first; otherwise each CR LF would turn into two line breaks and
        // leave an empty line.
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        layout_.setText(text);
        // Lays the text out now with the font that is set on the painter below, so size() is right
        // before drawing and no second layout is needed.
        layout_.prepare(QTransform(), qfont_);
        layoutWidth_ = area.width();
    }
    painter.setFont(qfont_);
    painter.setPen(toQColor(fore_));
    const QSizeF size = layout_.size();
    // Clipping is set up only for text that overflows, such as a long caption without wrapping;
    // text that fits is drawn directly.
    if (size.width() <= area.width() && size.height() <= area.height()) {
        painter.drawStaticText(area.topLeft(), layout_);
    } else {
        // The painter goes on to the controls above, so this label's clip must be undone.
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
        painter.drawStaticText(area.topLeft(), layout_);
        painter.restore();
    }
}

}  // namespace platform
