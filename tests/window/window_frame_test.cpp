// The window's size, scale and board placement for each screen, the skin frame and its caption buttons.
#include <gtest/gtest.h>

#include "support/test_client.h"
#include "window/main_form.h"
#include "window/skin_frame.h"
#include "window/start_up.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

// A pixel is 15 twips here, so the board's 1024 by 768 pixels are 15360 by 11520 twips.
struct Case {
    QSize screen;
    QRectF window;  // twips
    QRectF board;   // twips, in the window
    // Expected for both ScaleX and ScaleY. 0.78125 is 800 / 1024, which a float holds exactly, so
    // the test can compare with EXPECT_EQ.
    float scale;
};

TEST(WindowSize, FollowsTheScreenInEachDirection) {
    // Where the screen has room, the window is the board plus the frame, 15360 + 240 wide or 11520
    // + 420 high; in a direction without room it takes the screen's size and the board starts at 0
    // there. The scale is not split that way: 1280 by 720 is short in height and 1000 by 900 in
    // width, yet both expect the small scale in both directions.
    const Case cases[] = {
        {{1024, 768}, {0, 0, 15360, 11520}, {0, 0, 15360, 11520}, 1.0f},
        {{1280, 1024}, {0, 0, 15600, 11940}, {120, 300, 15360, 11520}, 1.0f},
        {{800, 600}, {0, 0, 12000, 9000}, {0, 0, 12000, 9000}, 0.78125f},
        {{1280, 720}, {0, 0, 15600, 10800}, {120, 0, 15360, 10800}, 0.78125f},
        {{1000, 900}, {0, 0, 15000, 11940}, {0, 300, 15000, 11520}, 0.78125f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(k.screen.width()).arg(k.screen.height()).toStdString());
        TestClient t(k.screen);
        yx::SizeMainWindow(t.c());
        const platform::Form& w = t.c().form().window;
        EXPECT_EQ(QRectF(w.leftTwips(), w.topTwips(), w.widthTwips(), w.heightTwips()), k.window);
        EXPECT_EQ(t.c().form().Pic1->placement(), k.board);
        EXPECT_EQ(t.c().flags.ScaleX, k.scale);
        EXPECT_EQ(t.c().flags.ScaleY, k.scale);
    }
}

TEST(WindowSize, SmallScreenMovesTheDealerSignAndShrinksTheMessageFont) {
    TestClient t({800, 600});
    yx::SizeMainWindow(t.c());
    yx::MainForm& f = t.c().form();
    // These places are not the large ones scaled: 16 * 0.78125 would be 12.5, not 6, and 56 *
    // 0.78125 would be 43.75, not 45.
    EXPECT_DOUBLE_EQ(f.Host->left(), 6);
    EXPECT_DOUBLE_EQ(f.Host->top(), 192);
    EXPECT_DOUBLE_EQ(f.Zhuang->left(), 45);
    EXPECT_TRUE(f.Pic1->backgroundPicture().isNull());  // the small background is painted instead

    // The same controls at scale 1, to show that the values above come from the small screen.
    TestClient big({1280, 1024});
    yx::SizeMainWindow(big.c());
    EXPECT_DOUBLE_EQ(big.c().form().Host->left(), 16);
    EXPECT_DOUBLE_EQ(big.c().form().Zhuang->left(), 56);
    EXPECT_FALSE(big.c().form().Pic1->backgroundPicture().isNull());
}

class SkinFrame : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the window is started on a
    // finished client.
    SkinFrame() { testing_support::StartTableWindow(c); }
    TestClient t{QSize(1280, 1024)};
    // c refers into t and f into c, so the three must stay declared in this order.
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
    // Entry 0 is the button on the screen; entries 1, 2 and 3 hold its normal, hover and pressed
    // pictures. Equal keys tell which of them entry 0 shows.
    qint64 shown(yx::ControlArray<platform::Image>& b) const { return b[0].picture().key(); }
    qint64 pic(yx::ControlArray<platform::Image>& b, int i) const { return b[i].picture().key(); }
    platform::MouseEvent left{platform::MouseButton::Left, 0, 1, 1};
    platform::MouseEvent right{platform::MouseButton::Right, 0, 1, 1};
};

