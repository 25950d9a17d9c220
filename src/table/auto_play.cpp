// Automatic play of a turn whose answer time ran out: the claim controls closed, the open offer
// answered, and on the own discard turn a tile discarded.
#include "table/auto_play.h"

#include "client/client.h"
#include "connection/frame_rings.h"
#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "results/sound_player.h"
#include "table/claims.h"
#include "table/discards.h"
#include "table/hand_evaluation.h"
#include "table/hand_layout.h"
#include "table/hand_order.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/scaling.h"

namespace yx {

namespace {

constexpr int kOfferKong = 2;  // OpState index of the kong button
constexpr int kOfferWin = 4;   // OpState index of the win button
constexpr int kKongConcealed = 0x20;

// The local hand holds 3n + 2 tiles: the local player's own discard turn.
bool OwnDiscardTurn(const Client& c) {
    return platform::floorMod(c.table.Seats[0].ConcealedCount - 2, 3) == 0;
}

bool Offered(const Client& c, int button) { return c.table.OpState[button] == 2; }

void SortOwnRun(Client& c) {
    if (c.table.HandOpened)
        SortAndShowHandPlain(c, 0, c.table.Seats[0].ConcealedCount);
    else
        SortAndShowHand(c, 0, c.table.Seats[0].ConcealedCount);
}

void AnswerWithPass(Client& c) {
    SendPass(c);
    c.flags.ClaimAnswered = true;
}

void QueueDiscard(Client& c, int code) {
    MessageHeader h;
    h.MsgType = MsgDiscard;
    h.Seat = static_cast<std::uint8_t>(c.table.Seats[0].SeatBit);
    h.Param[3] = (code & 0xFFF) | 0x4000;
    QueueMessage(c, h);
}

// Every claim button disabled, hidden and idle; the kong and chow choices hidden.
void CloseClaimControls(Client& c) {
    MainForm& f = c.form();
    for (int i = 0; i < 6; ++i) {
        platform::Image& button = f.Operation[i];
        button.setEnabled(false);
        button.setVisible(false);
        LoadTablePicture(c, button, c.win.PicOp[3 * i]);
    }
    for (int i = 0; i < 5; ++i) {
        f.Gang[i].setEnabled(false);
        f.Gang[i].setVisible(false);
    }
    for (int i = 0; i < 6; ++i) {
        f.Chi[i].setEnabled(false);
        f.Chi[i].setVisible(false);
    }
}

// The image of a discarded own tile: face down, in the board centre at the pile size, behind the rest.
void LayOwnDiscard(Client& c, int image) {
    SharedFlags& g = c.flags;
    g.TileW[0] = RoundHalfEven(SX(c, 36));
    g.TileH[0] = RoundHalfEven(SY(c, 50));
    ShowTileFace(c, image, BackFace(0, kLyingBack));
    PlaceInBoardCentre(c, image, g.TileW[0], g.TileH[0]);
    platform::Image& tile = c.form().MJ_Image[image];
    tile.sendToBack();
    tile.setVisible(true);
}

// An offered win is claimed in the player's voice; a win on another seat's discard lays that discard
// face up right of the concealed run.
void ClaimWin(Client& c) {
    SharedFlags& g = c.flags;
    SeatRecord& own = c.table.Seats[0];
    g.ClaimAnswered = true;
    if (g.SoundOn) {
        PlaySoundFile(c, VoiceFile(c, 0, QStringLiteral("09")), 0);
        SetSoundVolume(c, 3000);
    }
    SetOwnHandTileSize(c);
    if (!OwnDiscardTurn(c) && g.LastDiscardImage >= 0) {
        MainForm& f = c.form();
        const int last = own.Slot[own.FirstConcealed + own.ConcealedCount - 1].ImageNo;
        const double left = f.MJ_Image[last].left() + g.TileW[0];
        f.MJ_Image[g.LastDiscardImage].move(left, own.HandY, g.TileW[0], g.TileH[0]);
        ShowTileFace(c, g.LastDiscardImage, TileFaceOf(0, g.LastDiscard));
    }
    SendWin(c);
}

// An offered kong is requested when the hand allows it. True only when a request was queued.
bool ClaimKong(Client& c) {
    SharedFlags& g = c.flags;
    // The searches expect equal tiles side by side; the last drawn tile still stands at the end.
    SortOwnRun(c);
    if (FindAutoKongCandidates(c) || !IsHandAcceptable(c)) return false;
    ChooseKong(c);
    if (!g.ClaimAnswered) return false;  // no candidate of the offered kinds: nothing was sent
    if (c.table.KongKinds & kKongConcealed) SortOwnRun(c);
    return true;
}

// The evaluation's tile goes out of the hand; the run closes up behind it and is sorted.
void DiscardChosenTile(Client& c) {
    SharedFlags& g = c.flags;
    SeatRecord& own = c.table.Seats[0];
    MainForm& f = c.form();
    const int first = own.FirstConcealed;
    const int last = first + own.ConcealedCount - 1;

    int code = ChooseDiscardTile(c);
    int k = -1;
    for (int s = first; s <= last && k < 0; ++s)
        if ((own.Slot[s].Tile & 0xFF) == code) k = s;
    if (k < 0) {
        k = last;
        code = own.Slot[k].Tile;
    }
    const int image = own.Slot[k].ImageNo;
    g.LastDiscardImage = image;
    QueueDiscard(c, code);
    g.MayDiscard = false;
    g.LastDiscarder = 0;
    LayOwnDiscard(c, image);

    SetOwnHandTileSize(c);
    for (int j = k; j <= last - 1; ++j) {
        own.Slot[j] = own.Slot[j + 1];
        f.MJ_Image[own.Slot[j].ImageNo].move(own.HandX + static_cast<double>(j) * g.TileW[0], own.HandY);
    }
    if (c.table.HandOpened)
        SortAndShowHandPlain(c, 0, own.ConcealedCount - 1);
    else
        SortAndShowHand(c, 0, own.ConcealedCount - 1);
    own.ConcealedCount -= 1;
}

}  // namespace

void AutoPlaySmart(Client& c) {
    try {
        SharedFlags& g = c.flags;
        CloseClaimControls(c);
        bool claimed = false;
        if (Offered(c, kOfferWin) && !g.ClaimAnswered) {
            ClaimWin(c);
            claimed = true;
        }
        if (!claimed && Offered(c, kOfferKong) && !g.ClaimAnswered) claimed = ClaimKong(c);
        if (!g.ClaimAnswered) AnswerWithPass(c);
        if (OwnDiscardTurn(c) && !claimed) DiscardChosenTile(c);
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

void AutoPlaySimple(Client& c) {
    try {
        SharedFlags& g = c.flags;
        SeatRecord& own = c.table.Seats[0];
        CloseClaimControls(c);
        if (!g.ClaimAnswered) AnswerWithPass(c);
        if (!OwnDiscardTurn(c)) return;
        g.MayDiscard = false;
        const TileSlot& last = own.Slot[own.FirstConcealed + own.ConcealedCount - 1];
        QueueDiscard(c, last.Tile);
        g.LastDiscardImage = last.ImageNo;
        g.LastDiscarder = 0;
        LayOwnDiscard(c, last.ImageNo);
        own.ConcealedCount -= 1;
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

}  // namespace yx
