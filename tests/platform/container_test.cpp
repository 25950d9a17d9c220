// Tests of the container and its images and labels: what the offscreen render shows, geometry, z-order,
// copies, repaint regions, the mouse, cursors and keys.
#include "platform/container.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QToolTip>

#include "platform/error.h"
#include "platform/key_codes.h"
#include "platform/wait_until.h"
#include "platform/widget_events.h"

using namespace platform;
using testing_support::moveTo;
using testing_support::press;
using testing_support::release;
using testing_support::sendKey;
using testing_support::solidPicture;

namespace {

// The fixture's board is filled with black, so in its tests a kBlack pixel means that no control
// or picture was painted there.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kBlack(0, 0, 0), kWhite(255, 255, 255);

// QColor's equality compares the colour model as well as the components, so pixels are brought to
// RGB before they meet the constants above.
QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y).toRgb(); }

// The columns that hold a pixel of the given colour in a rectangle of the image.
struct Ink {
    // The edges are inclusive pixel positions, and -1 stands for no ink found.
    int left = -1, right = -1, top = -1, bottom = -1;
    // Inclusive edges need the + 1: left 3 and right 5 make a width of 3. The check on left keeps
    // an empty result at 0 instead of 1.
    int width() const { return left < 0 ? 0 : right - left + 1; }
    int height() const { return top < 0 ? 0 : bottom - top + 1; }
};
// Every pixel that differs from the background counts as ink, so half-blended glyph edges are
// included and no text colour has to be given. The area must lie inside the image, because a pixel
// outside it never equals the background.
Ink inkOf(const QImage& image, QRect area, QColor background) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(image, x, y) != background) {
                // The left edge needs the test for -1, since no x is below it; the right edge
                // starts at -1 and any x in the image exceeds it.
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
                if (ink.top < 0 || y < ink.top) ink.top = y;
                if (y > ink.bottom) ink.bottom = y;
            }
    return ink;
}

// Gives each test a fresh 200 x 150 board on which one unit is one pixel, so control coordinates
// can be compared directly with positions in the rendered image.
class ContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        board.resize(200, 150);
        board.setBackColor({0, 0, 0});
    }
    // Adds a stretched, single-coloured control on top of those already there. Stretch is switched
    // on before the picture arrives, since an unstretched image would take the picture's 4 x 4
    // size. The control is held by the board; callers get a reference to it.
    Image& image(QColor color, double l, double t, double w, double h) {
        Image& i = board.addImage();
        i.setStretch(true);
        i.setPicture(solidPicture(color, 4, 4));
        i.move(l, t, w, h);
        return i;
    }
    Container board;
};

// ---- what is painted ----

TEST_F(ContainerTest, ImageShowsAtItsPositionAndNotWhenHidden) {
    Image& red = image(kRed, 30, 40, 20, 10);
    QImage shot = board.renderToImage();
    // The image covers columns 30 to 49 and rows 40 to 49. The probes take its first and last
    // pixel and then the neighbours just outside on the right, below and on the left.
    EXPECT_EQ(at(shot, 30, 40), kRed);
    EXPECT_EQ(at(shot, 49, 49), kRed);
    EXPECT_EQ(at(shot, 50, 40), kBlack);
    EXPECT_EQ(at(shot, 30, 50), kBlack);
    EXPECT_EQ(at(shot, 29, 45), kBlack);

    red.setVisible(false);
    shot = board.renderToImage();
    EXPECT_EQ(at(shot, 35, 45), kBlack);
}

TEST_F(ContainerTest, LaterControlCoversEarlierAndZOrderCanBeChanged) {
    Image& a = image(kRed, 0, 0, 40, 20);
    Image& b = image(kBlue, 20, 0, 40, 20);
    // The two images overlap in columns 20 to 39, so the colour at x = 30 tells which one was
    // painted last.
    EXPECT_EQ(at(board.renderToImage(), 30, 10), kBlue);
    EXPECT_LT(a.zIndex(), b.zIndex());

    a.bringToFront();
    EXPECT_EQ(at(board.renderToImage(), 30, 10), kRed);
    // The back of the display list is the topmost control, and index 0 is the bottom one.
    EXPECT_EQ(board.displayList().back(), &a);

    a.sendToBack();
    EXPECT_EQ(at(board.renderToImage(), 30, 10), kBlue);
    EXPECT_EQ(a.zIndex(), 0);
    // Hit testing has to follow the same order as painting: with a at the bottom, b is both seen
    // and found at this point.
    EXPECT_EQ(board.controlAt(30, 10), &b);
}

