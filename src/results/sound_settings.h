// The sound settings window VosSet: the music, system-sound and function-sound switches and the voice choice.
#pragma once

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/form.h"

namespace yx {

class Client;

// A window with an inside of 221 x 331 pixels on its background picture: the captions Image1(0..3) of the
// four options, the switch buttons Command2(0..3) beside them, and OK Command1(0) and Cancel Command1(1).
class VosSetForm {
  public:
    explicit VosSetForm(Client& c);

    platform::Form window;
    platform::CheckedArray<platform::Image*, 4> Image1{};
    platform::CheckedArray<platform::Image*, 4> Command2{};
    platform::CheckedArray<platform::Image*, 2> Command1{};
    // Per switch button: clicked an odd number of times since the window loaded or OK or Cancel was last
    // clicked.
    platform::CheckedArray<bool, 4> PendingToggle{};
};

// The sound settings window, made (and its load handler run) on first use.
VosSetForm& VosSet(Client& c);

void VosSet_Form_Load(Client& c);
// A switch button: 0 music, 1 system sounds, 2 function sounds, 3 the voice choice.
void VosSet_Command2_Click(Client& c, int index);
// OK (0) keeps the switches; Cancel (1) turns back the switches clicked since the last OK or Cancel.
void VosSet_Command1_Click(Client& c, int index);

// The settings tool button: hides a visible settings window, otherwise shows it above the lower right
// corner of the board.
void ToggleSoundSettings(Client& c);

}  // namespace yx
