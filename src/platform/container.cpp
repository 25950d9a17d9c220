// The container widget: display list, background and canvas, painting, repaint regions and mouse routing.
#include "platform/container.h"

#include <QCache>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "platform/error.h"
#include "platform/key_codes.h"

namespace platform {

namespace {

// A coordinate in pixels, rounded to the nearest; far-off and undefined values are held in range.
int toPixel(double units, double unitsPerPixel) {
    // Half a pixel rounds away from zero: 20 units at 15 per pixel is 1.33 and gives 1, -7.5
    // pixels gives -8.
    const double v = units / unitsPerPixel;
    // NaN passes through std::clamp unchanged and has no defined integer result, so it is caught
    // first.
    if (std::isnan(v)) return 0;
    // The clamp comes before the conversion, so a huge quotient ends at 10,000,000 instead of
    // overflowing int.
    return static_cast<int>(std::lround(std::clamp(v, -1e7, 1e7)));
}

// Names the one button that a press or release is about. Extra buttons become None, which the
// press and release handlers ignore.
MouseButton buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return MouseButton::Left;
        case Qt::RightButton:
            return MouseButton::Right;
        case Qt::MiddleButton:
            return MouseButton::Middle;
        default:
            return MouseButton::None;
    }
}

MouseButton buttonsHeld(Qt::MouseButtons b) {
    // The bits add up, so left and right held together give 3 and no button held gives 0.
    return static_cast<MouseButton>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                                    ((b & Qt::MiddleButton) ? 4 : 0));
}

// Calls a handler through a copy, so that it may replace or clear itself.
template <class F, class... A>
void call(const F& handler, A&&... args) {
    if (!handler) return;
    F copy = handler;
    copy(std::forward<A>(args)...);
}

// Twice what a whole hand draws scaled (every tile face at every size the table draws it, the
// results and the buttons: 0.5-0.9 MB), so that an evening of hands keeps its level.
constexpr qint64 kScaledBudgetBytes = 3ll << 19;
// A third of the budget (524,288 of 1,572,864 bytes), so one large picture cannot push out
// everything else. At 4 bytes a pixel, 362 x 362 still fits and 363 x 363 does not.
constexpr qint64 kLargestScaledBytes = 512ll << 10;
// More drawings than any frame needs: past it the canvas is flattened into one picture.
constexpr std::size_t kMostDrawings = 64;

// Identifies a scaled picture by the source picture's key and the target size in pixels, so
// controls that show the same picture at the same size share one entry.
struct ScaledKey {
    qint64 picture;
    int w, h;
    bool operator==(const ScaledKey&) const = default;
};
// Hashes the same three fields that the comparison uses; a field added to one must be added to the
// other.
size_t qHash(const ScaledKey& k, size_t seed) { return qHashMulti(seed, k.picture, k.w, k.h); }

// One cache for the whole process, created at first use. Costs are counted in bytes, so the budget
// limits memory and not the number of pictures.
QCache<ScaledKey, QImage>& scaledPictures() {
    static QCache<ScaledKey, QImage> cache(kScaledBudgetBytes);
    return cache;
}

}  // namespace

Container::Container(QWidget* parent, double unitsPerPixel)
    : QWidget(parent), unitsPerPixel_(unitsPerPixel > 0 ? unitsPerPixel : 1.0) {
    // Promises Qt that every paint covers its whole region, so Qt erases nothing beforehand.
    // paintBase keeps the promise by filling with the back colour wherever the background is
    // missing or has an alpha channel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, moves would arrive only while a button is down, and hover cursors and
    // onMouseLeave would not work.
    setMouseTracking(true);
    // Takes the focus by click as well as by Tab, which key presses need to get here.
    setFocusPolicy(Qt::StrongFocus);
}

Container::~Container() = default;

// ---- display list ----

template <class T>
T& Container::adopt(std::unique_ptr<T> control) {
    // The reference is taken before the pointer is moved away. owned_ holds the lifetime and
    // order_ the stacking, so restacking touches order_ alone.
    T& c = *control;
    order_.push_back(&c);
    owned_.push_back(std::move(control));
    c.changed();
    return c;
}

Image& Container::addImage() { return adopt(std::unique_ptr<Image>(new Image(*this))); }
Label& Container::addLabel() { return adopt(std::unique_ptr<Label>(new Label(*this))); }

