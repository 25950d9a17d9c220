// Readying the table for the coming hand: the table cleared once, then the ready message to the server.
#include "connection/ready_message.h"

#include <cstdint>

#include "client/client.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "table/game_reset.h"
#include "window/table_reset.h"

namespace yx {

void ClearTableForComingHand(Client& c) {
    if (c.conn.TableCleared) return;
    ClearTableForNewHand(c);
    ResetTableView(c);
    ResetGameStateAndBuffers(c);
    c.conn.TableCleared = true;
}

void QueueReadyMessage(Client& c) {
    MessageHeader ready;
    ready.MsgType = MsgSeatStatus;
    ready.Seat = static_cast<std::uint8_t>(c.table.Seats[0].SeatBit);
    ready.Param[3] = 1;
    QueueMessage(c, ready);
}

}  // namespace yx