TEST_F(ContainerTest, FractionalEdgesAreRoundedToTheNearestPixel) {
    // It is the edges that are rounded, not the size: a width of 5.2 shows as 6 pixels here,
    // because 10.4 goes to 10 and 15.6 to 16. The height runs from 20.6 to 25.6, thus from 21 up
    // to but not including 26.
    image(kRed, 10.4, 20.6, 5.2, 5.0);  // pixels 10..15 (15.6 rounds to 16), rows 21..25
    const QImage shot = board.renderToImage();
    EXPECT_EQ(at(shot, 9, 22), kBlack);
    EXPECT_EQ(at(shot, 10, 22), kRed);
    EXPECT_EQ(at(shot, 15, 22), kRed);
    EXPECT_EQ(at(shot, 16, 22), kBlack);
    EXPECT_EQ(at(shot, 12, 20), kBlack);
    EXPECT_EQ(at(shot, 12, 21), kRed);
    EXPECT_EQ(at(shot, 12, 25), kRed);
    EXPECT_EQ(at(shot, 12, 26), kBlack);
}

TEST_F(ContainerTest, GeometryReadsBackExactlyAsSet) {
    Image& i = board.addImage();
    Label& l = board.addLabel();
    // The values are picked to expose any loss on the way: 0.1 + 0.2 is not exactly 0.3, 1e-9
    // vanishes in pixels, and 1e12 does not fit in a 32-bit integer.
    for (double v : {447.65625, 0.1 + 0.2, 1e-9, -3.25, 12.15625, 541.75, 1e12}) {
        SCOPED_TRACE(v);
        i.move(v, v / 3, v * 7, v + 1);
        EXPECT_EQ(i.left(), v);
        EXPECT_EQ(i.top(), v / 3);
        EXPECT_EQ(i.width(), v * 7);
        EXPECT_EQ(i.height(), v + 1);
        l.setLeft(v);
        l.setTop(v * 0.78125);
        l.setWidth(v / 7);
        l.setHeight(v);
        // QRectF compares with a small tolerance, so this check is looser than the four exact
        // comparisons made for the image above.
        EXPECT_EQ(l.rect(), QRectF(v, v * 0.78125, v / 7, v));
    }
    board.renderToImage();  // painting far-off controls is harmless
}

TEST(Placement, PictureBoxPlacedInItsWindowsTwips) {
    // The second constructor argument is the number of units in a pixel: 15 for the form, 1 for
    // the board inside it.
    Container form(nullptr, 15.0);
    form.resize(1040, 796);
    Container board(&form, 1.0);
    // The last argument gives the parent's units per pixel. In pixels this is 120 / 15 = 8, 300 /
    // 15 = 20, 15360 / 15 = 1024 and 11520 / 15 = 768.
    board.placeIn(120, 300, 15600 - 240, 11940 - 420, 15.0);
    EXPECT_EQ(board.geometry(), QRect(8, 20, 1024, 768));
    EXPECT_EQ(board.placement(), QRectF(120, 300, 15360, 11520));
    // placement() answers in the parent's units, but scaleWidth() in the board's own, hence 1024
    // and not 15360.
    EXPECT_EQ(board.scaleWidth(), 1024);
    // 100.5 / 15 is 6.7 pixels, which no widget position can hold, so the value read back must be
    // the one that was given and not one worked out from the pixels.
    board.placeIn(100.5, 0, 1000, 100, 15.0);
    EXPECT_EQ(board.placement().left(), 100.5);
    board.move(1, 1);  // moved by other means: its pixels count
    EXPECT_EQ(board.placement().topLeft(), QPointF(15, 15));
}

TEST_F(ContainerTest, HugeStretchedImagePaintsOnlyWhatShows) {
    // The image spans -1e6 to 2e6 across and covers the whole board. Scaling the picture to its
    // full size would take 3e12 pixels, so the drawing has to be limited to the visible part.
    image(kRed, -1e6, -5, 3e6, 1e6);
    const QImage shot = board.renderToImage();
    EXPECT_EQ(at(shot, 0, 0), kRed);
    EXPECT_EQ(at(shot, 199, 149), kRed);
}

