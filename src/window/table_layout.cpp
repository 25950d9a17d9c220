// The start-up layout of the board's controls, at the scale of the screen.
#include "window/table_layout.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "client/client.h"
#include "window/claim_buttons.h"
#include "window/hot_keys.h"
#include "window/chat_line.h"
#include "window/main_form.h"
#include "window/own_hand_input.h"
#include "window/picture_tables.h"
#include "window/player_card_hover.h"
#include "window/scaling.h"
#include "window/tool_buttons.h"

namespace yx {

namespace {
constexpr double kCompassLeft = 60, kCompassTop = 104;  // design pixels, below the top players' panels
}  // namespace


namespace {

// Places a control at a design position, scaled.
template <class C>
void Place(const Client& c, C& control, double left, double top) {
    control.setLeft(SX(c, left));
    control.setTop(SY(c, top));
}

template <class C>
void Size(const Client& c, C& control, double width, double height) {
    control.setWidth(SX(c, width));
    control.setHeight(SY(c, height));
}

// Where the ink of a one-line text lies, from the top left corner of its line as a label lays it out:
// every glyph's outline, from whichever installed font draws it.
QRectF LineInk(const platform::Font& font, const QString& text) {
    QTextLayout layout(text, platform::toQFont(font));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout.endLayout();
    QRectF ink;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i)
            ink |= raw.boundingRect(glyphs[i]).translated(at[i]);
    }
    return ink;
}

}  // namespace

void SetWindCharacterOnSign(MainForm& f) {
    // The four winds share one square: the design's character stands for them all.
    const QRectF ink = LineInk(f.Zhuang->font(), QStringLiteral("东"));
    if (ink.isEmpty()) return;
    f.Zhuang->setTop(f.Host->top() + (f.Host->height() - ink.height()) / 2 - ink.top());
}

void InitTableLayout(Client& c) {
    MainForm& f = c.form();
    platform::Container& board = *f.Pic1;

    // 1. The wild-tile frame keeps its size; the face lies inside it below the caption.
    Place(c, *f.Wenlo, 932, 92);
    f.WL_Image->move(f.Wenlo->left() + 20, f.Wenlo->top() + 59, 36, 56);
    f.WL_Image->bringToFront();
    f.WL_Image->setVisible(false);

    // 2, 3. The own portrait and the three along the top.
    Place(c, f.Tou[0], 10, 668);
    Size(c, f.Tou[0], 85, 90);
    for (int i = 1; i <= 3; ++i) {
        f.Tou.add(board.copyImage(f.Tou[0]));
        Size(c, f.Tou[i], 70, 62);
        f.Tou[i].setVisible(true);
    }
    Place(c, f.Tou[1], 7, 15);
    Place(c, f.Tou[2], 350, 15);
    Place(c, f.Tou[3], 693, 15);

    // 4, 5. The tool buttons with their normal pictures; a loaded picture gives the button its size.
    for (int i = 1; i <= 8; ++i) {
        f.AnNiu.add(board.copyImage(f.AnNiu[0]));
        f.AnNiu[i].setVisible(true);
        f.AnNiu[i].bringToFront();
    }
    for (int i = 0; i <= 8; ++i) {
        c.win.ButtonOff[i] = false;
        c.win.ButtonHover[i] = false;
        Size(c, f.AnNiu[i], i == 0 ? 50 : 60, 30);
        LoadTablePicture(c, f.AnNiu[i], c.win.PicButton[i < 3 ? 2 * i : 2 * i + 2]);
    }
    c.win.ButtonOff[2] = true;  // the start button counts as pressed until the server allows it

    // 6. Two rows: chat log, start, settings, hide; result, history, rules, exit; send on its own.
    f.AnNiu[0].setTop(SY(c, 730));
    f.AnNiu[0].setLeft(SX(c, 573));
    f.AnNiu[1].setTop(SY(c, 699));
    f.AnNiu[1].setLeft(SX(c, 648));
    for (int i = 2; i <= 8; ++i) {
        if (i == 5) {
            f.AnNiu[5].setTop(f.AnNiu[1].top() + SY(c, 32));
            f.AnNiu[5].setLeft(f.AnNiu[1].left());
        } else {
            f.AnNiu[i].setTop(f.AnNiu[i - 1].top());
            f.AnNiu[i].setLeft(f.AnNiu[i - 1].left() + SX(c, 70));
        }
    }

    // 7. The seat labels of the other three seats.
    for (int i = 1; i <= 3; ++i) {
        f.Nid.add(board.copyLabel(f.Nid[0]));
        f.Cash.add(board.copyLabel(f.Cash[0]));
        f.Level.add(board.copyLabel(f.Level[0]));
        f.Nid[i].setVisible(true);
        f.Cash[i].setVisible(true);
        f.Level[i].setVisible(true);
        if (SmallScreen(c)) {
            f.Cash[i].setFontSize(8);
            f.Level[i].setFontSize(8);
            f.Level[0].setFontSize(8);
        }
    }

    // 8.
    c.conn.AwaitInfos = false;
    c.conn.ResultPending = false;
    LayoutPlayerInfo(c);

    // 9. The ready signs.
    for (int i = 1; i <= 3; ++i) {
        f.OK.add(board.copyImage(f.OK[0]));
        f.OK[i].setVisible(false);
    }
    Place(c, f.OK[0], 460, 630);
    Place(c, f.OK[1], 60, 280);
    Place(c, f.OK[2], 460, 88);
    Place(c, f.OK[3], 900, 280);
}

