// The top-level window: twips placement, frame and topmost flags, minimise and restore, dragging.
#include "platform/form.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Rounds to the nearest pixel: 100 twips are 6.67 pixels, so 7. NaN passes through a clamp, so it
// is turned into 0 first; the clamp keeps the cast to int in range.
int twipsToPixel(double twips) {
    const double v = twips / kTwipsPerPixel;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::lround(std::clamp(v, -1e7, 1e7)));
}
}  // namespace

namespace {
// A title bar with the close button alone: no maximise, no minimise.
constexpr Qt::WindowFlags kFramed = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
// No frame at all. (Qt drops the frameless hint beside any title-bar hint.) An owned window is a tool
// window: the platform makes only a window of such a type transient for another.
constexpr Qt::WindowFlags kBorderless = Qt::Window | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags kOwnedBorderless = Qt::Tool | Qt::FramelessWindowHint;

// The X11 window type the platform gives a window with this property (a bit of its window types):
// a window manager gives a toolbar window a title bar with no minimise or maximise button, which the
// window flags alone cannot say to every manager (openbox keeps both on any other window).
constexpr const char* kX11WindowType = "_q_xcb_wm_window_type";
constexpr int kX11Toolbar = 0x8;
}  // namespace

Form::Form(QWidget* parent) : Container(parent, kTwipsPerPixel) { setWindowFlags(kFramed); }

// Leaves its owner's order only: a window going away keeps its flags (a change of flags would show it again).
Form::~Form() {
    if (owner_) std::erase(owner_->owned_, this);
}

void Form::setFlagsKeepingVisibility(Qt::WindowFlags flags) {
    if (windowFlags() == flags) return;
    const bool shown = isVisible();
    setWindowFlags(flags);  // hides the window
    if (shown) show();
}

// Runs as the window is shown, when its platform window exists and is not yet mapped, which is when a
// window manager reads the type.
void Form::keepTitleBarToClose() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // A borderless window (the table window among them) keeps the platform's own choice of type.
    const int type = borderless() ? 0 : kX11Toolbar;
    QWindow* w = windowHandle();
    if (!w || w->property(kX11WindowType).toInt() == type) return;
    w->setProperty(kX11WindowType, type);
    // The platform reads the type again when the window's flags change.
    w->setFlags(w->flags() ^ Qt::WindowDoesNotAcceptFocus);
    w->setFlags(w->flags() ^ Qt::WindowDoesNotAcceptFocus);
}

Qt::WindowFlags Form::frameFlags(bool borderless) const {
    if (!borderless) return kFramed;
    return owner_ ? kOwnedBorderless : kBorderless;
}

void Form::setBorderless(bool on) {
    setFlagsKeepingVisibility(frameFlags(on) | (windowFlags() & Qt::WindowStaysOnTopHint));
}
bool Form::borderless() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }

void Form::placeTwips(double left, double top, double width, double height) {
    twips_ = QRectF(left, top, width, height);
    const int x0 = twipsToPixel(left), y0 = twipsToPixel(top);
    // Both edges are rounded, not the size: left 7 with width 16 runs from pixel 0 to 2 (23 / 15 =
    // 1.53), although 16 twips alone round to 1. A negative size becomes 0.
    placedPixels_ = QRect(x0, y0, std::max(0, twipsToPixel(left + width) - x0),
                          std::max(0, twipsToPixel(top + height) - y0));
    // twips_ and placedPixels_ are set by now, so an onResize that runs during the resize reads
    // the new values.
    move(placedPixels_.topLeft());
    // A form has the size it is placed at and no other: a window manager offers no resizing for it (and
    // draws no resize handle along its bottom).
    setFixedSize(placedPixels_.size());
}

// Each coordinate is compared by itself: 100 twips placed at pixel 7 read back as 100, and as 120
// once the window is at pixel 8.
double Form::leftTwips() const { return x() == placedPixels_.x() ? twips_.left() : x() * kTwipsPerPixel; }
double Form::topTwips() const { return y() == placedPixels_.y() ? twips_.top() : y() * kTwipsPerPixel; }
double Form::widthTwips() const {
    return width() == placedPixels_.width() ? twips_.width() : width() * kTwipsPerPixel;
}
double Form::heightTwips() const {
    return height() == placedPixels_.height() ? twips_.height() : height() * kTwipsPerPixel;
}

