// Tests of the top-level window: twips placement, frame and topmost flags, minimise, dragging, centring
// and owned windows.
#include "platform/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "platform/widget_events.h"

using namespace platform;

namespace {

// Lets the window system's answers to show, minimise and similar calls arrive. Several rounds are
// run because handling one event can post another.
void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST(FormTest, PlacementInTwipsReadsBackExactly) {
    Form form;
    // With 15 twips to a pixel, 120.5 is about 8.03 and lands on pixel 8, while the exact value is
    // kept for reading back.
    form.placeTwips(120.5, 300, 15600, 11940);
    EXPECT_EQ(form.leftTwips(), 120.5);
    EXPECT_EQ(form.topTwips(), 300);
    EXPECT_EQ(form.widthTwips(), 15600);
    EXPECT_EQ(form.heightTwips(), 11940);
    EXPECT_EQ(form.pos(), QPoint(8, 20));
    EXPECT_EQ(form.size(), QSize(1040, 796));
    EXPECT_EQ(form.scaleWidth(), 15600);
    form.move(20, 30);  // moved by other means: its pixels count
    // The position now comes from the pixels, 20 * 15 = 300 and 30 * 15 = 450; the size was not
    // touched and stays as placed.
    EXPECT_EQ(form.leftTwips(), 300);
    EXPECT_EQ(form.topTwips(), 450);
    EXPECT_EQ(form.widthTwips(), 15600);
}

TEST(FormTest, AFramedFormKeepsItsPlacedSizeAndIsPaintedWhole) {
    // Under a window manager a framed form (the exit window, the game-over notice) offers no resizing, so
    // no resize handle is drawn along its bottom, and its background reaches its last row.
    Form form;
    form.setBackColor(Rgb{236, 233, 216});
    form.placeTwips(0, 0, 260 * 15, 140 * 15);
    EXPECT_EQ(form.minimumSize(), QSize(260, 140));
    EXPECT_EQ(form.maximumSize(), QSize(260, 140));
    // Minimum and maximum equal the placed size, so they have to be changed along with it; the old
    // maximum of 260 x 140 would hold the form below 300 x 150.
    form.placeTwips(0, 0, 300 * 15, 150 * 15);  // placed anew: the new size holds
    EXPECT_EQ(form.size(), QSize(300, 150));
    EXPECT_EQ(form.maximumSize(), QSize(300, 150));
    const QImage shot = form.renderToImage();
    for (int x = 0; x < shot.width(); x += 7)
        EXPECT_EQ(shot.pixelColor(x, shot.height() - 1), QColor(236, 233, 216)) << "column " << x;
}

TEST(FormTest, FrameAndTopmostFlagsKeepTheWindowShown) {
    Form form;
    form.placeTwips(0, 0, 3000, 3000);
    form.setCaption("云岫麻将");
    form.show();
    settle();
    // Qt hides a window when its flags are changed, so a form that is already shown must be shown
    // again after each of these calls.
    form.setBorderless(true);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    form.setTopmost(true);
    EXPECT_TRUE(form.topmost());
    EXPECT_TRUE(form.isVisible());
    form.setTopmost(false);
    EXPECT_FALSE(form.topmost());
    // Changing the topmost flag must leave the frame flag as it was.
    EXPECT_TRUE(form.borderless());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.caption(), "云岫麻将");
}

TEST(FormTest, MinimiseAndRestoreReachOnResize) {
    Form form;
    form.placeTwips(0, 0, 3000, 3000);
    form.show();
    settle();
    QList<bool> seen;
    // The handler notes the state at the moment it is called. It is set after the window has
    // settled, so the resize from the first show is not recorded.
    form.onResize = [&] { seen << form.minimized(); };
    form.minimize();
    settle();
    EXPECT_TRUE(form.minimized());
    form.restore();
    settle();
    EXPECT_FALSE(form.minimized());
    // There may be extra calls, so just the first and last are checked. The assertion guards
    // first() and last(), which need a non-empty list.
    ASSERT_GE(seen.size(), 2);
    EXPECT_TRUE(seen.first());
    EXPECT_FALSE(seen.last());
}

