// The exit window frmExit: the player's confirmation before leaving the table.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

namespace yx {

class Client;

class ExitWindow {
public:
    explicit ExitWindow(Client& c);
    platform::Form window;                   // caption "退出"
    platform::Label* Label1 = nullptr;       // "您真的要退出吗？"
    platform::Label* Label2 = nullptr;       // the warning while a hand runs
    platform::Image* pbCloseMe = nullptr;    // OK: leave
    platform::Image* pbCancel = nullptr;     // Cancel
    bool loaded = false;   // between its load and its unload
    bool leaving = false;  // OK is being handled (a second click does nothing)
};

// The exit window, loaded (frmExit_Form_Load) when it is not.
ExitWindow& LoadExitWindow(Client& c);
// Whether the window is loaded and visible.
bool ExitWindowVisible(const Client& c);
// Centres the window over the main window, shows the warning only while a hand runs and the client is
// not a spectator, and shows it modeless.
void ShowExitWindow(Client& c);
// The exit tool button: hides the window when it is visible, otherwise shows it.
void ToggleExitWindow(Client& c);
// Unloads the window (it is hidden and loaded afresh next time).
void UnloadExitWindow(Client& c);

void frmExit_Form_Load(Client& c);
void frmExit_pbCancel_Click(Client& c);
void frmExit_pbCloseMe_Click(Client& c);

}  // namespace yx
