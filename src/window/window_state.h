// State of the table window that is not a control: picture tables, tool-button flags, away mode.
#pragma once

namespace yx {

struct WindowState {};

}  // namespace yx