// A press on a drag strip moves the window only once the pointer has moved a few pixels with the button
// held: a click, or a twitch of a pixel or two, leaves it where it is. Without the window system's move
// the window then follows the mouse until the button is released.
TEST(FormTest, DragStripMovesTheWindowOnlyAfterThePointerMovedWithTheButtonHeld) {
    Form form;
    form.setBorderless(true);
    form.placeTwips(1500, 1500, 4500, 3000);  // pixels (100, 100), 300 x 200
    Label& strip = form.addLabel();
    strip.setTransparent(true);
    strip.move(290, 0, 3000, 290);
    QStringList log;
    strip.onMouseDown = [&](const MouseEvent&) {
        log << "down";
        form.startSystemMove();
    };
    strip.onMouseUp = [&](const MouseEvent&) { log << "up"; };
    strip.onClick = [&] { log << "click"; };
    form.show();
    settle();
    const QPoint start = form.pos();

    auto send = [&](QEvent::Type type, QPointF global, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, form.mapFromGlobal(global), global, b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &e);
    };
    const QPointF grip = form.mapToGlobal(QPointF(30, 5));

    // A click, and a press that twitches by less than the drag distance.
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(form.dragPending());
    send(QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form.dragPending());
    send(QEvent::MouseMove, grip + QPointF(60, 60), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form.pos(), start);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPointF(1, 2), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(form.dragging());
    send(QEvent::MouseButtonRelease, grip + QPointF(1, 2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form.pos(), start);
    EXPECT_FALSE(form.dragging());

    // A drag.
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grip + QPointF(50, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(form.dragging());
    EXPECT_EQ(form.pos(), start + QPoint(50, 20));
    send(QEvent::MouseButtonRelease, grip + QPointF(50, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form.dragging());
    send(QEvent::MouseMove, grip + QPointF(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form.pos(), start + QPoint(50, 20));
    EXPECT_EQ(log, QStringList({"down", "down", "down"}));  // each press went to the drag
    EXPECT_EQ(form.leftTwips(), (start.x() + 50) * 15.0);
}

// A framed form's title bar offers the close button and neither maximise nor minimise, also once it is
// topmost; a borderless one has no title bar at all.
TEST(FormTest, TitleBarHasOnlyTheCloseButton) {
    Form form;
    for (const bool topmost : {false, true}) {
        form.setTopmost(topmost);
        const Qt::WindowFlags f = form.windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint)) << topmost;
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint)) << topmost;
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint)) << topmost;
    }
    form.setBorderless(true);
    EXPECT_TRUE(form.borderless());
    EXPECT_TRUE(form.topmost());
    form.setBorderless(false);
    EXPECT_FALSE(form.borderless());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(FormTest, CentreOnTheScreen) {
    Form form;
    form.setBorderless(true);
    form.placeTwips(0, 0, 4500, 3000);
    form.show();
    settle();
    form.centre();
    const QRect screen = form.screen()->geometry();
    // The reference is the whole screen, not the part left free by a taskbar.
    EXPECT_EQ(form.frameGeometry().center(), screen.center());
}

// An owned window is transient for its owner whenever it is shown, framed or borderless (a borderless one
// becomes a tool window, the kind the platform makes transient), and lives on when its owner goes.
// Counts the times a watched window is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++shows;
        return false;
    }
};

// A shown window that goes away while its owner stays is not shown again on its way out.
TEST(FormTest, AnOwnedWindowGoingAwayIsNotShownAgain) {
    Form owner;
    owner.show();
    settle();
    ShowCounter counter;
    {
        Form w;
        w.setBorderless(true);
        w.setOwner(&owner);
        w.show();
        settle();
        w.installEventFilter(&counter);
    }
    EXPECT_EQ(counter.shows, 0);
    owner.raise();  // the owner's order holds no window that went away
}

TEST(FormTest, AnOwnedFormIsTransientForItsOwnerAndOutlivesIt) {
    auto owner = std::make_unique<Form>();
    owner->setBorderless(true);
    owner->placeTwips(0, 0, 6000, 6000);
    owner->show();
    settle();
    Form framed, borderless;
    borderless.setBorderless(true);
    borderless.setTopmost(true);
    for (Form* w : {&framed, &borderless}) {
        w->placeTwips(1500, 1500, 1500, 1500);
        w->setOwner(owner.get());
        w->show();
        settle();
        EXPECT_EQ(w->owner(), owner.get());
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->transientParent(), owner->windowHandle());
    }
    EXPECT_TRUE(borderless.borderless());
    EXPECT_TRUE(borderless.topmost());
    EXPECT_EQ(borderless.windowType(), Qt::Tool);
    EXPECT_EQ(owner->windowType(), Qt::Window);  // the owner itself stays a plain window
    borderless.setKeptInFront(true);
    borderless.raise();
    owner->raise();
    EXPECT_TRUE(borderless.isVisible());

    borderless.setOwner(nullptr);
    EXPECT_EQ(borderless.windowType(), Qt::Window);
    EXPECT_TRUE(borderless.isVisible());
    EXPECT_EQ(borderless.windowHandle()->transientParent(), nullptr);

    owner.reset();
    EXPECT_EQ(framed.owner(), nullptr);
    framed.hide();
    framed.show();
    settle();
    EXPECT_TRUE(framed.isVisible());
    EXPECT_EQ(framed.windowHandle()->transientParent(), nullptr);
}

}  // namespace