TEST_F(ContainerTest, StretchedImageDrawsThePictureAtItsOwnSize) {
    QImage halves(4, 2, QImage::Format_RGB32);
    halves.fill(kRed);
    // Columns 2 and 3 become blue and 0 and 1 stay red. Spread over 100 units the seam falls at x
    // = 50, and the probes at 10 and 90 stay well away from any blending there.
    for (int y = 0; y < 2; ++y) halves.setPixelColor(3, y, kBlue), halves.setPixelColor(2, y, kBlue);
    Image& i = board.addImage();
    i.setStretch(true);
    i.move(0, 0, 100, 50);
    i.setPicture(Picture(halves));
    EXPECT_EQ(i.width(), 100);  // a stretched image keeps its size
    const QImage shot = board.renderToImage();
    EXPECT_EQ(at(shot, 10, 40), kRed);
    EXPECT_EQ(at(shot, 90, 40), kBlue);
}

// A non-stretched image takes its picture's size in the container's units whenever a picture is set,
// and when stretch is turned off.
TEST(ImageSize, NonStretchedImageTakesPictureSize) {
    // The width and height are the expected results. At 15 units per pixel a 36 x 56 picture gives
    // 36 * 15 = 540 by 56 * 15 = 840; the stretched case keeps the 80 x 10 set by move().
    struct Case {
        double unitsPerPixel;
        bool stretch;
        double width, height;
    } cases[] = {
        {1.0, false, 36, 56}, {15.0, false, 540, 840}, {1.0, true, 80, 10},  // as set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitsPerPixel);
        Container box(nullptr, c.unitsPerPixel);
        box.resize(100, 100);
        Image& i = box.addImage();
        i.setStretch(c.stretch);
        // The size is set before the picture, so an unstretched image has something to overwrite
        // and a stretched one something to keep.
        i.move(5, 5, 80, 10);
        i.setPicture(solidPicture(kRed, 36, 56));
        EXPECT_EQ(i.width(), c.width);
        EXPECT_EQ(i.height(), c.height);
        EXPECT_EQ(i.left(), 5);
    }
    Container box;
    Image& i = box.addImage();
    i.setStretch(true);
    i.setPicture(solidPicture(kRed, 36, 56));
    i.move(0, 0, 10, 10);
    // The picture came in while stretch was on and left the size alone; switching stretch off
    // applies the picture's size now, at the default of one unit per pixel.
    i.setStretch(false);
    EXPECT_EQ(i.rect(), QRectF(0, 0, 36, 56));
    i.clearPicture();  // no picture: the size stays
    EXPECT_EQ(i.rect(), QRectF(0, 0, 36, 56));
}

TEST_F(ContainerTest, NonStretchedImageIsCutToItsArea) {
    Image& i = board.addImage();
    i.setPicture(solidPicture(kRed, 40, 40));
    // Setting the picture made the image 40 x 40, so the narrower size has to be given afterwards.
    // The picture is then cut at column 30.
    i.move(10, 10, 20, 40);  // narrower than its picture
    const QImage shot = board.renderToImage();
    EXPECT_EQ(at(shot, 29, 20), kRed);
    EXPECT_EQ(at(shot, 30, 20), kBlack);
}

TEST_F(ContainerTest, BackgroundPictureAndPersistentCanvas) {
    board.setBackgroundPicture(solidPicture(kGreen, 10, 10));  // stretched over the whole board
    // A picture whose left half is red and right half blue; its right half goes into (20, 20, 40, 10).
    QImage halves(4, 2, QImage::Format_RGB32);
    halves.fill(kRed);
    for (int y = 0; y < 2; ++y) halves.setPixelColor(2, y, kBlue), halves.setPixelColor(3, y, kBlue);
    // The first four numbers are the target rectangle, the last four the part of the picture to
    // take: 2 x 2 pixels from column 2, which is the blue half. It fills columns 20 to 59 and rows
    // 20 to 29.
    board.paintPicture(Picture(halves), 20, 20, 40, 10, 2, 0, 2, 2);
    // The image overlaps the painted rectangle in columns 50 to 59 and rows 25 to 29, so the probe
    // at (55, 26) shows which of the two layers is on top.
    image(kWhite, 50, 25, 30, 30);  // controls lie over the canvas

    QImage shot = board.renderToImage();
    EXPECT_EQ(at(shot, 199, 149), kGreen);
    EXPECT_EQ(at(shot, 20, 20), kBlue);
    EXPECT_EQ(at(shot, 49, 29), kBlue);
    EXPECT_EQ(at(shot, 19, 20), kGreen);
    EXPECT_EQ(at(shot, 20, 30), kGreen);
    EXPECT_EQ(at(shot, 55, 26), kWhite);

    board.resize(220, 160);  // the canvas keeps what was painted on it
    shot = board.renderToImage();
    EXPECT_EQ(at(shot, 30, 25), kBlue);
    // This pixel did not exist before the resize; it is green because the background picture is
    // stretched again over the new size.
    EXPECT_EQ(at(shot, 219, 159), kGreen);

    // Clearing removes what paintPicture() drew but leaves the background picture, so the spot
    // turns green and not black.
    board.clearCanvas();
    EXPECT_EQ(at(board.renderToImage(), 30, 25), kGreen);
    // An empty picture is reported as an error instead of being drawn as nothing.
    EXPECT_THROW(board.paintPicture(Picture(), 0, 0, 1, 1, 0, 0, 1, 1), RuntimeError);
}

