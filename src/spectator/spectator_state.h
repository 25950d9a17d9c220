// State of the spectator view.
#pragma once

#include "platform/error.h"

namespace yx {

struct SpectatorState {
    // The latest table snapshot as the spectator view reads it.
    bool SnapshotLaid = false;
    int ResumeDealer = 0;
    platform::CheckedArray<int, 2> ResumeDice;
};

}  // namespace yx
