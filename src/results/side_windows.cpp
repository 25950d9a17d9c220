// The side windows' keeping, their common set-up, handlers and dragging, and clearing them on leaving.
#include "results/side_windows.h"

#include "client/client.h"
#include "platform/form.h"
#include "platform/program_env.h"
#include "results/chat_log.h"
#include "results/history_window.h"
#include "results/player_card.h"
#include "results/quick_phrases.h"
#include "results/result_window.h"
#include "results/sound_settings.h"
#include "window/main_form.h"

namespace yx {

// Holds the side windows for a client and gives them common behaviour. SideWindowsOf makes the
// holder on first use, and each window's own accessor fills its slot. Load handlers call
// SetUpSideWindow, while constructors wrap their callbacks with ClickHandler or MouseHandler.
SideWindows::SideWindows() = default;
// Defined here because the header only forward-declares the window classes, and unique_ptr needs
// the complete types to delete them.
SideWindows::~SideWindows() = default;

SideWindows& SideWindowsOf(Client& c) {
    if (!c.results.Windows) c.results.Windows = std::make_shared<SideWindows>();
    return *c.results.Windows;
}

void SetUpSideWindow(Client& c, platform::Form& window, bool centreOnTable) {
    // Layered (translucent) side windows exist only on the one platform version that this platform
    // never reports, so the windows stay opaque.
    static_assert(!platform::layeredWindowsSupported());
    platform::Form& table = c.form().window;
    window.setOwner(&table);
    // Without centring, the window keeps the position it already has.
    if (!centreOnTable) return;
    const double w = window.widthTwips(), h = window.heightTwips();
    // Half the size difference goes on each side: a table at 1000, 9000 wide, puts a 9600 wide
    // window at 1000 - 300 = 700.
    window.placeTwips(table.leftTwips() + (table.widthTwips() - w) / 2,
                      table.topTwips() + (table.heightTwips() - h) / 2, w, h);
}

std::function<void()> ClickHandler(Client& c, std::function<void()> f) { return Guarded<>(c, std::move(f)); }

std::function<void(const platform::MouseEvent&)> MouseHandler(Client& c, std::function<void()> f) {
    return Guarded<const platform::MouseEvent&>(
        c, std::function<void(const platform::MouseEvent&)>(
               [f = std::move(f)](const platform::MouseEvent&) { f(); }));
}

void DragSideWindow(platform::Form& window) { window.startSystemMove(); }

void ClearSideBoards(Client& c) {
    // These calls make a board that does not exist yet, so clearing works even if neither was
    // opened.
    HeroForm& h = Hero(c);
    ScoreForm& s = Score(c);
    for (int i = 0; i < 4; ++i) {
        h.Tou[i].clearPicture();
        h.ID[i].setCaption(QString());
        h.Num->clear();
        h.Grade[i].clear();
        h.window.hide();
        s.Tou[i].clearPicture();
        s.ID[i].setCaption(QString());
        s.State[i].clear();
        s.State[i + 4].clear();
        s.window.hide();
        // Only the caption is emptied; RunningTotal keeps its value.
        h.sumScore[i].setCaption(QString());
    }
}

}  // namespace yx
