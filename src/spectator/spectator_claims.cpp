// Claims of the watched table: every seat's chow, pong, kong and win announced (once a snapshot has been
// laid), taken out of the hidden run and the discard pile, and laid out as a meld.
#include "spectator/spectator_claims.h"

#include <string>

#include "client/client.h"
#include "connection/lobby_window.h"
#include "platform/message_boxes.h"
#include "results/sound_player.h"
#include "spectator/snapshot_view.h"
#include "spectator/spectator_discard.h"
#include "table/announced_operations.h"
#include "table/claim_announcement.h"
#include "table/relative_seat.h"
#include "table/tile_codes.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

namespace yx {

namespace {

// Applies one announced operation to the watched table. It checks the hidden run, copies the
// leaving slots into the meld window MeldEnd - 2 to MeldEnd, shifts the bounds of the run and lets
// the layout helpers place the images. For seat 0, whose hidden codes are known, the codes are
// first swapped into the slots that are about to leave. LastDiscardImage, LastDiscarder and the
// previous pile position must still describe the discard being claimed. A failed check throws, and
// SpectatorApplyOperation turns that into the end of the program.
constexpr int kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32, kOpSingleKong = 64,
              kOpWin = 128;

void RequireHidden(const SeatRecord& s, int n) {
    if (s.ConcealedCount < n) platform::fail("a meld of more tiles than the hidden run holds");
}

int RequireDiscardImage(const Client& c) {
    if (c.flags.LastDiscardImage < 0) platform::fail("a claim of a discard without a tile image");
    return c.flags.LastDiscardImage;
}

// The watched hand gives up the meld's tiles: the codes named go into slots first, first + 1, ... (and the
// extra slot, when given), taken from wherever the run holds them.
void BringWatchedCodes(Client& c, int r, int first, std::initializer_list<int> codes, int extraSlot = -1,
                       int extraCode = 0) {
    if (r != 0) return;
    int k = 0;
    for (int code : codes) {
        // k counts the slots already filled, so a repeated code is not taken out of them again:
        // for a pong with first = 4, the second search skips slot 4.
        BringWatchedCode(c, first + k, code, first, k);
        ++k;
    }
    if (extraSlot >= 0) BringWatchedCode(c, extraSlot, extraCode, first, k);
}

// The claimed discard leaves its pile: the discarder's next discard takes its place again.
void TakeBackFromPile(Client& c) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    SeatRecord& d = t.Seats[g.LastDiscarder];
    // Only one earlier position is kept, so this can undo just the latest discard.
    d.DiscardX = t.PrevPileX;
    d.DiscardY = t.PrevPileY;
    if (g.LastDiscarder != 3) return;
    const int n = t.RightPileCount;
    // The count drops only if the newest entry is the claimed image; an empty pile or another
    // image on top leaves it alone.
    if (n > 0 && t.RightPileImage.contains(n - 1) && t.RightPileImage[n - 1] == g.LastDiscardImage)
        t.RightPileCount = n - 1;
}

void Announce(Client& c, int op, int r, int tile) {
    MainForm& f = c.form();
    if (op > 1) PlaceClaimBubble(c, r);
    const ClaimCaption caption = ClaimCaptionFor(c, op, tile);
    if (caption.word >= 0) LoadTablePicture(c, *f.Words, c.win.PicClaimWord[caption.word]);
    if (c.flags.SoundOn) {
        PlaySoundFile(c, caption.clip.isEmpty() ? QString() : VoiceFile(c, r, caption.clip), 0);
        SetSoundVolume(c, 3000);
    }
    // The bubble stays for two seconds before the caller moves any tile. Speak has no entry for
    // seat 0, so r must be 1 to 3.
    SleepSeconds(c, 2);
    f.Speak[r - 1].setVisible(false);
    f.Words->setVisible(false);
}

void ChowOrPong(Client& c, int op, int r, const OperationTiles& tiles) {
    SeatRecord& s = c.table.Seats[r];
    // Two tiles leave, but a third must exist because slot fc + 2 is moved below.
    RequireHidden(s, 3);
    const int image = RequireDiscardImage(c);
    const int me = s.MeldEnd, fc = s.FirstConcealed, cc = s.ConcealedCount;
    BringWatchedCodes(c, r, fc, {tiles[0], tiles[1]});
    TakeBackFromPile(c);
    s.Slot[me - 2] = s.Slot[fc];
    s.Slot[me - 1] = s.Slot[fc + 1];
    s.Slot[me].ImageNo = image;
    if (op == kOpPong)
        for (int k = 0; k < 3; ++k) {
            s.Slot[me - 2 + k].Kind = SlotPong;
            s.Slot[me - 2 + k].Tile = tiles[k];
        }
    // Closes the gap at the front of the run. With fc = 4 and cc = 13, slots 4 and 5 go to the
    // meld and slot 6 moves to 17, so the run becomes slots 7 to 17 with 11 tiles.
    s.Slot[fc + cc] = s.Slot[fc + 2];
    s.ConcealedCount -= 2;
    s.FirstConcealed += 3;
    LayChowOrPong(c, r, me, tiles);
    s.MeldEnd += 3;
}

void Kong(Client& c, int op, int r, const OperationTiles& tiles) {
    SharedFlags& g = c.flags;
    SeatRecord& s = c.table.Seats[r];
    const bool concealed = op == kOpConcealedKong;
    // The next single tile is then taken from the back of the wall; SpectatorDrawTiles sets the
    // flag to true again.
    c.table.DrawFromFront = false;
    RequireHidden(s, concealed ? 4 : 3);
    const int me = s.MeldEnd, fc = s.FirstConcealed, cc = s.ConcealedCount;
    if (concealed) {
        // With at least four hidden tiles, the last slot is never one of the first three, so the
        // fourth code has a place of its own.
        BringWatchedCodes(c, r, fc, {tiles[2], tiles[2], tiles[2]}, fc + cc - 1, tiles[2]);
    } else {
        RequireDiscardImage(c);
        BringWatchedCodes(c, r, fc, {tiles[2], tiles[2], tiles[2]});
        TakeBackFromPile(c);
    }
    s.Slot[me] = s.Slot[fc];
    s.Slot[me - 1] = s.Slot[fc + 1];
    s.Slot[me - 2] = s.Slot[fc + 2];
    // From here the fourth tile is LastDiscardImage for both kinds of kong, whether it was claimed
    // or comes from the end of the run.
    if (concealed) g.LastDiscardImage = s.Slot[fc + cc - 1].ImageNo;
    const int fourth = RequireDiscardImage(c);
    MainForm& f = c.form();
    f.MJ_Image[fourth].bringToFront();
    s.ConcealedCount -= 3;
    s.FirstConcealed += 3;
    for (int k = 0; k < 3; ++k) {
        platform::Image& im = f.MJ_Image[s.Slot[me - k].ImageNo];
        im.move(im.left(), im.top(), g.TileW[r], g.TileH[r]);
    }
    LayKong(c, r, me, concealed, fourth, tiles);
    // LayKong still sees the fourth tile counted. A run in slots 4 to 17 ends as slots 7 to 16: 14
    // tiles less 4.
    if (concealed) s.ConcealedCount -= 1;
    s.MeldEnd += 3;
}

void SingleKong(Client& c, int r, const OperationTiles& tiles) {
    SharedFlags& g = c.flags;
    SeatRecord& s = c.table.Seats[r];
    const int tile = tiles[2];
    c.table.DrawFromFront = false;
    RequireHidden(s, 1);
    const int last = s.FirstConcealed + s.ConcealedCount - 1;
    BringWatchedCodes(c, r, last, {tile});
    // MeldEnd does not advance, so this slot is only a stopover that the next chow, pong or kong
    // writes over.
    s.Slot[s.MeldEnd - 2] = s.Slot[last];
    platform::Image& im = c.form().MJ_Image[s.Slot[s.MeldEnd - 2].ImageNo];
    im.bringToFront();
    im.move(im.left(), im.top(), g.TileW[r], g.TileH[r]);
    s.ConcealedCount -= 1;
    if (tile == kRedDragon && s.RedCount == 0) s.Slot[0] = s.Slot[s.MeldEnd - 2];
    LaySingleKong(c, r, s.MeldEnd, tile);
}

}  // namespace