TEST(Canvas, PaintPictureMapsTwipsToPixels) {
    Container form(nullptr, 15.0);
    form.resize(100, 100);
    const Picture skin = solidPicture(kRed, 46, 220);
    form.paintPicture(skin, 150, 300, 300, 150, 0, 0, 8, 20);  // pixels (10, 20), 20 x 10
    const QImage shot = form.renderToImage();
    EXPECT_EQ(at(shot, 10, 20), kRed);
    EXPECT_EQ(at(shot, 29, 29), kRed);
    // No back colour was set on this form, so the probes beyond the rectangle also rely on an
    // untouched container rendering black.
    EXPECT_EQ(at(shot, 30, 29), kBlack);
    EXPECT_EQ(at(shot, 29, 30), kBlack);
}

// ---- labels ----

TEST_F(ContainerTest, LabelCaptionIsPlainText) {
    Label& markup = board.addLabel();
    // The label must be transparent for inkOf() to work: a label background would itself differ
    // from black and count as ink. Word wrap is off so that the whole caption stays on one line
    // and its width can be measured.
    markup.setTransparent(true);
    markup.setForeColor({255, 255, 255});
    markup.setWordWrap(false);
    markup.move(0, 0, 200, 40);
    markup.setCaption("<b>x</b>");
    EXPECT_EQ(markup.caption(), "<b>x</b>");
    const Ink literal = inkOf(board.renderToImage(), QRect(0, 0, 200, 40), kBlack);

    markup.setCaption("x");
    const Ink plain = inkOf(board.renderToImage(), QRect(0, 0, 200, 40), kBlack);
    ASSERT_GT(plain.width(), 0);
    // The factor is a loose bound: eight characters against one, with room for narrow glyphs such
    // as the angle brackets and the slash.
    EXPECT_GT(literal.width(), 4 * plain.width());  // "<b>" and "</b>" are shown as characters
}

TEST_F(ContainerTest, LabelBreaksLinesAtLineEnds) {
    Label& l = board.addLabel();
    l.setTransparent(true);
    l.setForeColor({255, 255, 255});
    l.move(0, 0, 200, 100);
    l.setCaption("AB");
    // The height of one line is measured and not assumed, because it depends on the font that the
    // machine provides.
    const int oneLine = inkOf(board.renderToImage(), QRect(0, 0, 200, 100), kBlack).height();
    for (const char* caption : {"A\nB", "A\r\nB", "A\rB"}) {
        l.setCaption(caption);
        const Ink ink = inkOf(board.renderToImage(), QRect(0, 0, 200, 100), kBlack);
        // Two lines must be more than one and a half times as high as one; for a line of 10 pixels
        // the ink has to exceed 15.
        EXPECT_GT(ink.height(), oneLine * 3 / 2) << caption;
    }
}

TEST_F(ContainerTest, LabelColoursAndTransparency) {
    board.setBackgroundPicture(solidPicture(kGreen, 4, 4));
    Label& l = board.addLabel();
    l.move(10, 10, 60, 20);
    l.setBackColor({0, 0, 255});
    l.setForeColor({255, 0, 0});
    l.setFont({QString(), 12, true});
    l.setCaption("MMM");
    QImage shot = board.renderToImage();
    // This is the label's last pixel, since it covers columns 10 to 69 and rows 10 to 29. The text
    // is not expected to reach it, so it shows the label's own background.
    EXPECT_EQ(at(shot, 69, 29), kBlue);
    bool sawRed = false;
    // Glyph edges may be blended with the background, so the scan looks for one pixel of the pure
    // text colour anywhere in the label and stops when it finds it.
    for (int x = 10; x < 70 && !sawRed; ++x)
        for (int y = 10; y < 30 && !sawRed; ++y) sawRed = at(shot, x, y) == kRed;
    EXPECT_TRUE(sawRed);

    l.setTransparent(true);
    shot = board.renderToImage();
    EXPECT_EQ(at(shot, 69, 29), kGreen);
}