TEST_F(SkinFrame, ButtonsStripAndTitleSitInTheTitleBand) {
    EXPECT_DOUBLE_EQ(f.ImgClose[0].width(), 240);
    // Counted from the window's right edge: the close button starts at 15600 - 240 - 70 = 15290,
    // the minimise button 30 twips and its own width further left, at 15020.
    EXPECT_DOUBLE_EQ(f.ImgClose[0].left(), 15600 - 240 - 70);
    EXPECT_DOUBLE_EQ(f.ImgClose[0].top(), 25);
    EXPECT_DOUBLE_EQ(f.ImgMin[0].left(), 15600 - 240 - 70 - 240 - 30);
    // The drag strip fills the gap between the icon, which ends at 50 + 240 = 290, and the
    // minimise button at 15020.
    EXPECT_EQ(f.LbMove->rect(), QRectF(290, 0, 15020 - 290, 290));
    EXPECT_EQ(f.lcaption->caption(), QStringLiteral("云岫麻将"));
    EXPECT_EQ(f.lcaption->foreColor(), (platform::Rgb{255, 255, 255}));
    EXPECT_DOUBLE_EQ(f.lcaption->left(), 300);
    EXPECT_EQ(f.window.caption(), QStringLiteral("tqkp"));
    ASSERT_FALSE(f.icon.isNull());
    EXPECT_EQ(f.ImgIcon->rect(), QRectF(50, 50, 240, 240));
    EXPECT_EQ(shown(f.ImgClose), pic(f.ImgClose, 1));
    EXPECT_EQ(shown(f.ImgMin), pic(f.ImgMin, 1));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(f.ImgClose[i].visible());
        EXPECT_FALSE(f.ImgClose[i].picture().isNull());
        EXPECT_FALSE(f.ImgMin[i].picture().isNull());
    }
    // The tests below tell the button states apart by key, which works only while these pictures
    // differ.
    EXPECT_NE(pic(f.ImgClose, 1), pic(f.ImgClose, 2));
    EXPECT_NE(pic(f.ImgClose, 2), pic(f.ImgClose, 3));
}

// Where the edges of the frame are stretched, they show the skin's edge pieces.
TEST_F(SkinFrame, TheFrameIsPaintedFromTheSkin) {
    // Window and skin are brought to the same pixel format so that their colours can be compared.
    const QImage shot = f.window.renderToImage().convertToFormat(QImage::Format_ARGB32);
    const QImage skin = f.Skin->picture().image().convertToFormat(QImage::Format_ARGB32);
    // In pixels: 15600 / 15 = 1040 and 11940 / 15 = 796.
    ASSERT_EQ(shot.size(), QSize(1040, 796));
    ASSERT_EQ(skin.size(), QSize(46, 220));
    // Allows each colour channel a difference of 40, since a stretched piece need not match its
    // source pixel exactly; alpha is not compared.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 40 && std::abs(qGreen(a) - qGreen(b)) <= 40 &&
               std::abs(qBlue(a) - qBlue(b)) <= 40;
    };
    // Pairs a window pixel with the skin pixel it should come from. A corner keeps its distance
    // from the edges: (1037, 793) is 3 pixels from the right and bottom of 1040 by 796, as (43,
    // 217) is in the 46 by 220 skin.
    struct Point {
        QPoint window, skin;
    } points[] = {
        {{3, 400}, {3, 115}},      // left edge, stretched four times in height
        {{1036, 400}, {41, 115}},  // right edge
        {{500, 17}, {12, 17}},     // title band, stretched in width
        {{500, 792}, {12, 216}},   // bottom edge
        {{2, 2}, {2, 2}},          // the corners are copied as they are
        {{1037, 793}, {43, 217}},
    };
    for (const Point& p : points)
        EXPECT_TRUE(near(shot.pixel(p.window), skin.pixel(p.skin)))
            << p.window.x() << "," << p.window.y() << ": " << std::hex << shot.pixel(p.window) << " vs "
            << skin.pixel(p.skin);
}