void Form::setTopmost(bool on) {
    setFlagsKeepingVisibility(on ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint);
    if (on && isVisible()) raise();
}

bool Form::topmost() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void Form::setOwner(Form* owner) {
    if (owner == owner_ || owner == this) return;
    if (owner_) std::erase(owner_->owned_, this);
    owner_ = owner;  // joins its owner's order when first shown
    setBorderless(borderless());
}

void Form::setKeptInFront(bool on) { keptInFront_ = on; }

int Form::rank() const { return keptInFront_ ? 2 : topmost() ? 1 : 0; }

void Form::raiseOwnedAbove(Form* moved) {
    if (moved) {
        std::erase(owned_, moved);
        owned_.push_back(moved);
    }
    // A window manager keeps owned windows above their owner by itself, but without one the window
    // shown or raised last is uppermost: those that must stay above it are raised again.
    for (int r = moved ? moved->rank() + 1 : 0; r <= 2; ++r)
        for (Form* w : owned_)
            if (w != moved && w->rank() == r && w->isVisible()) w->QWidget::raise();
}

void Form::raise() {
    QWidget::raise();
    if (owner_)
        owner_->raiseOwnedAbove(this);
    else
        raiseOwnedAbove(nullptr);
}

void Form::setVisible(bool visible) {
    const bool wasShown = isVisible();
    Container::setVisible(visible);
    // Shown: mapped on top of everything by now, so the windows that rank above it go back above it.
    if (visible && !wasShown && owner_) owner_->raiseOwnedAbove(this);
}

void Form::minimize() { setWindowState((windowState() & ~Qt::WindowActive) | Qt::WindowMinimized); }

void Form::restore() {
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (isVisible()) {
        raise();
        activateWindow();
    }
}

bool Form::minimized() const { return windowState().testFlag(Qt::WindowMinimized); }

void Form::startSystemMove() {
    releaseMouseCapture();
    dragPending_ = true;
    dragFromGlobal_ = pressKnown_ ? pressGlobal_.toPoint() : QCursor::pos();
    dragFromWindow_ = pos();
}

void Form::centre() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect area = s->geometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void Form::mousePressEvent(QMouseEvent* event) {
    pressGlobal_ = event->globalPosition();
    pressKnown_ = true;
    Container::mousePressEvent(event);
}

void Form::mouseMoveEvent(QMouseEvent* event) {
    if (dragPending_) {
        // The move is handed to the window system only now: a release that came before it took the
        // pointer would be lost, and the window would follow the pointer until the next click.
        if (!event->buttons().testFlag(Qt::LeftButton)) {
            dragPending_ = false;
            return;
        }
        const QPoint moved = event->globalPosition().toPoint() - dragFromGlobal_;
        if (moved.manhattanLength() < kDragDistance) return;
        dragPending_ = false;
        if (QWindow* w = windowHandle(); w && isVisible() && w->startSystemMove()) return;
        dragging_ = true;
        grabMouse();
    }
    if (dragging_) {
        move(dragFromWindow_ + (event->globalPosition().toPoint() - dragFromGlobal_));
        return;
    }
    Container::mouseMoveEvent(event);
}

void Form::mouseReleaseEvent(QMouseEvent* event) {
    if (dragPending_) {
        if (event->buttons() == Qt::NoButton) dragPending_ = false;
        return;
    }
    if (dragging_) {
        if (event->buttons() == Qt::NoButton) {
            dragging_ = false;
            releaseMouse();
        }
        return;
    }
    Container::mouseReleaseEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    keepTitleBarToClose();
    // Read by the platform as the window is mapped, which follows this event.
    if (QWindow* w = windowHandle()) {
        QWindow* owner = nullptr;
        if (owner_) {
            owner_->winId();
            owner = owner_->windowHandle();
        }
        w->setTransientParent(owner);
    }
    Container::showEvent(event);
}

void Form::resizeEvent(QResizeEvent* event) {
    Container::resizeEvent(event);
    // The handler is copied so that it may replace or clear onResize while it runs.
    if (auto h = onResize) h();
}

void Form::changeEvent(QEvent* event) {
    Container::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        if (auto h = onResize) h();
    }
}

void Form::closeEvent(QCloseEvent* event) {
    // The handler cannot keep the window open, as the event is accepted after it.
    if (auto h = onClose) h();
    event->accept();
}

}  // namespace platform