TEST_F(ContainerTest, LabelAlignmentPlacesTheText) {
    // Each case names the columns in which the ink must lie. The three bands divide the label's
    // 200 columns without overlapping by more than a border, so text at the wrong place fails.
    struct Case {
        Alignment alignment;
        int minLeft, maxRight;
    } cases[] = {{Alignment::Left, 0, 60}, {Alignment::Center, 60, 140}, {Alignment::Right, 140, 200}};
    Label& l = board.addLabel();
    l.setTransparent(true);
    l.setForeColor({255, 255, 255});
    l.move(0, 0, 200, 30);
    l.setCaption("W");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        l.setAlignment(c.alignment);
        const Ink ink = inkOf(board.renderToImage(), QRect(0, 0, 200, 30), kBlack);
        // Without ink both edges would be -1, and the comparisons below would say nothing about
        // alignment.
        ASSERT_GT(ink.width(), 0);
        EXPECT_GE(ink.left, c.minLeft);
        EXPECT_LE(ink.right, c.maxRight);
    }
}

TEST_F(ContainerTest, LabelTextStaysInsideTheLabel) {
    Label& l = board.addLabel();
    l.setTransparent(true);
    l.setForeColor({255, 255, 255});
    l.setFont({QString(), 20, false});
    // The label covers columns 10 to 39 and rows 10 to 17, much too small for this text. The whole
    // board is searched afterwards, so spill on any side is found.
    l.move(10, 10, 30, 8);
    l.setCaption("WWWW WWWW WWWW");
    const Ink ink = inkOf(board.renderToImage(), QRect(0, 0, 200, 150), kBlack);
    // This also fails if nothing was painted, because left is then -1.
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 39);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 17);
}

// ---- array elements ----

TEST_F(ContainerTest, CopiedElementCopiesPropertiesAndStartsHidden) {
    Image& tile0 = board.addImage();
    tile0.setStretch(true);
    const Picture face = solidPicture(kRed, 36, 56);
    tile0.setPicture(face);
    tile0.move(1.5, 2.5, 48, 78);
    tile0.setCursorShape(CursorShape::Custom);
    tile0.setCursorPicture(solidPicture(kBlue, 16, 16), 3, 4);
    tile0.setToolTip("上听");
    int clicks = 0;
    // The handler is set only to show further down that a copy does not take it over.
    tile0.onClick = [&] { ++clicks; };
    Label& name0 = board.addLabel();
    name0.setFont({"宋体", 10.5, true});
    name0.setForeColor({128, 255, 255});
    name0.setBackColor({1, 2, 3});
    name0.setTransparent(true);
    name0.setAlignment(Alignment::Center);
    name0.move(181, 700, 161, 25);

    // Adding and setting up the originals leaves areas to repaint; they are flushed first so that
    // whatever is pending afterwards must come from the copies.
    board.flushPaint();
    Image& tile1 = board.copyImage(tile0);
    Label& name1 = board.copyLabel(name0);
    EXPECT_TRUE(board.pendingRepaint().isEmpty());  // hidden copies change nothing on screen
    EXPECT_FALSE(tile1.visible());
    EXPECT_FALSE(name1.visible());
    EXPECT_EQ(tile1.picture().key(), face.key());
    EXPECT_TRUE(tile1.stretch());
    EXPECT_EQ(tile1.rect(), tile0.rect());
    EXPECT_EQ(tile1.cursorShape(), CursorShape::Custom);
    EXPECT_EQ(tile1.cursorPicture().key(), tile0.cursorPicture().key());
    EXPECT_EQ(tile1.cursorHotX(), 3);
    EXPECT_EQ(tile1.cursorHotY(), 4);
    EXPECT_EQ(tile1.toolTip(), "上听");
    EXPECT_FALSE(tile1.onClick);
    EXPECT_EQ(name1.font(), name0.font());
    EXPECT_EQ(name1.foreColor(), name0.foreColor());
    EXPECT_EQ(name1.backColor(), name0.backColor());
    EXPECT_TRUE(name1.transparent());
    EXPECT_EQ(name1.alignment(), Alignment::Center);
    EXPECT_EQ(name1.rect(), name0.rect());
    EXPECT_EQ(board.displayList().back(), &name1);  // on top
    // The originals hold places 0 and 1, so the first copy gets 2 and the second lies above it.
    EXPECT_EQ(tile1.zIndex(), 2);
}

// ---- repaint regions ----

