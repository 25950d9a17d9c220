// The main window MainForm and every control it holds, in their design state.
#include "window/main_form.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "client/client.h"
#include "platform/resources.h"
#include "window/design_pictures.h"
#include "window/skin_frame.h"

namespace yx {

namespace {

using platform::Font;
using platform::Image;
using platform::Label;
using platform::Rgb;

// The serif font of the designs; where it is not installed the CJK serif of the system stands in.
Font SongTi(double points, bool bold = false) { return Font{QStringLiteral("宋体"), points, bold}; }

platform::Picture GifPicture(int id) { return platform::Picture::fromResource(platform::gifResourcePath(id)); }

Image& NewImage(platform::Container& on, double left, double top, double width, double height, bool stretch,
                bool visible, const platform::Picture& picture = {}) {
    Image& im = on.addImage();
    im.setStretch(stretch);
    if (!picture.isNull()) im.setPicture(picture);
    im.move(left, top, width, height);
    im.setVisible(visible);
    return im;
}

Label& NewLabel(platform::Container& on, double left, double top, double width, double height, Rgb fore,
                const Font& font, bool visible, const QString& caption = {}) {
    Label& lb = on.addLabel();
    lb.setTransparent(true);
    lb.setForeColor(fore);
    lb.setFont(font);
    lb.setCaption(caption);
    lb.move(left, top, width, height);
    lb.setVisible(visible);
    return lb;
}

}  // namespace

MainForm::MainForm(Client& c) : window(nullptr), c_(c) {
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"));

    // The window: borderless, titled "tqkp", carrying the program's icon.
    window.setBorderless(true);
    window.setCaption(QStringLiteral("tqkp"));
    window.setBackColor(Rgb{0, 0, 0});
    icon = platform::Picture::fromResource(QStringLiteral(":/icon.png"));
    if (!icon.isNull()) window.setWindowIcon(QIcon(QPixmap::fromImage(icon.image())));
    window.placeTwips(0, 0, 15600, 11940);

    // The frame: the skin bitmap, the icon, the caption buttons with their three pictures, the drag strip
    // and the title. Positions in twips; DrawSkinFrame places them.
    Skin = &NewImage(window, 0, 0, 690, 3300, false, false, DesignPicture(design::kSkin));
    lcaption = &NewLabel(window, 300, 25, 2400, 240, Rgb{0, 0, 0}, Font{}, true, QStringLiteral("云岫麻将"));
    ImgIcon = &NewImage(window, 50, 50, 240, 240, true, true);
    for (int i = 0; i < 4; ++i) {
        const platform::Picture close = DesignPicture(design::kCloseButton[i == 0 ? 0 : i - 1]);
        const platform::Picture min = DesignPicture(design::kMinButton[i == 0 ? 0 : i - 1]);
        ImgClose.add(NewImage(window, 0, 25, 240, 240, false, i == 0, close));
        ImgMin.add(NewImage(window, 0, 25, 240, 240, false, i == 0, min));
    }
    LbMove = &NewLabel(window, 290, 0, 12000, 290, Rgb{0, 0, 0}, Font{}, true);
    SZ_Image.add(NewImage(window, 0, 0, 750, 840, true, false, GifPicture(161)));

    // The board and the background of small screens.
    Pic1 = new platform::Container(&window, 1.0);
    Pic1->setBackgroundPicture(DesignPicture(design::kBoard));
    Pic1->placeIn(120, 300, 15360, 11520, platform::kTwipsPerPixel);
    // Its picture, the board of small screens, is read by the start-up layout only where it is shown.
    Pic2 = new platform::Container(&window, 1.0);
    Pic2->placeIn(0, 0, 12000, 9000, platform::kTwipsPerPixel);
    Pic2->hide();

    platform::Container& b = *Pic1;
    const Rgb cyan{128, 255, 255};

    // Back to front: the room strip and its label and click areas, the wild-tile frame, the clock, the
    // compass, the dealer sign, the own portrait and the seat labels, the ready sign, the tool button,
    // the claim button and choices, the dice, the tiles, the bubbles and the logo.
    imgLocation = &NewImage(b, 632, 654, 394, 39, true, true, DesignPicture(design::kRoomStrip));
    Location = &NewLabel(b, 760, 668, 161, 25, Rgb{0, 255, 0}, SongTi(12), true);
    imgword1 = &NewImage(b, 640, 659, 57, 13, false, true);
    imgword2 = &NewImage(b, 640, 675, 57, 13, false, true);
    imgword1->setCursorShape(platform::CursorShape::Hand);
    imgword2->setCursorShape(platform::CursorShape::Hand);
    Wenlo = &NewImage(b, 932, 92, 74, 130, true, true, DesignPicture(design::kWenlo));
    WL_Image = &NewImage(b, 952, 151, 36, 56, true, false, GifPicture(201));
    Time_Img = &NewImage(b, 922, 242, 81, 38, true, false, DesignPicture(design::kClock));
    Number = &NewLabel(b, 970, 247, 24, 24, Rgb{0, 255, 0}, SongTi(18), false, QStringLiteral("9"));
    Number->setAlignment(platform::Alignment::Center);
    ZhiNan = &NewImage(b, 472, 344, 80, 79, true, false, GifPicture(126));
    Host = &NewImage(b, 16, 192, 71, 25, true, false, DesignPicture(design::kDealer));
    Zhuang = &NewLabel(b, 56, 192, 32, 36, Rgb{192, 192, 0}, SongTi(18, true), false, QStringLiteral("东"));
    Tou.add(NewImage(b, 10, 668, 85, 90, true, true));
    Nid.add(NewLabel(b, 181, 700, 161, 25, cyan, Font{}, true));
    Cash.add(NewLabel(b, 181, 724, 161, 17, cyan, Font{}, true));
    Level.add(NewLabel(b, 181, 744, 161, 17, cyan, SongTi(10.5), true));
    OK.add(NewImage(b, 460, 630, 45, 61, true, false, DesignPicture(design::kReady)));
    AnNiu.add(NewImage(b, 573, 730, 50, 30, false, true));
    AnNiu[0].setCursorShape(platform::CursorShape::Hand);
    Lbchat = &NewLabel(b, 594, 694, 25, 33, cyan, Font{}, true);
    Lbchat->setCursorShape(platform::CursorShape::Hand);
    Operation.add(NewImage(b, 358, 461, 50, 71, false, true));
    Operation[0].setCursorShape(platform::CursorShape::Hand);
    for (int i = 0; i < 6; ++i) Chi.add(NewImage(b, 0, 0, 25, 25, true, false));
    for (int i = 0; i < 5; ++i) Gang.add(NewImage(b, 0, 0, 33, 25, true, false));
    Sai_Image.add(NewImage(b, 400, 344, 20, 20, true, false));
    Sai_Image.add(NewImage(b, 560, 344, 20, 20, true, false));
    for (int i = 0; i < 4; ++i) {
        imgTing.add(NewImage(b, 0, 0, 0, 0, true, false));
        imgTing[i].setToolTip(QStringLiteral("上听"));
    }
    MJ_Image.add(NewImage(b, 0, 0, 36, 50, true, false, GifPicture(201)));
    MJ_Image[0].setCursorPicture(DesignPicture(design::kTileCursor), 12, 4);
    const platform::Picture bubble = DesignPicture(design::kBubble);
    for (int i = 0; i < 3; ++i) {
        Speak.add(NewImage(b, 344 + 88 * i, 40, 81, 81, true, false, bubble));
        tsSpeak.add(NewImage(b, 344 + 88 * i, 40, 81, 81, true, false));
    }
    Words = &NewImage(b, 0, 0, 56, 56, true, false);
    Bird = &NewImage(b, 936, 680, 82, 80, true, true, DesignPicture(design::kLogo));

    for (auto& list : sysmsg_) {
        list = std::make_unique<platform::ListBox>(b);
        list->setBackColor(Rgb{0, 0, 0});
        list->setForeColor(Rgb{128, 255, 128});
        list->move(312, 696, 281, 13);
        Sysmsg.add(*list);
    }
    Sysmsg[1].setTop(709);
    Chat = std::make_unique<platform::TextBox>(b);
    Chat->setBackColor(Rgb{0, 0, 0});
    Chat->setForeColor(cyan);
    Chat->setFont(SongTi(15.75));
    Chat->setMaxLength(100);
    Chat->move(312, 732, 250, 33);
    WebBrowser1 = std::make_unique<platform::WebView>(b);
    WebBrowser1->move(938, 682, 82, 80);
    WebBrowser1->setVisible(false);

    WireSkinFrame(c, *this);

    // A blocking sleep first paints what has changed, so the player sees the board during the pause.
    if (c.os.clock) c.os.clock->beforeBlockingSleep = [this] { FlushPaint(); };
}

MainForm::~MainForm() {
    if (c_.os.clock) c_.os.clock->beforeBlockingSleep = nullptr;
}

void MainForm::FlushPaint() {
    window.flushPaint();
    Pic1->flushPaint();
}

}  // namespace yx
