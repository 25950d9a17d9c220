// The main window MainForm and every control it holds, in their design state.
#include "window/main_form.h"

namespace yx {

MainForm::MainForm(Client&) { Pic1 = new platform::Container(&window, 1.0); }

MainForm::~MainForm() = default;

}  // namespace yx
