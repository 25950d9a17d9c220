// The skinned frame of the borderless main window: painting it, the caption buttons and the drag strip.
#include "window/skin_frame.h"

#include "client/client.h"
#include "results/chat_log.h"
#include "results/quick_phrases.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Paints a stretchable border from one skin bitmap and handles the mouse on its caption buttons
// and drag strip. In both button arrays index 0 is the button shown, while 1, 2 and 3 supply its
// normal, hover and pressed pictures. CaptionNormal is one flag for both buttons: hovering clears
// it, and a move over the strip or the bare window restores the two pictures and sets it again.
// DrawSkinFrame works from the current window size, so it has to run again after a size change.
constexpr double kTwips = 15.0;  // twips per pixel of the skin bitmap

// Paints one piece: a destination rectangle of the window filled from a source rectangle of the skin
// bitmap, both in twips.
void PaintPiece(MainForm& f, double dx, double dy, double dw, double dh, int sx, int sy, int sw, int sh) {
    // Destinations stay in twips, but the source rectangle is passed in bitmap pixels: 570 becomes
    // 38 and 3180 becomes 212.
    f.window.paintPicture(f.Skin->picture(), dx, dy, dw, dh, static_cast<int>(sx / kTwips),
                          static_cast<int>(sy / kTwips), static_cast<int>(sw / kTwips),
                          static_cast<int>(sh / kTwips));
}

void ShowButtonPicture(ControlArray<platform::Image>& button, int which) {
    button[0].setPicture(button[which].picture());
}

void RestoreCaptionButtons(Client& c) {
    if (!c.win.CaptionNormal) {
        c.win.CaptionNormal = true;
        ShowButtonPicture(c.form().ImgClose, 1);
        ShowButtonPicture(c.form().ImgMin, 1);
    }
}

void HoverCaptionButton(Client& c, ControlArray<platform::Image>& button) {
    // Later moves over the same button find the flag false and do not set the picture again.
    if (c.win.CaptionNormal) {
        ShowButtonPicture(button, 2);
        c.win.CaptionNormal = false;
    }
}

}  // namespace

void DrawSkinFrame(Client& c) {
    MainForm& f = c.form();
    const double W = f.window.widthTwips();
    const double H = f.window.heightTwips();

    // Corners keep their size and the edges between them are stretched; the middle is left
    // unpainted. In a window 11940 high the sides get 11940 - 420 = 11520 twips, running from 300
    // to 11820, where the bottom corners begin.
    PaintPiece(f, 0, 0, 120, 300, 0, 0, 120, 300);
    PaintPiece(f, 120, 0, W - 240, 300, 120, 0, 120, 300);
    PaintPiece(f, W - 120, 0, 120, 300, 570, 0, 120, 300);
    PaintPiece(f, 0, 300, 120, H - 420, 0, 300, 120, 2880);
    PaintPiece(f, W - 120, 300, 120, H - 420, 570, 300, 120, 2880);
    PaintPiece(f, 0, H - 120, 120, 120, 0, 3180, 120, 120);
    PaintPiece(f, 120, H - 120, W - 240, 120, 120, 3180, 120, 120);
    PaintPiece(f, W - 120, H - 120, 120, 120, 570, 3180, 120, 120);

    if (!f.icon.isNull()) {
        f.ImgIcon->setStretch(true);
        f.ImgIcon->setPicture(f.icon);
        f.ImgIcon->move(50, 50, 240, 240);
    }

    platform::Image& close = f.ImgClose[0];
    close.setLeft(f.window.scaleWidth() - close.width() - 70);
    close.setTop(25);
    close.setPicture(f.ImgClose[1].picture());
    close.bringToFront();

    platform::Image& min = f.ImgMin[0];
    // Measured from the close button, which therefore has to be placed first.
    min.setLeft(close.left() - min.width() - 30);
    min.setTop(25);
    min.setPicture(f.ImgMin[1].picture());
    min.bringToFront();

    // The strip begins where the icon ends (50 + 240 = 290) and stops at the minimise button, so
    // it covers neither button.
    f.LbMove->move(290, 0, min.left() - 290, close.height() + 50);

    f.lcaption->move(300, 25);
    f.lcaption->setForeColor(platform::Rgb{255, 255, 255});
}

void ImgClose_Click(Client& c) {
    // With no exit action set the click does nothing.
    if (c.form().exitAction) c.form().exitAction();
}

void ImgClose_MouseDown(Client& c, const platform::MouseEvent&) { ShowButtonPicture(c.form().ImgClose, 3); }

void ImgClose_MouseMove(Client& c, const platform::MouseEvent&) { HoverCaptionButton(c, c.form().ImgClose); }

void ImgClose_MouseUp(Client& c, const platform::MouseEvent&) { ShowButtonPicture(c.form().ImgClose, 2); }

void ImgMin_Click(Client& c) { c.form().window.minimize(); }

void ImgMin_MouseDown(Client& c, const platform::MouseEvent&) { ShowButtonPicture(c.form().ImgMin, 3); }

void ImgMin_MouseMove(Client& c, const platform::MouseEvent&) { HoverCaptionButton(c, c.form().ImgMin); }

void ImgMin_MouseUp(Client& c, const platform::MouseEvent&) { ShowButtonPicture(c.form().ImgMin, 2); }

void LbMove_MouseDown(Client& c, const platform::MouseEvent& e) {
    if (e.button != platform::MouseButton::Left) return;
    MainForm& f = c.form();
    Talk(c).window.hide();
    huifu(c).window.hide();
    f.LbMove->setCursorShape(platform::CursorShape::Move);
    // The press gave the strip the mouse capture; it has to be let go before the system can take
    // over the drag.
    f.window.releaseMouseCapture();
    f.window.startSystemMove();
}

void LbMove_MouseMove(Client& c, const platform::MouseEvent&) {
    c.form().LbMove->setCursorShape(platform::CursorShape::Default);
    RestoreCaptionButtons(c);
}

void Form_MouseMove(Client& c, const platform::MouseEvent&) { RestoreCaptionButtons(c); }

void WireSkinFrame(Client& c, MainForm& f) {
    using platform::MouseEvent;
    auto mouse = [&c](void (*h)(Client&, const MouseEvent&)) {
        // The handler pointer h is copied into the inner function because the parameter is gone
        // once the outer one returns; c stays a reference and must outlive the handlers.
        return Guarded(c, std::function<void(const MouseEvent&)>([&c, h](const MouseEvent& e) { h(c, e); }));
    };
    auto click = [&c](void (*h)(Client&)) { return Guarded(c, std::function<void()>([&c, h] { h(c); })); };
    f.ImgClose[0].onClick = click(ImgClose_Click);
    f.ImgClose[0].onMouseDown = mouse(ImgClose_MouseDown);
    f.ImgClose[0].onMouseMove = mouse(ImgClose_MouseMove);
    f.ImgClose[0].onMouseUp = mouse(ImgClose_MouseUp);
    f.ImgMin[0].onClick = click(ImgMin_Click);
    f.ImgMin[0].onMouseDown = mouse(ImgMin_MouseDown);
    f.ImgMin[0].onMouseMove = mouse(ImgMin_MouseMove);
    f.ImgMin[0].onMouseUp = mouse(ImgMin_MouseUp);
    f.LbMove->onMouseDown = mouse(LbMove_MouseDown);
    f.LbMove->onMouseMove = mouse(LbMove_MouseMove);
    f.window.onMouseMove = mouse(Form_MouseMove);
}

}  // namespace yx
