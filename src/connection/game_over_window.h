// The game-over notice frmOtherExit: a closed game's text, with a way back to the lobby or a stay.
#pragma once

#include <QString>

#include "platform/controls.h"
#include "platform/form.h"

namespace yx {

class Client;

class GameOverWindow {
  public:
    explicit GameOverWindow(Client& c);
    platform::Form window;                 // caption "退出", over a background picture
    platform::Label* Label1 = nullptr;     // the text
    platform::Image* imgOK = nullptr;      // back to the lobby
    platform::Image* imgCancel = nullptr;  // stay and look at the table
    bool loaded = false;                   // between its load and its unload
    bool leaving = false;                  // back to the lobby is being handled (a second click does nothing)
};

// The notice, loaded (frmOtherExit_Form_Load) when it is not.
GameOverWindow& LoadGameOverWindow(Client& c);
// Shows the notice with a text: topmost, centred over the main window, modeless.
void ShowGameOverNotice(Client& c, const QString& text);
// Unloads the notice (it is hidden and loaded afresh next time).
void UnloadGameOverWindow(Client& c);

void frmOtherExit_Form_Load(Client& c);
// Leaves the table completely and hands over to the lobby; without a lobby window the program ends.
void frmOtherExit_imgOK_Click(Client& c);
// Stays at the closed table: the start button then leaves instead of starting a hand.
void frmOtherExit_imgCancel_Click(Client& c);

}  // namespace yx
