// The player card Information: one player's data while the mouse is over that player's portrait.
#include "results/player_card.h"

#include <QFont>

#include "client/client.h"
#include "results/side_window_look.h"
#include "results/side_windows.h"
#include "window/design_pictures.h"

namespace yx {

namespace {
// Builds the player card as two parallel columns of nine labels, captions on the left and values
// on the right. Information makes the card on first use, stores it among the side windows and runs
// the load handler, which overrides part of the look that the constructor gave the value labels.
// The values have no text of their own here; code that shows a player fills them through Inf.
constexpr double T = platform::kTwipsPerPixel;
constexpr double kCaptionX[9] = {22, 24, 24, 24, 24, 22, 22, 22, 22};
}  // namespace

InformationForm::InformationForm(Client&) {
    QFont::insertSubstitution(QStringLiteral("隶书"), QStringLiteral("Noto Serif CJK SC"));
    window.setBorderless(true);
    // The card opens under a mouse passing over a portrait: the keyboard stays where it was (in the
    // chat line, say), as for the result board.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setCaption(QStringLiteral("玩家信息"));
    window.setBackColor(FromBgr(0x00808000));
    SetDesignBackground(window, QStringLiteral("Information.png"));
    window.placeTwips(0, 0, 220 * T, 331 * T);

    const QString captions[9] = {
        QStringLiteral("玩家昵称"), QStringLiteral("性    别"), QStringLiteral("所 在 地"),
        QStringLiteral("积    分"), QStringLiteral("信 用 度"), QStringLiteral("登录次数"),
        QStringLiteral("掉线次数"), QStringLiteral("胜场次数"), QStringLiteral("败场次数")};
    for (int k = 0; k < 9; ++k) {
        const double y = 40 + 32 * k;
        platform::Label& cap = window.addLabel();
        cap.setTransparent(true);
        cap.setFont(platform::Font{QStringLiteral("隶书"), 14.25, true});
        cap.setForeColor(platform::Rgb{255, 236, 170});
        cap.setWordWrap(false);
        cap.setCaption(captions[k]);
        cap.move(kCaptionX[k] * T, (y - 4) * T, 100 * T, 24 * T);
        Caption.add(cap);

        platform::Label& inf = window.addLabel();
        inf.setTransparent(false);
        inf.setBackColor(FromBgr(0x0080FF80));
        inf.setWordWrap(false);
        inf.move(128 * T, y * T, 68 * T, 15 * T);
        Inf.add(inf);
    }
}

InformationForm& Information(Client& c) {
    SideWindows& w = SideWindowsOf(c);
    if (!w.Information) {
        // The pointer has to be stored before the load handler runs, since that handler
        // dereferences it without a check.
        w.Information = std::make_unique<InformationForm>(c);
        Information_Form_Load(c);
    }
    return *w.Information;
}

void Information_Form_Load(Client& c) {
    InformationForm& f = *SideWindowsOf(c).Information;
    SetUpSideWindow(c, f.window, false);
    // The values take their own size on the card's picture: 12 pt, no background of their own.
    for (int k = 0; k < 9; ++k) {
        platform::Label& inf = f.Inf[k];
        inf.setFontSize(12);
        inf.setTransparent(true);
        inf.setForeColor(platform::Rgb{255, 255, 255});
        // The left edge stays at 128 pixels and the width grows to 84, so the label ends at 212,
        // inside the 220-pixel card. For k = 2 the top is 40 + 64 - 2 = 102.
        inf.move(inf.left(), (40 + 32 * k - 2) * T, 84 * T, 20 * T);
    }
}

}  // namespace yx
