// The main window MainForm and every control it holds, in their design state.
#pragma once

#include <functional>
#include <memory>

#include "platform/container.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/list_box.h"
#include "platform/picture.h"
#include "platform/text_box.h"
#include "platform/web_view.h"
#include "window/control_array.h"

namespace yx {

class Client;

// The window measures in twips; the board Pic1 in pixels. Control arrays hold their designed element 0
// until the start-up layout adds the rest. Names are those of the window design.
class MainForm {
public:
    explicit MainForm(Client& c);
    ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    platform::Form window;  // the main window itself (twips), caption "tqkp", borderless
    platform::Picture icon;  // the window's icon; null when the program carries none

    // Controls of the window itself: the frame, its buttons and the hidden dice store.
    platform::Image* Skin = nullptr;  // the frame bitmap, 46 x 220 pixels; never seen
    platform::Image* ImgIcon = nullptr;
    ControlArray<platform::Image> ImgClose;  // 0 the button; 1, 2, 3 its normal, hover and pressed pictures
    ControlArray<platform::Image> ImgMin;
    platform::Label* LbMove = nullptr;    // the drag strip
    platform::Label* lcaption = nullptr;  // the title "云岫麻将"
    ControlArray<platform::Image> SZ_Image;  // the 16 dice pictures, hidden, covered by the board

    // The board and the small-screen background.
    platform::Container* Pic1 = nullptr;
    platform::Container* Pic2 = nullptr;  // hidden; holds the 800 x 600 background of small screens

    // Controls of the board (pixels).
    platform::Image* imgLocation = nullptr;  // the room strip with the two phrase buttons
    platform::Label* Location = nullptr;     // the room label
    platform::Image* imgword1 = nullptr;     // click areas over the phrase buttons of the strip
    platform::Image* imgword2 = nullptr;
    platform::Image* Wenlo = nullptr;     // the wild-tile frame
    platform::Image* WL_Image = nullptr;  // the wild tile's face
    platform::Image* Time_Img = nullptr;  // the clock sign
    platform::Label* Number = nullptr;    // the countdown digits
    platform::Image* ZhiNan = nullptr;    // the compass
    platform::Image* Host = nullptr;      // the dealer sign
    platform::Label* Zhuang = nullptr;    // the dealer's wind character
    ControlArray<platform::Image> Tou;    // portraits by RelativeSeat
    ControlArray<platform::Label> Nid;    // name, money and level labels by RelativeSeat
    ControlArray<platform::Label> Cash;
    ControlArray<platform::Label> Level;
    ControlArray<platform::Image> OK;  // ready signs by RelativeSeat
    ControlArray<platform::Image> AnNiu;  // tool buttons
    platform::Label* Lbchat = nullptr;    // click area over the arrow button of the message field
    ControlArray<platform::Image> Operation;  // claim buttons: chow, pong, kong, 潇, win, pass
    ControlArray<platform::Image> Chi;        // chow choices
    ControlArray<platform::Image> Gang;       // kong choices
    ControlArray<platform::Image> Sai_Image;  // the two dice
    ControlArray<platform::Image> imgTing;    // ready-hand bubbles, never shown
    ControlArray<platform::Image> MJ_Image;   // the 136 tile images, index = wall position
    ControlArray<platform::Image> Speak;      // announcement bubbles of RelativeSeats 1 to 3
    ControlArray<platform::Image> tsSpeak;
    platform::Image* Words = nullptr;  // the announced claim word
    platform::Image* Bird = nullptr;   // the logo frame of the web page

    // Windowed controls of the board: always above its images and labels.
    ControlArray<platform::ListBox> Sysmsg;  // the two one-line message lists
    std::unique_ptr<platform::TextBox> Chat;
    std::unique_ptr<platform::WebView> WebBrowser1;

    // Paints what has changed on the window and the board at once.
    void FlushPaint();

    // The exit action of the close button (tool button 8's); set by the tool buttons.
    std::function<void()> exitAction;

private:
    Client& c_;
    std::unique_ptr<platform::ListBox> sysmsg_[2];
};

}  // namespace yx
