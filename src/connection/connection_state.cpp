// State of the connection subsystem: construction and the windows it owns.
#include "connection/connection_state.h"

#include "connection/exit_window.h"
#include "connection/game_over_window.h"
#include "connection/reconnect_window.h"
#include "platform/clock.h"
#include "platform/program_env.h"

namespace yx {

ConnectionState::ConnectionState() {
    TickFlag.attach(&WakeScheduler);
    BubbleShown.attach(&WakeScheduler);
}
ConnectionState::~ConnectionState() = default;

}  // namespace yx
