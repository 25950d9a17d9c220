// Setting up a watched table: the four buffered player records placed around the watched player.
#include "spectator/table_setup.h"

#include "client/client.h"
#include "connection/player_info.h"
#include "connection/player_messages.h"
#include "spectator/snapshot_view.h"
#include "table/relative_seat.h"
#include "table/tile_helpers.h"
#include "table/wall.h"
#include "window/hand_animations.h"

namespace yx {

int SpectatorFrontPos(int i, int d0, int d1) {
    const long long side = platform::floorMod(static_cast<long long>(i) + 13 - d0, 4);
    return static_cast<int>(platform::floorMod(2 * (17 * side + d0 + d1), kWallSize));
}

void SetupSpectatorTable(Client& c) {
    ConnectionState& s = c.conn;
    TableState& t = c.table;

    // 1. The four records, decoded before anything is placed.
    platform::CheckedArray<PlayerInfo, 4> records;
    platform::CheckedArray<int, 4> bits;
    for (int k = 0; k < 4; ++k) {
        ParsePlayerInfo(records[k], s.WatchFrames[k]);
        bits[k] = s.WatchFrames[k][6] & 15;
    }

    // 2. The watched player at the bottom, the others where their seat bits put them.
    for (int k = 0; k < 4; ++k) {
        if (!IsSingleSeatBit(bits[k]) || records[k].PlayerId != s.Players[0].PlayerId) continue;
        const int w = bits[k];
        t.Seats[0].SeatBit = w;
        t.Seats[0].Name = records[k].Account;
        ShowCompass(c);
        s.Players[0] = records[k];
        for (int j = 0; j < 4; ++j) {
            if (!IsSingleSeatBit(bits[j])) continue;
            const int r = static_cast<int>(platform::floorMod(BitIndex(w) - BitIndex(bits[j]), 4));
            if (r == 0) continue;  // the watched player's own bit
            t.Seats[r].SeatBit = bits[j];
            t.Seats[r].Name = records[j].Account;
            s.Players[r] = records[j];
        }
        break;
    }

    // 3. The dealer and the wall pointers of the latest snapshot.
    const int dealer = ResumeDealer(c) & 15;
    for (int i = 0; i < 4 && IsSingleSeatBit(dealer); ++i) {
        if (t.Seats[i].SeatBit != dealer) continue;
        t.Seats[i].Dealer = -1;
        t.FrontDrawPos = SpectatorFrontPos(i, ResumeDie(c, 0), ResumeDie(c, 1));
        t.BackDrawPos = (t.FrontDrawPos + 134) % kWallSize;
        break;
    }

    // 4. Portraits, names, coins and levels.
    for (int r = 0; r < 4; ++r) ShowPlayerLabels(c, r);
}

}  // namespace yx
