// The table window's openers: the player card on a portrait, the quick phrases, the chat log, and the web page over its frame.
#include "window/player_card_hover.h"

#include <QRectF>
#include <cmath>

#include "client/client.h"
#include "platform/web_view.h"
#include "results/chat_log.h"
#include "results/hand_settlement.h"
#include "results/player_card.h"
#include "results/quick_phrases.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Opens the quick-phrase window on one of its lists, switches to it, or closes the window when that list
// is already the one shown.
void OpenQuickPhrases(Client& c, bool voice) {
    platform::Form& log = Talk(c).window;
    if (log.isVisible()) log.hide();
    HuifuForm& h = huifu(c);
    platform::ListBox& wanted = voice ? *h.List2 : *h.List1;
    platform::ListBox& other = voice ? *h.List1 : *h.List2;
    if (!h.window.isVisible()) {
        ShowOnLowerBoard(c, h.window, c.flags.ScaleX != 1);
        wanted.setVisible(true);
        other.setVisible(false);
        return;
    }
    if (wanted.visible()) {
        h.window.hide();
        return;
    }
    wanted.setVisible(true);
    other.setVisible(false);
}

}  // namespace

void Tou_MouseMove(Client& c, int index) {
    InformationForm& card = Information(c);
    if (card.window.isVisible()) return;
    const PlayerInfo& p = c.conn.Players[index];
    if (p.Nickname.isEmpty()) return;

    MainForm& f = c.form();
    const QRectF board = f.Pic1->placement();
    double left, top;
    if (index == 0) {
        left = f.window.leftTwips() + board.left();
        top = f.window.topTwips() + board.top() + (c.flags.ScaleX < 1 ? 0.3 : 0.42) * board.height();
    } else {
        // The cards of the left, top and right players start at 0, 1/3 and 2/3 of the board's width.
        const auto w = static_cast<long long>(std::nearbyint((index - 1) * board.width()));
        left = f.window.leftTwips() + board.left() + static_cast<double>(w / 3);
        top = f.window.topTwips() + board.top() + 0.11 * board.height();
    }
    card.window.placeTwips(left, top, card.window.widthTwips(), card.window.heightTwips());

    card.Inf[0].setCaption(p.Nickname);
    card.Inf[1].setCaption(p.Gender != 0 ? QStringLiteral("男") : QStringLiteral("女"));
    card.Inf[2].setCaption(p.Place);
    card.Inf[3].setCaption(DecimalText(p.Points));
    card.Inf[4].setCaption(DecimalText(p.Credit));
    card.Inf[5].setCaption(QString::number(p.Logins));
    card.Inf[6].setCaption(QString::number(p.Drops));
    card.Inf[7].setCaption(QString::number(p.Wins));
    card.Inf[8].setCaption(QString::number(p.Losses));
    card.window.show();
}

void imgword1_Click(Client& c) { OpenQuickPhrases(c, false); }
void imgword2_Click(Client& c) { OpenQuickPhrases(c, true); }

void Lbchat_Click(Client& c) { ToggleChatLog(c); }

void WebBrowser1_DocumentComplete(Client& c) {
    if (c.win.WebFailed) return;
    MainForm& f = c.form();
    f.Bird->setVisible(false);
    f.WebBrowser1->setTop(f.Bird->top() + 2);
    f.WebBrowser1->setLeft(f.Bird->left() + 2);
    f.WebBrowser1->bringToFront();
    f.WebBrowser1->setVisible(true);
    // The page is a windowed control: the frame shows again behind it.
    f.Bird->setVisible(true);
}

void WebBrowser1_NavigateError(Client& c) {
    c.form().WebBrowser1->setVisible(false);
    c.win.WebFailed = true;
}

void ConnectSideWindowOpeners(Client& c) {
    MainForm& f = c.form();
    using platform::MouseEvent;
    for (int i = 0; i < f.Tou.count() && i < 4; ++i)
        f.Tou[i].onMouseMove = Guarded(
            c, std::function<void(const MouseEvent&)>([&c, i](const MouseEvent&) { Tou_MouseMove(c, i); }));
    f.imgword1->onClick = Guarded(c, std::function<void()>([&c] { imgword1_Click(c); }));
    f.imgword2->onClick = Guarded(c, std::function<void()>([&c] { imgword2_Click(c); }));
    f.Lbchat->onClick = Guarded(c, std::function<void()>([&c] { Lbchat_Click(c); }));
    f.WebBrowser1->onLoaded = Guarded(c, std::function<void()>([&c] { WebBrowser1_DocumentComplete(c); }));
    f.WebBrowser1->onNavigationError =
        Guarded(c, std::function<void()>([&c] { WebBrowser1_NavigateError(c); }));
}

}  // namespace yx
