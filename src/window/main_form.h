// The main window MainForm and every control it holds, in their design state.
#pragma once

#include <memory>

#include "platform/container.h"
#include "platform/form.h"

namespace yx {

class Client;

class MainForm {
public:
    explicit MainForm(Client& c);
    ~MainForm();

    platform::Form window;  // the main window itself (twips)
    platform::Container* Pic1 = nullptr;  // the board (pixels)
};

}  // namespace yx