TEST_F(ContainerTest, MovingAControlRepaintsOnlyItsOldAndNewArea) {
    Image& a = image(kRed, 10, 10, 20, 20);
    image(kBlue, 100, 20, 30, 30);
    board.flushPaint();
    ASSERT_TRUE(board.pendingRepaint().isEmpty());

    a.move(60.4, 80.6);
    // The new edges 60.4 and 80.6 round to 60 and 81, and the size stays 20 x 20. The region must
    // be these two separate rectangles, not one box around both, which would reach into the
    // untouched area between them.
    EXPECT_EQ(board.pendingRepaint(), QRegion(10, 10, 20, 20) + QRegion(60, 81, 20, 20));
    board.flushPaint();

    a.setVisible(false);
    EXPECT_EQ(board.pendingRepaint(), QRegion(60, 81, 20, 20));
    board.flushPaint();
    a.move(0, 0);  // hidden: nothing to repaint
    EXPECT_TRUE(board.pendingRepaint().isEmpty());
    a.move(0, 0);
    a.setVisible(true);
    a.bringToFront();
    // Moves made while hidden leave no trace, so showing the image adds just its current area;
    // raising it adds nothing beyond that.
    EXPECT_EQ(board.pendingRepaint(), QRegion(0, 0, 20, 20));
}

TEST_F(ContainerTest, ShownContainerPaintsWhatIsPending) {
    Image& a = image(kRed, 10, 10, 20, 20);
    board.show();
    // Showing a window leads to several rounds of events before the first paint is done.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_TRUE(board.pendingRepaint().isEmpty());
    a.move(50, 50);
    EXPECT_FALSE(board.pendingRepaint().isEmpty());
    // flushPaint() paints at once, without a turn of the event loop; the change of picture below
    // is left to the loop instead. Both ways must empty the pending region.
    board.flushPaint();
    EXPECT_TRUE(board.pendingRepaint().isEmpty());
    a.setPicture(solidPicture(kBlue, 2, 2));
    // The image is stretched, so the 2 x 2 picture does not change its size and the area is still
    // 20 x 20.
    EXPECT_EQ(board.pendingRepaint(), QRegion(50, 50, 20, 20));
    QApplication::processEvents();
    EXPECT_TRUE(board.pendingRepaint().isEmpty());
    EXPECT_EQ(at(board.renderToImage(), 55, 55), kBlue);
}

// ---- mouse ----

struct Log {
    // Controls and board write to one list, so a test checks the order across all of them, not
    // just what each one received.
    QStringList events;
    // The handlers keep a pointer to this Log, so it must stay where it is for as long as events
    // are delivered.
    void attach(Control& c, const QString& name) {
        c.onMouseDown = [this, name](const MouseEvent& e) { add(name, "down", e); };
        c.onMouseMove = [this, name](const MouseEvent& e) { add(name, "move", e); };
        c.onMouseUp = [this, name](const MouseEvent& e) { add(name, "up", e); };
        c.onClick = [this, name] { events << name + " click"; };
    }
    void attach(Container& c) {
        c.onMouseDown = [this](const MouseEvent& e) { add("board", "down", e); };
        c.onMouseMove = [this](const MouseEvent& e) { add("board", "move", e); };
        c.onMouseUp = [this](const MouseEvent& e) { add("board", "up", e); };
        c.onClick = [this] { events << "board click"; };
    }
    void add(const QString& who, const QString& what, const MouseEvent& e) {
        // Gives entries such as "a down 1 5,10": the name, the event, the button as a number and
        // the position. Clicks carry no position and are logged without one.
        events << QString("%1 %2 %3 %4,%5").arg(who, what).arg(static_cast<int>(e.button)).arg(e.x).arg(e.y);
    }
};

TEST_F(ContainerTest, HitTestingFindsTopmostVisibleEnabledControl) {
    Image& back = image(kRed, 0, 0, 50, 50);
    Image& front = image(kBlue, 0, 0, 50, 50);
    // The right and bottom edges do not belong to a control: 49.9 is still inside and 50 is
    // outside.
    EXPECT_EQ(board.controlAt(49.9, 49.9), &front);
    EXPECT_EQ(board.controlAt(50, 10), nullptr);
    front.setVisible(false);
    EXPECT_EQ(board.controlAt(10, 10), &back);
    front.setVisible(true);
    front.setEnabled(false);
    // A disabled control does not block the mouse; the search goes on to the one below it.
    EXPECT_EQ(board.controlAt(10, 10), &back);
    back.setVisible(false);
    EXPECT_EQ(board.controlAt(10, 10), nullptr);
}