// CaptionNormal must be true for a move to give a button its hover picture, and that move clears
// it. The other button therefore has to wait until the frame or the drag strip sets it again.
TEST_F(SkinFrame, TheHoverFlagIsSharedByBothButtons) {
    yx::ImgClose_MouseMove(c, left);
    EXPECT_EQ(shown(f.ImgClose), pic(f.ImgClose, 2));
    EXPECT_FALSE(c.win.CaptionNormal);
    // Straight onto the other button: the first keeps its hover picture, the second gets none.
    yx::ImgMin_MouseMove(c, left);
    EXPECT_EQ(shown(f.ImgClose), pic(f.ImgClose, 2));
    EXPECT_EQ(shown(f.ImgMin), pic(f.ImgMin, 1));
    // The frame restores both; so does the drag strip.
    yx::Form_MouseMove(c, left);
    EXPECT_TRUE(c.win.CaptionNormal);
    EXPECT_EQ(shown(f.ImgClose), pic(f.ImgClose, 1));
    // The frame has just set the flag, so the same move that did nothing above now works.
    yx::ImgMin_MouseMove(c, left);
    EXPECT_EQ(shown(f.ImgMin), pic(f.ImgMin, 2));
    yx::LbMove_MouseMove(c, left);
    EXPECT_EQ(shown(f.ImgMin), pic(f.ImgMin, 1));
    EXPECT_EQ(f.LbMove->cursorShape(), platform::CursorShape::Default);
}

// Both mouse buttons go through the same steps, as the press and release handlers do not tell them
// apart.
TEST_F(SkinFrame, PressShowsThePressedPictureAndReleaseTheHoverOne) {
    for (const platform::MouseEvent& e : {left, right}) {
        yx::ImgClose_MouseDown(c, e);
        EXPECT_EQ(shown(f.ImgClose), pic(f.ImgClose, 3));
        yx::ImgClose_MouseUp(c, e);
        EXPECT_EQ(shown(f.ImgClose), pic(f.ImgClose, 2));  // whatever the flag says
        // Release shows the hover picture without clearing the shared flag, unlike a move onto the
        // button.
        EXPECT_TRUE(c.win.CaptionNormal);
        yx::ImgMin_MouseDown(c, e);
        EXPECT_EQ(shown(f.ImgMin), pic(f.ImgMin, 3));
        yx::ImgMin_MouseUp(c, e);
        EXPECT_EQ(shown(f.ImgMin), pic(f.ImgMin, 2));
    }
}

TEST_F(SkinFrame, CloseRunsTheExitActionAndMinimiseMinimises) {
    int exits = 0;
    // Replaces the real exit action with a counter, so the click goes through the button's own
    // handler without opening the exit window.
    f.exitAction = [&] { ++exits; };
    f.ImgClose[0].onClick();
    EXPECT_EQ(exits, 1);
    yx::ImgMin_Click(c);
    EXPECT_TRUE(f.window.minimized());
}

TEST_F(SkinFrame, OnlyTheLeftButtonDragsTheWindow) {
    // The right press comes first, while the cursor still has its default shape; after a left
    // press the check could not tell whether the right one had changed it.
    yx::LbMove_MouseDown(c, right);
    EXPECT_EQ(f.LbMove->cursorShape(), platform::CursorShape::Default);
    yx::LbMove_MouseDown(c, left);
    EXPECT_EQ(f.LbMove->cursorShape(), platform::CursorShape::Move);
}

TEST(SkinFrameSmall, NoFrameOnAScreenOfTheBoardsSize) {
    TestClient t({1024, 768});
    testing_support::StartTableWindow(t.c());
    // The frame was never drawn: the buttons keep their design place, the title its design colour.
    EXPECT_DOUBLE_EQ(t.c().form().ImgClose[0].left(), 0);
    EXPECT_EQ(t.c().form().lcaption->foreColor(), (platform::Rgb{0, 0, 0}));
}

}  // namespace