Image& Container::copyImage(const Image& element0) {
    std::unique_ptr<Image> c(new Image(*this));
    // copyFrom leaves visibility alone, so the copy is hidden here. It happens before adopt, whose
    // changed() then has nothing to repaint.
    c->visible_ = false;
    c->copyFrom(element0);
    return adopt(std::move(c));
}

Label& Container::copyLabel(const Label& element0) {
    std::unique_ptr<Label> c(new Label(*this));
    c->visible_ = false;
    c->copyFrom(element0);
    return adopt(std::move(c));
}

// Position counted from the back, 0 being the rearmost, or -1 for a control that is not in this
// container. A linear search.
int Container::indexOf(const Control& c) const {
    auto it = std::find(order_.begin(), order_.end(), &c);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

void Container::bringControlToFront(Control& c) {
    if (!order_.empty() && order_.back() == &c) return;
    auto it = std::find(order_.begin(), order_.end(), &c);
    if (it == order_.end() || it + 1 == order_.end()) return;
    // Moves the control to the end and shifts those above it down by one, keeping their order: A B
    // C D with B brought forward becomes A C D B.
    std::rotate(it, it + 1, order_.end());
    c.changed();
}

void Container::sendControlToBack(Control& c) {
    auto it = std::find(order_.begin(), order_.end(), &c);
    if (it == order_.end() || it == order_.begin()) return;
    // The mirror case: A B C D with C sent back becomes C A B D.
    std::rotate(order_.begin(), it, it + 1);
    c.changed();
}

// Searches from the front, in exact units. Left and top edges belong to the control, right and
// bottom edges do not, so of two touching controls only one is hit. Mouse routing uses
// controlAtPixel instead, which works on rounded edges.
Control* Container::controlAt(double x, double y) const {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Control* c = *it;
        if (c->visible_ && c->enabled_ && x >= c->left_ && x < c->left_ + c->width_ && y >= c->top_ &&
            y < c->top_ + c->height_)
            return *it;
    }
    return nullptr;
}

// ---- geometry ----

