// A client watching a table, for the tests of the spectator view: the watched player at RelativeSeat 0,
// the walls standing, and the deals, draws, discards and announcements of a hand fed to the spectator
// view as the dispatcher would.
#pragma once

#include <vector>

#include "spectator/spectator_claims.h"
#include "spectator/spectator_discard.h"
#include "spectator/spectator_draw.h"
#include "support/hand_table.h"
#include "table/hand_layout.h"
#include "table/wall.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace testing_support {

struct SpectatorTable : HandTable {
    explicit SpectatorTable(QSize screen = {1280, 1024}, int watchedSeat = 0) : HandTable(screen, watchedSeat) {
        c.flags.IsSpectator = true;
        t.sound.requireExistingFiles = false;
    }

    // Deals and draws go to the spectator view.
    void deal(int r, const std::vector<int>& four) override {
        platform::CheckedArray<int, 4> p;
        for (int k = 0; k < 4; ++k) p[k] = four.at(static_cast<std::size_t>(k));
        yx::SpectatorDrawTiles(c, bit(r), 4, p);
    }
    void draw(int r, int tile = 0) override {
        platform::CheckedArray<int, 4> p;
        p[3] = tile;
        yx::SpectatorDrawTiles(c, bit(r), 1, p);
    }
    void sdeal(int r, std::vector<int> four = {0, 0, 0, 0}) { deal(r, four); }
    void sdraw(int r, int tile = 0) { draw(r, tile); }
    void sdiscard(int r, int tile) { yx::SpectatorShowDiscard(c, bit(r), tile); }
    void sop(int r, int op, int t0, int t1, int t2) {
        yx::OperationTiles tiles;
        tiles[0] = t0;
        tiles[1] = t1;
        tiles[2] = t2;
        yx::SpectatorApplyOperation(c, op, bit(r), tiles);
    }
    // A started hand, dealt, with the wild tile known (the indicator placed by the wild dice 2 and 3).
    void playedHand(const std::vector<int>& own, int wild = 0x29, int indicator = 0x28) {
        startHand(0);
        dealAll(0, own);
        placeWildTile(wild, indicator);
    }

    const yx::SeatRecord& seat(int r) const { return c.table.Seats[r]; }
    platform::Image& slotImage(int r, int s) const { return im(seat(r).Slot[s].ImageNo); }
    double sx() const { return c.flags.ScaleX; }
    double sy() const { return c.flags.ScaleY; }
    double X(int r) const { return seat(r).HandX; }
    double Y(int r) const { return seat(r).HandY; }
};

// The watched player's hand of the tests: three 1s of dots, three 5s of bamboo, East, West, North, a
// pair of red dragons, 3 and 8 of dots, and a 9 of bamboo for the dealer's fourteenth.
inline const std::vector<int> kWatchedHand = {0x81, 0x81, 0x81, 0x25, 0x25, 0x25, 0x11,
                                              0x13, 0x14, 0x15, 0x15, 0x83, 0x88, 0x29};

}  // namespace testing_support
