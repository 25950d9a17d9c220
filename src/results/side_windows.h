// The side windows' keeping, their common set-up, handlers and dragging, and clearing them on leaving.
#pragma once

#include <functional>
#include <memory>

#include "platform/controls.h"

namespace platform {
class Form;
}

namespace yx {

class Client;
class ScoreForm;
class HeroForm;
class InformationForm;
class TalkForm;
class HuifuForm;
class VosSetForm;

// Each window is made the first time anything touches it and then only hidden.
struct SideWindows {
    SideWindows();
    ~SideWindows();
    std::unique_ptr<ScoreForm> Score;
    std::unique_ptr<HeroForm> Hero;
    std::unique_ptr<InformationForm> Information;
    std::unique_ptr<TalkForm> Talk;
    std::unique_ptr<HuifuForm> huifu;
    std::unique_ptr<VosSetForm> VosSet;
};

SideWindows& SideWindowsOf(Client& c);

// The first step of every side window's load handler: the window stays opaque (the platform never asks
// for layered windows) and belongs to the table window, so that it stands above the table while it is
// shown; when centred, it is placed once in the middle of the table window.
void SetUpSideWindow(Client& c, platform::Form& window, bool centreOnTable);

// Handlers of the side windows' controls, run guarded like every event of the client; the mouse
// handler ignores where the mouse is.
std::function<void()> ClickHandler(Client& c, std::function<void()> f);
std::function<void(const platform::MouseEvent&)> MouseHandler(Client& c, std::function<void()> f);

// Moves the window with the mouse, as if its title bar had been grabbed.
void DragSideWindow(platform::Form& window);

// The side-window step of leaving the table: portraits, names, lines and totals of both boards are
// emptied and both boards hidden.
void ClearSideBoards(Client& c);

// The colours of the designs, written as the 0x00BBGGRR values of the window designs.
constexpr platform::Rgb FromBgr(unsigned v) {
    return platform::Rgb{static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                         static_cast<int>((v >> 16) & 0xFF)};
}

}  // namespace yx