QRect Container::toPixels(const QRectF& r) const {
    const int x0 = toPixel(r.left(), unitsPerPixel_), y0 = toPixel(r.top(), unitsPerPixel_);
    // The far edge is rounded by itself, not the width. At 15 units per pixel, a control at 20
    // with width 20 covers pixels 1 to 3, and a neighbour starting at 40 begins at 3, with no gap
    // or overlap.
    const int x1 = toPixel(r.left() + r.width(), unitsPerPixel_);
    const int y1 = toPixel(r.top() + r.height(), unitsPerPixel_);
    // A negative width or height gives an empty area, which painting and invalidation skip.
    return QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Container::placeIn(double left, double top, double width, double height, double parentUnitsPerPixel) {
    // The comparison is written so that NaN is replaced, too.
    if (!(parentUnitsPerPixel > 0)) parentUnitsPerPixel = 1.0;
    placement_ = QRectF(left, top, width, height);
    placementUnits_ = parentUnitsPerPixel;
    const int x0 = toPixel(left, parentUnitsPerPixel), y0 = toPixel(top, parentUnitsPerPixel);
    const int x1 = toPixel(left + width, parentUnitsPerPixel),
              y1 = toPixel(top + height, parentUnitsPerPixel);
    // Stored before setGeometry, which can deliver a resize at once; code run from there that asks
    // for placement() already compares with the new pixels.
    placedPixels_ = QRect(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    setGeometry(placedPixels_);
}

QRectF Container::placement() const {
    // While the pixels are the ones placeIn asked for, the exact values come back. A left of 100
    // at 15 units per pixel lies at pixel 7, which would otherwise read back as 105.
    if (geometry() == placedPixels_) return placement_;
    const QRect g = geometry();
    return QRectF(g.x() * placementUnits_, g.y() * placementUnits_, g.width() * placementUnits_,
                  g.height() * placementUnits_);
}

// ---- background and canvas ----

void Container::setBackgroundPicture(const Picture& picture) {
    background_ = picture;
    // A picture set directly has no resource to be read from again, so the name is cleared and
    // hideEvent leaves the picture alone.
    backgroundResource_.clear();
    // paintBase checks the scaled copy by size alone and would go on showing the old picture if
    // this were kept.
    scaledBackground_ = QImage();
    invalidate(QRectF(0, 0, scaleWidth(), scaleHeight()));
}

void Container::setBackgroundResource(const QString& name) {
    // Must come before the name is stored, because setBackgroundPicture clears the name. It also
    // schedules the repaint that will read the resource.
    setBackgroundPicture(Picture());
    backgroundResource_ = name;
}

// Reads the resource on first use, from a const method, which is why background_ is mutable. The
// reference is to the member itself, so its contents change when the background is replaced or
// dropped on hiding.
const Picture& Container::backgroundPicture() const {
    if (background_.isNull() && !backgroundResource_.isEmpty()) background_ = Picture::fromResource(backgroundResource_);
    return background_;
}

void Container::hideEvent(QHideEvent* event) {
    // Only a background with a resource name can be read again by the next paint; one set as a
    // picture has to stay.
    if (!backgroundResource_.isEmpty()) {
        background_ = Picture();
        scaledBackground_ = QImage();
    }
    QWidget::hideEvent(event);
}

void Container::setBackColor(Rgb c) {
    if (c == backColor_) return;
    backColor_ = c;
    invalidate(QRectF(0, 0, scaleWidth(), scaleHeight()));
}

void Container::paintPicture(const Picture& picture, double dstX, double dstY, double dstW, double dstH,
                             int srcX, int srcY, int srcW, int srcH) {
    if (picture.isNull()) fail("paintPicture without a picture");
    // An empty, negative or NaN target, or an empty source, draws nothing and leaves the canvas as
    // it was.
    if (!(dstW > 0 && dstH > 0) || srcW <= 0 || srcH <= 0) return;
    // The target is kept in fractional pixels, unrounded, unlike the areas of controls.
    const QRectF target(dstX / unitsPerPixel_, dstY / unitsPerPixel_, dstW / unitsPerPixel_,
                        dstH / unitsPerPixel_);
    // An opaque drawing hides what it covers completely: that is forgotten.
    if (!picture.image().hasAlphaChannel())
        std::erase_if(canvas_, [&](const Drawing& d) { return target.contains(d.target); });
    canvas_.push_back({picture, target, QRectF(srcX, srcY, srcW, srcH)});
    // The 65th drawing triggers the flattening. The drawings are painted in their order onto a
    // transparent image and replaced by that single picture, so the list starts again at one.
    if (canvas_.size() > kMostDrawings) {
        QRectF all;
        for (const Drawing& d : canvas_) all |= d.target;
        // The union is widened outwards to whole pixels: a right edge at 10.5 becomes 11, so no
        // partly covered pixel is lost.
        QImage flat(all.toAlignedRect().size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        flat.fill(Qt::transparent);
        QPainter p(&flat);
        // Drawings keep container coordinates; the shift puts the union's top-left corner at the
        // image's origin.
        p.translate(-all.toAlignedRect().topLeft());
        for (const Drawing& d : canvas_) p.drawImage(d.target, d.picture.image(), d.source);
        // The painter has to let go of the image before it is moved into the Picture.
        p.end();
        const QRect r = all.toAlignedRect();
        canvas_.clear();
        // Target and source have the same size, so the flattened picture is drawn one to one and
        // is not resampled.
        canvas_.push_back({Picture(std::move(flat)), QRectF(r), QRectF(0, 0, r.width(), r.height())});
    }
    // invalidate takes container units, hence the original arguments and not the target in pixels.
    invalidate(QRectF(dstX, dstY, dstW, dstH));
}

void Container::clearCanvas() {
    if (canvas_.empty()) return;
    canvas_.clear();
    invalidate(QRectF(0, 0, scaleWidth(), scaleHeight()));
}

void Container::resizeEvent(QResizeEvent* event) {
    // Frees the copy made for the old size; the next paint scales again if the new size needs it.
    scaledBackground_ = QImage();
    QWidget::resizeEvent(event);
}

// ---- painting ----

QImage Container::scaledPicture(const Picture& picture, QSize size) {
    // Nothing to scale, so the picture's own image is shared and takes no cache space.
    if (size == picture.image().size()) return picture.image();
    const ScaledKey key{picture.key(), size.width(), size.height()};
    QCache<ScaledKey, QImage>& cache = scaledPictures();
    // Looking an entry up also marks it as recently used, which keeps pictures in regular use from
    // being dropped.
    if (const QImage* kept = cache.object(key)) return *kept;
    QImage image = picture.image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Converted once here to a format that QPainter draws quickly, rather than at each paint.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // The cache takes ownership of the new QImage and drops the least recently used entries to
    // make room. A larger image is still returned, but is scaled anew at each request.
    if (image.sizeInBytes() <= kLargestScaledBytes) cache.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

qint64 Container::scaledPicturesBytes() { return scaledPictures().totalCost(); }

// The back colour, the background and the canvas, straight from the pictures: no composed copy of the
// container is kept (the window system keeps what is on screen).
void Container::paintBase(QPainter& painter, const QRegion& region) {
    const QImage* back = nullptr;
    backgroundPicture();  // read when it is needed
    if (!background_.isNull()) {
        // A background of exactly the container's size is drawn from the picture itself, with no
        // second copy.
        if (background_.image().size() == size()) {
            back = &background_.image();
        } else {
            if (scaledBackground_.size() != size()) {
                scaledBackground_ = background_.image().scaled(size().expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation);
                scaledBackground_.convertTo(scaledBackground_.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                : QImage::Format_RGB32);
            }
            back = &scaledBackground_;
        }
    }
    // An opaque background covers the region by itself. Without one, or with an alpha channel, the
    // back colour has to lie underneath.
    const bool opaque = back && !back->hasAlphaChannel();
    for (const QRect& r : region) {
        if (!opaque) painter.fillRect(r, toQColor(backColor_));
        // Background pixels match container pixels one to one, so the same rectangle serves as
        // source and position.
        if (back) painter.drawImage(r.topLeft(), *back, r);
    }
    if (canvas_.empty()) return;
    painter.save();
    // The test against the bounding rectangle below is coarse: two distant rectangles have a large
    // one. The clip keeps translucent drawings from being laid a second time over pixels that are
    // not being repainted.
    painter.setClipRegion(region, Qt::IntersectClip);
    const QRectF bounds = region.boundingRect();
    for (const Drawing& d : canvas_)
        if (d.target.intersects(bounds)) painter.drawImage(d.target, d.picture.image(), d.source);
    painter.restore();
}

// Paints the base, then the controls from back to front. Disabled controls are painted too; only
// hidden ones are left out.
void Container::paintEvent(QPaintEvent* event) {
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    // A region of one rectangle equals its bounds, so the cheap test is enough and the region test
    // is skipped.
    const bool simple = region.rectCount() <= 1;
    QPainter painter(this);
    paintBase(painter, region);
    for (const Control* c : order_) {
        if (!c->visible_) continue;
        const QRect area = toPixels(c->rect());
        if (area.isEmpty() || !bounds.intersects(area) || (!simple && !region.intersects(area))) continue;
        c->paint(painter, area);
    }
    // Painting into renderToImage's image brings nothing on the screen up to date, so what is
    // pending stays pending.
    if (!rendering_) pending_ -= region;
}

void Container::invalidate(const QRectF& unitsRect) {
    // A container that takes no updates keeps no areas to paint: taking them again paints it whole.
    if (!updatesEnabled()) return;
    // Cut to the container, so a control moving outside it schedules nothing.
    const QRect r = toPixels(unitsRect).intersected(rect());
    if (r.isEmpty()) return;
    // Kept alongside Qt's own schedule so that flushPaint knows what to paint at once; paintEvent
    // takes it off again.
    pending_ += r;
    update(r);
}

void Container::flushPaint() {
    if (pending_.isEmpty()) return;
    if (isVisible())
        repaint(pending_);
    else
        pending_ = QRegion();  // nothing on screen to bring up to date; showing paints it all
}

QImage Container::renderToImage() {
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // render() paints before it returns, so the flag covers just the paint events that go to the
    // image.
    rendering_ = true;
    render(&image);
    rendering_ = false;
    return image;
}

// ---- mouse and keys ----

MouseEvent Container::mouseEventFor(const QMouseEvent* event, const Control* receiver,
                                    MouseButton button) const {
    MouseEvent m;
    m.button = button;
    m.shift = shiftState(event->modifiers());
    // Pixels become units, measured from the receiver's corner: pixel 10 at 15 units per pixel is
    // 150, and 50 for a control at 100. During a drag the result may be negative or exceed the
    // control's size.
    m.x = event->position().x() * unitsPerPixel_ - (receiver ? receiver->left_ : 0.0);
    m.y = event->position().y() * unitsPerPixel_ - (receiver ? receiver->top_ : 0.0);
    return m;
}

// The position is floored, not truncated, so -0.5 becomes pixel -1 and misses a control at the
// left edge.
Control* Container::controlAtPixel(QPointF p) const {
    // The pixel under the pointer hits the control that paints it: the same rounding of the control's
    // fractional edges to pixels as the painting, so a pixel that shows a control is the pixel that clicks it.
    const QPoint pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const Control* c = *it;
        if (c->visible_ && c->enabled_ && toPixels(c->rect()).contains(pixel)) return *it;
    }
    return nullptr;
}

void Container::mousePressEvent(QMouseEvent* event) {
    const MouseButton button = buttonOf(event->button());
    if (button == MouseButton::None) return;
    // The first button down chooses the receiver. Further buttons pressed meanwhile go to the same
    // one, wherever the pointer is.
    if (!pressed_ && !backgroundPressed_) {
        pressed_ = controlAtPixel(event->position());
        backgroundPressed_ = pressed_ == nullptr;
        // Only a left button that starts the press can click: right down, then left down and up,
        // gives no Click.
        clickArmed_ = button == MouseButton::Left;
    }
    Control* receiver = pressed_;
    const MouseEvent m = mouseEventFor(event, receiver, button);
    if (receiver)
        call(receiver->onMouseDown, m);
    else
        call(onMouseDown, m);
}

void Container::mouseMoveEvent(QMouseEvent* event) {
    const MouseButton held = buttonsHeld(event->buttons());
    // While a press lasts, moves go to its receiver and the hover state rests, so neither
    // onMouseLeave nor a cursor change comes from dragging across other controls.
    if (pressed_ || backgroundPressed_) {
        Control* receiver = pressed_;
        const MouseEvent m = mouseEventFor(event, receiver, held);
        if (receiver)
            call(receiver->onMouseMove, m);
        else
            call(onMouseMove, m);
        return;
    }
    Control* receiver = controlAtPixel(event->position());
    // The old control hears that the pointer left before the new one gets its move.
    if (pointerOver_ && pointerOver_ != receiver) leaveControl();
    pointerOver_ = receiver;
    const MouseEvent m = mouseEventFor(event, receiver, held);
    if (receiver)
        call(receiver->onMouseMove, m);
    else
        call(onMouseMove, m);
    // After the handler, which may have switched the pointer of what lies under it.
    updateCursor(controlAtPixel(event->position()));
}

void Container::leaveControl() {
    Control* left = pointerOver_;
    // Cleared before the call, so that a leave arriving while the handler runs does not report the
    // same control twice.
    pointerOver_ = nullptr;
    if (left) call(left->onMouseLeave);
}

void Container::mouseReleaseEvent(QMouseEvent* event) {
    const MouseButton button = buttonOf(event->button());
    // A release with no press on record, as after releaseMouseCapture, is ignored.
    if (button == MouseButton::None || (!pressed_ && !backgroundPressed_)) return;
    Control* receiver = pressed_;
    // On a release, buttons() no longer includes the released button, so none left means that the
    // press is over.
    const bool last = event->buttons() == Qt::NoButton;
    // Decided before the state below is reset. The pointer must be over the same receiver again;
    // the container's rectangle is checked as well, because a point outside it finds no control,
    // just like the background.
    const bool click = button == MouseButton::Left && clickArmed_ &&
                       controlAtPixel(event->position()) == receiver &&
                       rect().contains(event->position().toPoint());
    if (button == MouseButton::Left) clickArmed_ = false;
    // The capture ends before the handlers run, so a new press that arrives inside one of them
    // finds a free mouse and is not wiped out afterwards.
    if (last) {
        pressed_ = nullptr;
        backgroundPressed_ = false;
    }
    const MouseEvent m = mouseEventFor(event, receiver, button);
    if (receiver) {
        call(receiver->onMouseUp, m);
        // MouseUp comes before Click, and both go to the receiver noted above, not to whatever
        // pressed_ holds by now.
        if (click) call(receiver->onClick);
    } else {
        call(onMouseUp, m);
        if (click) call(onClick);
    }
    // A handler may have let a new press begin; then the cursor is left alone until that one ends.
    if (last && !pressed_ && !backgroundPressed_) updateCursor(controlAtPixel(event->position()));
}

// With the state cleared, further moves are routed as free moves, even with the button still down.
void Container::releaseMouseCapture() {
    pressed_ = nullptr;
    backgroundPressed_ = false;
    clickArmed_ = false;
}

void Container::leaveEvent(QEvent* event) {
    // A control that changes its cursor after the pointer has gone then no longer affects the
    // container.
    hover_ = nullptr;
    leaveControl();
    QWidget::leaveEvent(event);
}

void Container::keyPressEvent(QKeyEvent* event) {
    const int code = windowsKeyCode(*event);
    // A key without a code, or without a handler, goes to QWidget, which leaves it for the parent.
    if (code == 0 || !onKeyDown) {
        QWidget::keyPressEvent(event);
        return;
    }
    call(onKeyDown, code, shiftState(event->modifiers()));
}

bool Container::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Disabled controls are not found here, so they show no tooltip. The topmost control
        // decides: if it has no text, one beneath it is not asked.
        const Control* c = controlAtPixel(help->pos());
        if (c && !c->toolTip_.isEmpty())
            QToolTip::showText(help->globalPos(), c->toolTip_, this, toPixels(c->rect()));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- cursor ----

void Container::cursorChanged(const Control& c) {
    if (&c == hover_) updateCursor(hover_);
}

void Container::updateCursor(Control* over) {
    hover_ = over;
    CursorShape shape = over ? over->cursorShape_ : CursorShape::Default;
    // Custom implies that over is set, since without a control the shape is Default.
    if (shape == CursorShape::Custom && over->cursorPicture_.isNull()) shape = CursorShape::Default;
    // Key and hot spot are zero for the other shapes, so moving between two controls with the same
    // plain shape counts as no change.
    const qint64 pictureKey = shape == CursorShape::Custom ? over->cursorPicture_.key() : 0;
    const QPoint hot = shape == CursorShape::Custom ? QPoint(over->hotX_, over->hotY_) : QPoint();
    // This runs after each free mouse move; the comparison avoids building a pixmap and a cursor
    // each time.
    if (shape == cursorShown_ && pictureKey == cursorPictureShown_ && hot == cursorHotShown_) return;
    cursorShown_ = shape;
    cursorPictureShown_ = pictureKey;
    cursorHotShown_ = hot;
    switch (shape) {
        case CursorShape::Default:
            // Goes back to the cursor inherited from the parent instead of forcing an arrow.
            unsetCursor();
            break;
        case CursorShape::Hand:
            setCursor(Qt::PointingHandCursor);
            break;
        case CursorShape::Move:
            setCursor(Qt::SizeAllCursor);
            break;
        case CursorShape::Custom:
            setCursor(QCursor(QPixmap::fromImage(over->cursorPicture_.image()), hot.x(), hot.y()));
            break;
    }
}

// ---- windowed controls ----

WindowedControl::WindowedControl(Container& container, QWidget* widget)
    : container_(&container), widget_(widget) {
    // setParent hides the widget, which is why it is shown explicitly at the end.
    widget->setParent(&container);
    // Its own pointer, not the one the container shows for the control last under the mouse.
    if (!widget->testAttribute(Qt::WA_SetCursor)) widget->setCursor(Qt::ArrowCursor);
    widget->setGeometry(0, 0, 0, 0);
    widget->setVisible(true);
}

// The container may have deleted its child first; the QPointer is then null and the delete does
// nothing.
WindowedControl::~WindowedControl() { delete widget_.data(); }

void WindowedControl::move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Uses the same edge rounding as the lightweight controls, so both kinds line up. The units
    // are stored even if the widget is gone.
    if (widget_) widget_->setGeometry(container_->toPixels(QRectF(left, top, width, height)));
}

void WindowedControl::setVisible(bool on) {
    // Kept separately because the widget's own isVisible() is false whenever the container is
    // hidden.
    visibleFlag_ = on;
    if (widget_) widget_->setVisible(on);
}

// False once the widget is gone, and also while the container is disabled, since Qt disables
// children with their parent.
bool WindowedControl::enabled() const { return widget_ && widget_->isEnabled(); }

void WindowedControl::setEnabled(bool on) {
    if (widget_) widget_->setEnabled(on);
}

}  // namespace platform