TEST_F(ContainerTest, APixelThatShowsAControlIsThePixelThatClicksIt) {
    // Fractional edges on either side of a half pixel, as the small-screen scale gives them.
    const QColor colours[] = {kRed, kBlue, kGreen, kWhite};
    const double lefts[] = {10.4, 20.6, 31.5, 42.49};
    Image* images[4];
    // The edges are rounded one by one, which leaves gaps: the first image runs from 10.4 to 20.1
    // and shows in columns 10 to 19, the second starts at 20.6 and shows from column 21. Column 20
    // belongs to the board, and a click there must say so.
    for (int k = 0; k < 4; ++k) images[k] = &image(colours[k], lefts[k], 5.3 + k * 0.4, 9.7, 7.55);
    QStringList clicked;
    for (int k = 0; k < 4; ++k) images[k]->onClick = [&clicked, k] { clicked << QString::number(k); };
    board.onClick = [&clicked] { clicked << QStringLiteral("board"); };
    board.show();
    const QImage shot = board.renderToImage();
    // The scan goes past the images on all four sides, so the outer edges are tested as well as
    // the gaps.
    for (int y = 0; y < 20; ++y)
        for (int x = 5; x < 60; ++x) {
            clicked.clear();
            press(board, QPointF(x, y));
            release(board, QPointF(x, y));
            QString shown = QStringLiteral("board");
            for (int k = 0; k < 4; ++k)
                if (at(shot, x, y) == colours[k]) shown = QString::number(k);
            // The assertion ends the test at the first wrong pixel; one shifted edge would
            // otherwise produce a long run of failures out of 1100 pixels.
            ASSERT_EQ(clicked, QStringList{shown}) << "pixel " << x << "," << y;
        }
}

TEST_F(ContainerTest, MouseReachesTheControlUnderThePointerWithItsOwnCoordinates) {
    Image& a = image(kRed, 10, 10, 40, 40);
    Image& hidden = image(kBlue, 10, 10, 40, 40);
    // This image lies on top at the same place, so any entry of its own in the log would mean that
    // hidden controls still take the mouse.
    hidden.setVisible(false);
    Log log;
    log.attach(a, "a");
    log.attach(hidden, "hidden");
    log.attach(board);

    moveTo(board, {15, 20});
    press(board, {15, 20});
    release(board, {16, 21});
    moveTo(board, {100, 100});
    press(board, {100, 100}, Qt::RightButton);
    release(board, {100, 100}, Qt::RightButton);
    press(board, {101, 100});
    release(board, {101, 100});
    // Positions are relative to the control: (15, 20) on an image at (10, 10) is 5,10. The right
    // button gives down and up but no click, and a click comes after its up.
    EXPECT_EQ(log.events, QStringList({"a move 0 5,10", "a down 1 5,10", "a up 1 6,11", "a click",
                                       "board move 0 100,100", "board down 2 100,100", "board up 2 100,100",
                                       "board down 1 101,100", "board up 1 101,100", "board click"}));
}