void SpectatorApplyOperation(Client& c, int op, int seat, const OperationTiles& tiles) {
    seat &= 15;
    if (!IsSingleSeatBit(seat)) return;
    SetSpectatorMeldSizes(c);
    try {
        const int r = RelativeSeatOf(c, seat);
        // Seat 0 is left out because it has no speech bubble.
        if (r != 0 && SnapshotLaid(c)) Announce(c, op, r, tiles[2]);
        switch (op) {
            case kOpChow:
            case kOpPong:
                ChowOrPong(c, op, r, tiles);
                break;
            case kOpExposedKong:
            case kOpConcealedKong:
                Kong(c, op, r, tiles);
                break;
            case kOpSingleKong:
                SingleKong(c, r, tiles);
                break;
            case kOpWin:
                MarkFirstWinner(c, r);
                break;
            default:
                break;
        }
        // Runs for an unknown code and a win too, after any slot changes, so it works on the new
        // bounds of the run.
        RepairSpectatorStacking(c, op == kOpSingleKong);
    } catch (const platform::RuntimeError& e) {
        ShowMessageBox(c, QStringLiteral("操作错误，请退出后重新游戏！"));
        ShowMessageBox(c, QStringLiteral("旁观时间已到，请重新加入游戏！"));
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

}  // namespace yx
