// State of the results, sound and side-window subsystem.
#pragma once

namespace yx {

struct ResultsState {};

}  // namespace yx
