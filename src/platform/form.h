// A top-level window measured in twips: caption, borderless frame, placement, dragging, minimise.
#pragma once

#include <QPoint>
#include <QRectF>
#include <QString>
#include <QPointer>
#include <functional>
#include <vector>

#include "platform/container.h"

namespace platform {

inline constexpr double kTwipsPerPixel = 15.0;

class Form : public Container {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }
    // A form with a frame has a title bar with the close button only: a dialog or side window keeps the
    // size and state it is given. A borderless one has no title bar (the window manager may still
    // minimise it, as the table window needs).
    void setBorderless(bool on);
    bool borderless() const;
    // Placement on the screen in twips: the position of the window, the size of its inside (for a
    // borderless window the same as its outside). What was set reads back exactly until the window is
    // moved or sized otherwise; then it reads its pixels in twips.
    void placeTwips(double left, double top, double width, double height);
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    // Keeps the window above all others (or not).
    void setTopmost(bool on);
    bool topmost() const;
    // Makes this a window that belongs to owner (transient for it): while it is shown it stands above its
    // owner, with or without a window manager. Among the shown windows of one owner the topmost ones stay
    // above the others, and a window kept in front above all of them; within each rank the one shown or
    // raised last is uppermost (a change of rank counts from the next show or raise). An owned window is
    // not destroyed with its owner.
    void setOwner(Form* owner);
    Form* owner() const { return owner_; }
    void setKeptInFront(bool on);
    bool keptInFront() const { return keptInFront_; }
    // To the front, with the windows that must stay above it: those this window owns, or, for an owned
    // window, those of its owner that rank above it. (Every raise of a form goes through here.)
    void raise();
    void setVisible(bool visible) override;
    void minimize();
    // Back from minimised, brought to the front and activated.
    void restore();
    bool minimized() const;
    // Lets the current press move the window (the frame-drag of a borderless window): once the pointer
    // has gone kDragDistance pixels with the button held, the window system's move takes over when it
    // offers one, otherwise the window follows the mouse until the button is released. A press that is
    // released before moves nothing. Ends the mouse capture of the press (no MouseUp or Click follows it).
    void startSystemMove();
    static constexpr int kDragDistance = 4;
    bool dragging() const { return dragging_; }
    bool dragPending() const { return dragPending_; }
    // Centres the window on its screen.
    void centre();

    // After every change of size or of window state (minimised, restored); a handler reads minimized().
    std::function<void()> onResize;
    // The window is being closed.
    std::function<void()> onClose;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setFlagsKeepingVisibility(Qt::WindowFlags flags);
    Qt::WindowFlags frameFlags(bool borderless) const;
    // 0 plain, 1 topmost, 2 kept in front.
    int rank() const;
    // Puts moved (null: none) uppermost in the owned windows' order and raises the shown windows that
    // rank above it (all of them when moved is null), lowest first.
    void raiseOwnedAbove(Form* moved);
    void keepTitleBarToClose();
    QRectF twips_;
    QRect placedPixels_{0, 0, -1, -1};
    QPointF pressGlobal_;
    bool pressKnown_ = false;
    bool dragPending_ = false;  // pressed on a drag strip, not yet moved far enough
    bool dragging_ = false;
    QPoint dragFromGlobal_, dragFromWindow_;
    QPointer<Form> owner_;
    std::vector<Form*> owned_;  // lowest first: the order they were last shown or raised
    bool keptInFront_ = false;
};

}  // namespace platform
