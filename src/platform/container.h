// A container (window or picture box) that owns and paints lightweight controls and routes the mouse to them.
#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls.h"

namespace platform {

class WindowedControl;

// Paints its background, then its images and labels back to front at their fractional positions, and
// sends MouseDown, MouseMove, MouseUp and Click to the topmost visible, enabled control under the
// pointer (a control that took MouseDown keeps the mouse until MouseUp); where no control is hit the
// container's own handlers run. Windowed controls (lists, text boxes, web views) are child widgets
// and always lie above the lightweight controls.
//
// Units become pixels by dividing by unitsPerPixel; an area's edges are rounded to the nearest pixel
// when it is painted, so controls that touch in units touch on screen.
class Container : public QWidget {
    Q_OBJECT
public:
    // unitsPerPixel: 1 for a picture box measured in pixels, 15 for a window measured in twips.
    explicit Container(QWidget* parent = nullptr, double unitsPerPixel = 1.0);
    ~Container() override;

    double unitsPerPixel() const { return unitsPerPixel_; }

    // New controls start visible at (0, 0) with size 0 and go on top of the display list.
    Image& addImage();
    Label& addLabel();
    // A new element of a control array: a copy of the designed element (picture, position, size,
    // stretch, caption, font, colours, cursor, tooltip), hidden, on top of the display list, without
    // handlers.
    Image& copyImage(const Image& element0);
    Label& copyLabel(const Label& element0);

    // The background: a picture drawn stretched over the whole container (null: the back colour), and
    // a persistent canvas painted over it (PaintPicture onto an AutoRedraw background).
    void setBackgroundPicture(const Picture& picture);
    // The background read from a compiled-in picture when it is needed, and let go while the container
    // is hidden (a side window that is loaded once and mostly hidden keeps no pixels of its own).
    void setBackgroundResource(const QString& name);
    const Picture& backgroundPicture() const;
    Rgb backColor() const { return backColor_; }
    void setBackColor(Rgb c);
    // Draws the source rectangle of picture (pixels) stretched into the target rectangle (container
    // units) of the persistent canvas. A source reaching past the picture is cut to it.
    void paintPicture(const Picture& picture, double dstX, double dstY, double dstW, double dstH, int srcX,
                      int srcY, int srcW, int srcH);
    void clearCanvas();

    // Geometry of this container in its parent's units (for a top-level window: twips on the screen).
    void placeIn(double left, double top, double width, double height, double parentUnitsPerPixel);
    // The geometry last given to placeIn, exactly; after the widget was moved or sized otherwise, its
    // pixel geometry in those units.
    QRectF placement() const;
    // The container's size in its own units.
    double scaleWidth() const { return width() * unitsPerPixel_; }
    double scaleHeight() const { return height() * unitsPerPixel_; }

    // The lightweight control that the mouse would reach at a point in container units, or nullptr.
    Control* controlAt(double x, double y) const;
    const std::vector<Control*>& displayList() const { return order_; }

    // Renders the container (with its child widgets) into an image, as on screen.
    QImage renderToImage();
    // The region scheduled for repainting since the last paint (pixels); for tests and benchmarks.
    QRegion pendingRepaint() const { return pending_; }
    // Paints what is pending at once (the blocking waits call it before they block).
    void flushPaint();
    // Ends the mouse capture of the current press: no MouseUp or Click follows it.
    void releaseMouseCapture();

    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void()> onClick;
    // Key code (Qt::Key mapped to the Windows virtual-key code) and shift state (1 shift, 2 ctrl, 4 alt).
    std::function<void(int keyCode, int shift)> onKeyDown;

    // Used by controls.
    void invalidate(const QRectF& unitsRect);
    void bringControlToFront(Control& c);
    void sendControlToBack(Control& c);
    int indexOf(const Control& c) const;
    void cursorChanged(const Control& c);
    // The pixel area that a rectangle in container units covers.
    QRect toPixels(const QRectF& r) const;
    // The picture scaled to a size in pixels. The scaled pictures of all containers are kept together,
    // by what the picture is and the size, within a few megabytes, the least recently used dropped.
    static QImage scaledPicture(const Picture& picture, QSize size);
    static qint64 scaledPicturesBytes();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;  // tooltips

private:
    template <class T>
    T& adopt(std::unique_ptr<T> control);
    void updateCursor(Control* over);
    void leaveControl();  // tells the control the pointer was over that it left
    Control* controlAtPixel(QPointF p) const;
    void paintBase(QPainter& painter, const QRegion& region);
    MouseEvent mouseEventFor(const QMouseEvent* event, const Control* receiver, MouseButton button) const;

    double unitsPerPixel_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;  // back to front
    mutable Picture background_;
    QString backgroundResource_;  // where background_ is read from when it is needed; empty: it is kept
    Rgb backColor_{0, 0, 0};
    // The persistent canvas: what paintPicture drew, kept as the drawings themselves (the pictures are
    // shared, so a skin frame costs no pixels of its own) and drawn again under every paint.
    struct Drawing {
        Picture picture;
        QRectF target;  // pixels
        QRectF source;
    };
    std::vector<Drawing> canvas_;
    QImage scaledBackground_;  // only for a background whose size is not the container's
    QRegion pending_;
    QRectF placement_;
    double placementUnits_ = 1.0;
    QRect placedPixels_{0, 0, -1, -1};
    bool rendering_ = false;          // painting into renderToImage's image, not the screen
    Control* pressed_ = nullptr;      // the control that has the mouse from MouseDown to MouseUp
    bool backgroundPressed_ = false;  // the container itself has it
    bool clickArmed_ = false;         // the left button went down and is not up yet
    Control* hover_ = nullptr;        // the control whose cursor is shown
    Control* pointerOver_ = nullptr;  // the control the last free mouse move was over
    CursorShape cursorShown_ = CursorShape::Default;
    qint64 cursorPictureShown_ = 0;
    QPoint cursorHotShown_;
};

// Windowed controls: real widgets placed on a container in its units.
class WindowedControl {
public:
    virtual ~WindowedControl();
    WindowedControl(const WindowedControl&) = delete;
    WindowedControl& operator=(const WindowedControl&) = delete;
    void move(double left, double top, double width, double height);
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v) { move(v, top_, width_, height_); }
    void setTop(double v) { move(left_, v, width_, height_); }
    void setWidth(double v) { move(left_, top_, v, height_); }
    void setHeight(double v) { move(left_, top_, width_, v); }
    // The control's own visibility (true while the container itself is hidden, too).
    bool visible() const { return visibleFlag_; }
    void setVisible(bool on);
    bool enabled() const;
    void setEnabled(bool on);
    QWidget* widget() const { return widget_; }

protected:
    // Takes ownership of widget, which becomes a child of the container; starts visible at (0, 0), size 0.
    WindowedControl(Container& container, QWidget* widget);
    Container* container_;
    QPointer<QWidget> widget_;  // deleted with the container, or with this control if that goes first
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visibleFlag_ = true;
};

}  // namespace platform
