// The seat list: four seat-name frames fix the local player's seat and every seat's seat bit.
#include "connection/seat_list.h"

#include "client/client.h"
#include "connection/scheduler.h"
#include "results/hand_record.h"
#include "results/history_window.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

namespace yx {

void HandleSeatName(Client& c, MessageHeader&) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    if (!c.flags.IsSpectator) EnableTimerKeepAlive(c, false);
    for (int i = 0; i < f.OK.count(); ++i) f.OK[i].setVisible(false);
    ClearHandHistory(c);
    s.HandNo = 0;
    s.SeriesCount += 1;
    s.AwaitInfos = true;
    DeleteHandRecord(c);

    if (s.SeriesCount != 4) return;
    s.SeriesCount = 0;
    LoadTablePicture(c, f.AnNiu[2], c.win.PicButton[6]);
    c.win.ButtonOff[2] = true;
    // The own seat: the highest absolute seat whose name is the local account name.
    for (int i = 3; i >= 0; --i) {
        if (s.SeatNames[i] != c.table.Seats[0].Name) continue;
        for (int j = 0; j < 4; ++j) {
            c.table.Seats[j].SeatBit = PowerOfTwo((i + 4 - j) % 4);
            c.table.Seats[j].Name = s.SeatNames[platform::floorMod(i - j, 4)];
        }
        break;
    }
}

}  // namespace yx
