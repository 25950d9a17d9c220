// The table snapshot: the table message (type 41) that resets the board, the four seat messages
// (type 40) that lay each seat, and the completion that redraws the wall, the wild tile, the indicator
// and the discard piles.
#include "table/snapshot.h"

#include "client/client.h"
#include "connection/lobby_window.h"
#include "spectator/restored_discards.h"
#include "table/game_reset.h"
#include "table/hand_layout.h"
#include "table/hand_order.h"
#include "table/relative_seat.h"
#include "table/snapshot_seat.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/scaling.h"
#include "window/table_reset.h"
#include "window/tool_buttons.h"

namespace yx {

namespace {

constexpr int kSnapshotButtons = 3;  // send, chat log, start/continue
constexpr int kPictures = 180;

int Wrap(int p) { return (p % kWallSize + kWallSize) % kWallSize; }

// Whether wall position p lies in the range from..to, which wraps past 135 when from > to.
bool InRange(int p, int from, int to) { return from <= to ? p >= from && p <= to : p >= from || p <= to; }

void ShowLyingBack(Client& c, int p) {
    c.form().MJ_Image[p].setVisible(true);
    ShowTileFace(c, p, BackFace(p / 34, kLyingBack));
}

// Whether the pool of this series has taken wall position p.
bool TakenByPool(const Client& c, int p) {
    const int taken = c.table.Snapshot.ResumeTaken;
    return taken >= kWallSize || Wrap(p - c.table.FrontDrawPos) < taken;
}

// The own hand as live play holds it: face up, the wild tiles gathered and counted, sorted as an opened
// or closed hand is.
void ShowOwnHandLive(Client& c) {
    TableState& t = c.table;
    SeatRecord& own = t.Seats[0];
    t.HandOpened = own.MeldEnd > 3;
    SetOwnHandTileSize(c);
    if (!t.HandOpened) {
        SortAndShowHand(c, 0, own.ConcealedCount);
        return;
    }
    SortAndShowHandPlain(c, 0, own.ConcealedCount);
    int n = 0;
    while (n < own.ConcealedCount && own.Slot[own.FirstConcealed + n].Tile == t.WildTile) ++n;
    own.WildCount = n;
}

}  // namespace

int RequireSnapshotFace(int face) {
    if (face < 0 || face >= kPictures) platform::fail("a tile code with no picture in a snapshot");
    return face;
}

int NextSnapshotImage(Client& c) {
    SnapshotState& z = c.table.Snapshot;
    const int image = Wrap(c.table.FrontDrawPos + z.ResumeTaken);
    z.ResumeTaken += 1;
    c.form().MJ_Image[image].setVisible(true);
    return image;
}

bool SnapshotImageFits(const Client& c) {
    const SnapshotState& z = c.table.Snapshot;
    if (z.ResumeTaken >= kWallSize) return false;
    const int image = Wrap(c.table.FrontDrawPos + z.ResumeTaken);
    if (z.RedrawnFrom >= 0 && InRange(image, z.RedrawnFrom, z.RedrawnTo)) return false;
    return image != z.RedrawnEndStack;
}

void HandleResumeTable(Client& c, MessageHeader& h) {
    MainForm& f = c.form();
    SnapshotState& z = c.table.Snapshot;
    for (int i = 0; i < kSnapshotButtons; ++i) c.win.ButtonOff[i] = true;
    ClearTableForNewHand(c);
    ResetTableView(c);
    ResetGameState(c);
    c.conn.TableCleared = true;
    for (int i = 0; i < kSnapshotButtons; ++i) {
        f.AnNiu[i].setEnabled(false);
        LoadTablePicture(c, f.AnNiu[i], c.win.PicButton[2 * i + 1]);
    }
    z.ButtonsOff = !c.flags.IsSpectator;

    const int seat = h.Seat & 15;
    f.Zhuang->setCaption(QStringLiteral("北西南东北西南").mid(BitIndex(seat), 1));
    f.Host->setVisible(true);
    f.Zhuang->setVisible(true);
    f.Zhuang->bringToFront();

    z.ResumeDealer = seat;
    c.table.WildTile = h.Param[2] & 0xFF;
    c.table.IndicatorTile = h.Param[3] & 0xFF;
    z.ResumeDice[0] = h.Param[0] & 0xFF;
    z.ResumeDice[1] = h.Param[1] & 0xFF;

    z.SeriesOpen = true;
    z.SeatsLaid = 0;
    z.ResumeTaken = 0;
    z.RedrawnFrom = z.RedrawnTo = z.RedrawnEndStack = -1;
}

void HandleResumeSeat(Client& c, MessageHeader& h) {
    SnapshotState& z = c.table.Snapshot;
    if (!z.SeriesOpen) return;
    const int r = RelativeSeatOf(c, h.Seat & 15);
    h.Seat = static_cast<std::uint8_t>(r);
    if (r == 0) c.conn.Players[0].ShowHand = 0;
    z.ResumeDiscards[r] = h.Aux2;

    z.SeatsLaid += 1;
    const int front = h.Param[1] & 0xFF, back = h.Param[3] & 0xFF;
    if (z.SeatsLaid == 1) {
        z.ResumeFrontUsed = front;
        z.ResumeBackUsed = back;
        z.ResumeTaken = 0;
    }
    z.ResumeFrontUsed = std::max(z.ResumeFrontUsed, front);
    z.ResumeBackUsed = std::min(z.ResumeBackUsed, back);

    LaySnapshotSeat(c, r);
    if (z.SeatsLaid < 4) return;
    z.SeriesOpen = false;
    z.SeatsLaid = 0;
    FinishSnapshot(c);
}

void FinishSnapshot(Client& c) {
    TableState& t = c.table;
    SnapshotState& z = t.Snapshot;
    MainForm& f = c.form();

    // The wild tile's large face.
    const int wild = t.WildTile & 0xFF;
    f.WL_Image->setVisible(true);
    LoadTablePicture(c, *f.WL_Image,
                     c.win.PicTile[kLargeFaces + 9 * BitIndex(wild >> 4) + (wild & 15) - 1]);

    // The pointers and the remaining wall, face down, with the stack at its back end.
    const bool odd = z.ResumeBackUsed % 2 != 0;
    const int back = Wrap(t.BackDrawPos + z.ResumeBackUsed + (odd ? 1 : -3));
    t.BackDrawPos = back;
    // The front pointer goes past every image the seats took and the indicator's, whatever the front
    // count says: a count below them would let the next draws take tiles that lie in a hand.
    int front = Wrap(t.FrontDrawPos + z.ResumeFrontUsed);
    const int pooled = z.ResumeTaken + 1;
    if (pooled < kWallSize && Wrap(front - t.FrontDrawPos) < pooled) front = Wrap(t.FrontDrawPos + pooled);
    z.RedrawnFrom = front;
    z.RedrawnTo = back;
    for (int p = front;; p = Wrap(p + 1)) {
        // A position the pool has taken already lies in a hand, a meld or a side pile.
        if (!TakenByPool(c, p)) ShowLyingBack(c, p);
        if (p == back) break;
    }
    const int end = Wrap(back + (odd ? 1 : -1));
    if (odd) {
        z.RedrawnEndStack = end;
        if (!TakenByPool(c, end)) ShowLyingBack(c, end);
    } else if (!TakenByPool(c, end)) {
        // The upper tile over the back pointer's lower one is gone.
        f.MJ_Image[end].setVisible(false);
    }

    // The indicator, then the discard piles, from the pool.
    t.IndicatorPos = -1;
    if (SnapshotImageFits(c)) {
        const int p = NextSnapshotImage(c);
        RestoreWildIndicator(c, p);
        t.IndicatorPos = p;
    }
    LayRestoredDiscards(c);
    // Nothing is left to file: the next draw files no discard, yet the last pile tile can be claimed.
    t.DiscardTaken = true;

    t.FrontDrawPos = front;
    z.SnapshotLaid = true;
    if (!c.flags.IsSpectator) ShowOwnHandLive(c);
}

void RestoreWildIndicator(Client& c, int position) {
    static constexpr int kW[4] = {36, 48, 30, 48}, kH[4] = {50, 35, 36, 35}, kLift[4] = {22, 20, 16, 20};
    try {
        TableState& t = c.table;
        MainForm& f = c.form();
        const int side = t.BackDrawPos / 34;
        const int s = (t.IndicatorTile / 16) % 16, k = t.IndicatorTile % 16;
        platform::Image& im = f.MJ_Image[position];
        const platform::Image& under = f.MJ_Image[t.BackDrawPos];
        im.move(under.left(), under.top() - kLift[side], RoundHalfEven(SX(c, kW[side])),
                RoundHalfEven(SY(c, kH[side])));
        ShowTileFace(c, position, RequireSnapshotFace(36 * side + 9 * BitIndex(s) + k - 1));
        if (t.BackDrawPos % 2 == 0) im.bringToFront();
        im.setVisible(true);
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

void GiveBackSnapshotButtons(Client& c) {
    SnapshotState& z = c.table.Snapshot;
    if (!z.ButtonsOff) return;
    z.ButtonsOff = false;
    MainForm& f = c.form();
    for (int i = 0; i < kSnapshotButtons; ++i) {
        c.win.ButtonOff[i] = false;
        f.AnNiu[i].setEnabled(true);
        LoadTablePicture(c, f.AnNiu[i], c.win.PicButton[ToolButtonNormalPicture(c, i)]);
    }
}

}  // namespace yx
