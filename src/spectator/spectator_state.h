// State of the spectator view: it keeps none of its own; the watched table lives in the seat records and
// the snapshot state of the table model, and its four player records in the connection's WatchFrames.
#pragma once

namespace yx {

struct SpectatorState {};

}  // namespace yx
