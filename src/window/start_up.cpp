// The table window's part of the start-up: window size and scale, sound, pictures, layout, showing.
#include "window/start_up.h"

#include "client/client.h"
#include "results/sound_player.h"
#include "table/table_state.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/design_pictures.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/skin_frame.h"
#include "window/table_layout.h"

namespace yx {

// Settles the height first, then the width, then the scale. In each pass the window is sized
// before the board, whose size is taken from the window's.
void SizeMainWindow(Client& c) {
    MainForm& f = c.form();
    platform::Form& w = f.window;
    const QSize screen = c.os.screen;
    constexpr double kT = platform::kTwipsPerPixel;

    QRectF board = f.Pic1->placement();
    if (screen.height() <= 768) {
        w.placeTwips(w.leftTwips(), 0, w.widthTwips(), screen.height() * kT);
        board.setTop(0);
        board.setHeight(w.heightTwips());
    } else {
        w.placeTwips(w.leftTwips(), 0, w.widthTwips(), 11940);
        DrawSkinFrame(c);
        board.setTop(300);
        // Leaves 300 twips above and 120 below: 11940 - 420 = 11520, which is 768 pixels at 15
        // twips each.
        board.setHeight(w.heightTwips() - 420);
    }
    f.Pic1->placeIn(board.left(), board.top(), board.width(), board.height(), kT);

    // Read again so that the width pass starts from the top and height just set.
    board = f.Pic1->placement();
    if (screen.width() <= 1024) {
        w.placeTwips(0, w.topTwips(), screen.width() * kT, w.heightTwips());
        board.setLeft(0);
        board.setWidth(w.widthTwips());
    } else {
        w.placeTwips(0, w.topTwips(), 15600, w.heightTwips());
        // The frame is painted for the window's current size, so a new width needs it drawn again
        // even if the height pass has drawn it.
        DrawSkinFrame(c);
        board.setLeft(120);
        board.setWidth(w.widthTwips() - 240);
    }
    f.Pic1->placeIn(board.left(), board.top(), board.width(), board.height(), kT);

    // Both directions must fit: a 1280 x 720 screen gets the small scale for width and height
    // alike.
    if (screen.width() >= 1024 && screen.height() >= 768) {
        c.flags.ScaleX = 1.0f;
        c.flags.ScaleY = 1.0f;
    } else {
        // Both quotients are exactly 0.78125, so the board keeps its proportions.
        c.flags.ScaleY = 600.0f / 768.0f;
        c.flags.ScaleX = 800.0f / 1024.0f;
        // The board shows the small background; the dealer sign moves left.
        f.Pic1->setBackgroundPicture(platform::Picture());
        f.Pic2->setBackgroundPicture(DesignPicture(design::kBoardSmall));
        const platform::Picture& small = f.Pic2->backgroundPicture();
        const double pw = f.Pic2->scaleWidth(), ph = f.Pic2->scaleHeight();
        // Without a picture nothing is painted, but the other small-screen changes still apply.
        if (!small.isNull())
            f.Pic1->paintPicture(small, 0, 0, pw, ph, 0, 0, static_cast<int>(pw), static_cast<int>(ph));
        f.Pic1->lower();
        f.Host->move(6, 192);
        f.Zhuang->move(45, 192);
        f.Sysmsg[0].setFontSize(8);
        f.Sysmsg[1].setFontSize(8);
    }
    // Comes last because it centres the character on the dealer sign's final top, replacing the
    // top of 192 set above.
    SetWindCharacterOnSign(f);
}

void ShowMainWindow(Client& c) { c.form().window.show(); }


}  // namespace yx