void LayoutPlayerInfo(Client& c) {
    MainForm& f = c.form();
    static constexpr double kLeft[4] = {181, 165, 509, 852};
    static constexpr double kTop[4][3] = {{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}};
    for (int i = 0; i < 4; ++i) {
        Place(c, f.Nid[i], kLeft[i], kTop[i][0]);
        Place(c, f.Cash[i], kLeft[i], kTop[i][1]);
        Place(c, f.Level[i], kLeft[i], kTop[i][2]);
    }
    Place(c, *f.Location, 760, 668);
    Place(c, *f.imgword1, 640, 659);
    Size(c, *f.imgword1, 57, 13);
    Place(c, *f.imgword2, 640, 675);
    Size(c, *f.imgword2, 57, 13);
    Place(c, *f.imgLocation, 632, 654);
    f.imgLocation->setStretch(true);
    Size(c, *f.imgLocation, 394, 39);
}

void InitTableLayout2(Client& c) {
    MainForm& f = c.form();
    platform::Container& board = *f.Pic1;

    // 1.
    f.ZhiNan->setVisible(false);

    // 2. The clock below the wild-tile frame, whose height counts unscaled, and its digits.
    Size(c, *f.Time_Img, 81, 38);
    f.Time_Img->setLeft(f.Wenlo->left() - SX(c, 10));
    f.Time_Img->setTop(f.Wenlo->top() + f.Wenlo->height() + SY(c, 20));
    Size(c, *f.Number, 24, 24);
    f.Number->setLeft(f.Time_Img->left() + SX(c, 48));
    f.Number->setTop(f.Time_Img->top() + SY(c, 5));
    if (SmallScreen(c)) {
        f.Time_Img->setLeft(f.Wenlo->left());
        f.Number->setFontSize(12);
        f.Number->setLeft(f.Time_Img->left() + SX(c, 48) + 2);
    }

    // 3. The claim buttons in one row; the win button lies over the 潇 button.
    f.Operation[0].setTop(SY(c, 461));
    f.Operation[0].setLeft(SX(c, 358));
    for (int i = 1; i <= 5; ++i) f.Operation.add(board.copyImage(f.Operation[0]));
    for (int i = 0; i <= 5; ++i) {
        platform::Image& op = f.Operation[i];
        Size(c, op, 50, 71);
        LoadTablePicture(c, op, c.win.PicOp[3 * i]);
        if (i > 0) {
            op.setTop(f.Operation[0].top());
            op.setLeft(f.Operation[i - 1].left() + f.Operation[0].width());
            if (i == 4 || i == 5) op.setLeft(f.Operation[i - 2].left() + f.Operation[0].width());
        }
        op.setEnabled(false);
        op.setVisible(false);
    }

    // 4. The tile images above every other image and label.
    for (int i = 1; i <= 135; ++i) {
        f.MJ_Image.add(board.copyImage(f.MJ_Image[0]));
        f.MJ_Image[i].bringToFront();
    }
    f.MJ_Image[0].bringToFront();

    // 5. The dice store.
    for (int i = 1; i <= 15; ++i) {
        f.SZ_Image.add(f.window.copyImage(f.SZ_Image[0]));
        LoadTablePicture(c, f.SZ_Image[i], c.win.PicDice[i]);
    }
    LoadTablePicture(c, f.SZ_Image[0], c.win.PicDice[0]);

    // 6, 7. The message lists.
    if (SmallScreen(c)) {
        const double h = (SY(c, 26) + 4) / 2;
        f.Sysmsg[0].setHeight(h);
        f.Sysmsg[1].setHeight(h);
        f.Sysmsg[0].setTop(SY(c, 696) - 2);
        f.Sysmsg[1].setTop(f.Sysmsg[0].top() + f.Sysmsg[0].height());
    } else {
        f.Sysmsg[0].setHeight(13);
        f.Sysmsg[1].setHeight(13);
        f.Sysmsg[0].setTop(696);
        f.Sysmsg[1].setTop(696 + 13);
    }
    f.Lbchat->move(SX(c, 594), SY(c, 694), SX(c, 25), SY(c, 33));
    f.Sysmsg[0].setWidth(SX(c, 281));
    f.Sysmsg[0].setLeft(SX(c, 312));
    f.Sysmsg[1].setWidth(f.Sysmsg[0].width());
    f.Sysmsg[1].setLeft(f.Sysmsg[0].left());
    f.Sysmsg[0].setVisible(true);
    f.Sysmsg[1].setVisible(true);
    // Each box shows its one line whole, without a scroll bar.
    f.Sysmsg[0].fitOneLine();
    f.Sysmsg[1].fitOneLine();
    // The compass stays up for the whole hand: it stands in the board's top left corner, clear of the
    // centre (where each discard is shown), the walls, the hands and the buttons.
    f.ZhiNan->move(SX(c, kCompassLeft), SY(c, kCompassTop), SX(c, 80), SY(c, 79));

    // 8, 9, 10. The chat box, the logo and the web page over it.
    f.Chat->setVisible(true);
    f.Chat->move(SX(c, 312), SY(c, 732), SX(c, 250), SY(c, 33));
    f.Bird->move(SX(c, 936), SY(c, 680), SX(c, 82), SY(c, 80));
    f.Bird->bringToFront();
    f.Bird->setVisible(true);
    f.WebBrowser1->setVisible(false);
    f.WebBrowser1->move(f.Bird->left() + 2, f.Bird->top() + 2, SX(c, 82), SY(c, 80));

    // The mouse on the tiles, the claim buttons, the choice pictures and the tool buttons, and the hot
    // keys, now that they all exist.
    WireOwnHandInput(c);
    WireClaimButtons(c);
    ConnectToolButtons(c);
    ConnectHotKeys(c);
    ConnectChatLine(c);
    ConnectSideWindowOpeners(c);
}

}  // namespace yx
