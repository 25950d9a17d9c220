// The player card Information: one player's data while the mouse is over that player's portrait.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "window/control_array.h"

namespace yx {

class Client;

// A borderless window of 220 x 331 pixels: nine caption labels in a column and their value labels.
class InformationForm {
  public:
    explicit InformationForm(Client& c);

    platform::Form window;
    ControlArray<platform::Label> Caption;  // Label1 to Label9
    ControlArray<platform::Label> Inf;  // nickname, sex, place, points, credit, logins, drops, wins, losses
};

// The player card, made (and its load handler run) on first use; its users place and show it.
InformationForm& Information(Client& c);

void Information_Form_Load(Client& c);

}  // namespace yx
