// State of the spectator view.
#pragma once

namespace yx {

struct SpectatorState {};

}  // namespace yx