TEST(MouseUnits, CoordinatesAreInContainerUnits) {
    Container form(nullptr, 15.0);
    form.resize(100, 100);
    Image& i = form.addImage();
    i.setStretch(true);
    // In pixels the image starts at (10, 20) and is 40 x 40, so the press at (12, 25) falls inside
    // it.
    i.move(150, 300, 600, 600);
    MouseEvent got;
    i.onMouseDown = [&](const MouseEvent& e) { got = e; };
    testing_support::sendMouse(form, QEvent::MouseButtonPress, {12, 25}, Qt::LeftButton, Qt::LeftButton,
                               Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(got.x, 12 * 15 - 150);
    EXPECT_EQ(got.y, 25 * 15 - 300);
    // Shift counts 1 and Ctrl 2, which add up to 3.
    EXPECT_EQ(got.shift, 3);
    EXPECT_EQ(got.button, MouseButton::Left);
}

TEST_F(ContainerTest, PressedControlKeepsTheMouseUntilRelease) {
    Image& a = image(kRed, 0, 0, 20, 20);
    Image& b = image(kBlue, 50, 0, 20, 20);
    Log log;
    log.attach(a, "a");
    log.attach(b, "b");
    log.attach(board);

    press(board, {5, 5});
    moveTo(board, {55, 5}, Qt::LeftButton);  // over b, but a has the mouse
    release(board, {55, 5});                 // released elsewhere: no click
    press(board, {55, 5});
    // Far outside b the moves still go to it, with positions that are not limited to its area: 100
    // - 50 = 50 across and 100 down.
    moveTo(board, {100, 100}, Qt::LeftButton);
    moveTo(board, {56, 6}, Qt::LeftButton);
    release(board, {56, 6});  // back over b: click
    press(board, {100, 100});
    release(board, {5, 5});  // from the board onto a: no click
    EXPECT_EQ(log.events, QStringList({"a down 1 5,5", "a move 1 55,5", "a up 1 55,5", "b down 1 5,5",
                                       "b move 1 50,100", "b move 1 6,6", "b up 1 6,6", "b click",
                                       "board down 1 100,100", "board up 1 5,5"}));
}

TEST_F(ContainerTest, ReleasingTheCaptureEndsThePress) {
    Image& a = image(kRed, 0, 0, 20, 20);
    Log log;
    log.attach(a, "a");
    // This replaces the down handler that attach() installed, so the press itself leaves no entry.
    // An empty log then means that neither up nor click followed the release of the capture.
    a.onMouseDown = [&](const MouseEvent&) { board.releaseMouseCapture(); };
    press(board, {5, 5});
    release(board, {5, 5});
    EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(ContainerTest, PointerFollowsTheControlUnderIt) {
    Image& hand = image(kRed, 0, 0, 20, 20);
    hand.setCursorShape(CursorShape::Hand);
    Image& tile = image(kBlue, 50, 0, 20, 20);
    tile.setCursorPicture(solidPicture(kGreen, 16, 16), 2, 3);

    moveTo(board, {5, 5});
    EXPECT_EQ(board.cursor().shape(), Qt::PointingHandCursor);
    moveTo(board, {55, 5});
    EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);  // the custom picture is not switched on yet
    tile.setCursorShape(CursorShape::Custom);            // switched while the pointer is over it
    EXPECT_EQ(board.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(board.cursor().hotSpot(), QPoint(2, 3));
    tile.setCursorShape(CursorShape::Move);
    EXPECT_EQ(board.cursor().shape(), Qt::SizeAllCursor);
    moveTo(board, {150, 100});
    EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);
    // Hiding the control must also take its pointer away: the same spot that gave the hand before
    // now gives the arrow.
    hand.setVisible(false);
    moveTo(board, {5, 5});
    EXPECT_EQ(board.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ContainerTest, ToolTipOfTheControlUnderThePointer) {
    Image& sign = image(kRed, 0, 0, 20, 20);
    sign.setToolTip("上听");
    image(kBlue, 50, 0, 20, 20);
    board.show();
    auto ask = [&](QPoint at) {
        QHelpEvent e(QEvent::ToolTip, at, board.mapToGlobal(at));
        // sendEvent() delivers the event before it returns, so the tooltip can be checked straight
        // away.
        QCoreApplication::sendEvent(&board, &e);
    };
    ask({5, 5});
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "上听");
    ask({55, 5});  // no tooltip there: the shown one goes
    // Qt takes a tooltip down after a short delay, so its disappearance has to be waited for.
    EXPECT_TRUE(yxtest::waitUntil([] { return !QToolTip::isVisible(); }, 5000));
}

// ---- keys ----

TEST(KeyCodes, QtKeysBecomeWindowsKeyCodes) {
    // The modifiers matter for digits: 5 on the keypad is 96 + 5 = 101, whereas the main row
    // counts from 48. A key without a code gives 0.
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_F1, {}, 112},
        {Qt::Key_F12, {}, 123},
        {Qt::Key_A, {}, 65},
        {Qt::Key_C, {}, 67},
        {Qt::Key_Z, {}, 90},
        {Qt::Key_0, {}, 48},
        {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_Alt, {}, 18},
        {Qt::Key_Space, {}, 32},
        {Qt::Key_Backspace, {}, 8},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_unknown, {}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(windowsKeyCode(c.key, c.modifiers), c.code) << c.key;
    // Shift is 1 and Alt is 4, together 5.
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST_F(ContainerTest, KeysReachOnKeyDown) {
    QList<QPair<int, int>> keys;
    board.onKeyDown = [&](int code, int shift) { keys.append({code, shift}); };
    sendKey(board, Qt::Key_F1);
    sendKey(board, Qt::Key_Alt);  // Qt reports the state after the press: alt held
    sendKey(board, Qt::Key_C, Qt::AltModifier, "c");
    sendKey(board, Qt::Key_unknown);
    // Four keys are sent but three arrive, because a key without a code is not passed on. Alt is
    // reported as 4 for its own press and for the C that follows.
    EXPECT_EQ(keys, (QList<QPair<int, int>>{{112, 0}, {18, 4}, {67, 4}}));
}

}  // namespace
