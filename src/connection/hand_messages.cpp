// The messages that carry the play of a hand: deal, discard, hand start, claim offer, announced
// operation, wild tile and reveal.
#include "connection/hand_messages.h"

#include "client/client.h"
#include "connection/exit_window.h"
#include "connection/lobby_window.h"
#include "connection/scheduler.h"
#include "platform/free_memory.h"
#include "results/hand_settlement.h"
#include "results/sound_player.h"
#include "spectator/spectator_claims.h"
#include "spectator/spectator_discard.h"
#include "spectator/spectator_draw.h"
#include "table/announced_operations.h"
#include "table/deal_and_draw.h"
#include "table/discards.h"
#include "table/game_reset.h"
#include "table/hand_order.h"
#include "table/reveal.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_helpers.h"
#include "table/wall.h"
#include "window/hand_animations.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/table_reset.h"

namespace yx {

namespace {

// Carries the server's play messages into the table state and the main form. Each handler reads
// the decoded header, and some also read raw bytes of CurFrame; spectators mostly take separate
// paths with their own drawing and discard functions. A hand start clears the seen-tile counts and
// idles the claim buttons, which later offers enable and later operations and the wild tile build
// on. Animations may let other events run, so the handlers that play them compare the client's
// epoch afterwards and stop if it has changed.
constexpr int kSoundDiscard = 2;
constexpr int kSoundDeal = 3;

void PlayMessageSound(Client& c, int sound) {
    // With sound off, neither the file nor the volume is touched.
    if (!c.flags.SoundOn) return;
    PlaySoundFile(c, c.results.SoundFile[sound], 0);
    SetSoundVolume(c, 3000);
}

// One more of a tile seen on the table; a code that is no tile is a run-time error.
void CountSeen(Client& c, int tile, int n) {
    // The check comes before the code is split into suit and rank, since both are used as indexes
    // into SeenCount.
    RequireTileCode(tile);
    c.table.SeenCount[BitIndex(TileSuitBit(tile))][TileRank(tile)] += n;
}

// The claim button and its offered picture for each offer bit (-1: the bit names no button).
constexpr int kOfferButton[8] = {5, -1, 0, 1, 2, 2, 2, 4};

}  // namespace

void HandleDeal(Client& c, MessageHeader& header) {
    // Cleared for players and spectators alike before any tile is drawn.
    c.table.DiscardTaken = false;
    PlayMessageSound(c, kSoundDeal);
    if (c.flags.IsSpectator)
        SpectatorDrawTiles(c, header.Seat, 4, header.Param);
    else
        DrawTiles(c, header.Seat, 4, header.Param);
}

void HandleDraw(Client& c, MessageHeader& header) {
    if (c.flags.IsSpectator)
        SpectatorDrawTiles(c, header.Seat, 1, header.Param);
    else
        DrawTiles(c, header.Seat, 1, header.Param);
}

void HandleDiscard(Client& c, MessageHeader& header) {
    PlayMessageSound(c, kSoundDiscard);
    if (c.flags.IsSpectator)
        SpectatorShowDiscard(c, header.Seat, header.Param[3] & 0xFF);
    else
        ShowDiscard(c, header.Seat, header.Param[3]);
}

void HandleHandStart(Client& c, MessageHeader& header) {
    ConnectionState& s = c.conn;
    MainForm& f = c.form();

    if (ExitWindowVisible(c)) UnloadExitWindow(c);
    // A new hand: the memory the hands before freed goes back to the system, so that the heap stays as
    // resident as the blocks in use however long the evening.
    platform::returnFreeMemory();
    s.GameClosed = false;
    if (c.flags.IsSpectator) {
        ClearTableForNewHand(c);
        ResetTableView(c);
        ResetGameState(c);
        s.TableCleared = true;
        CloseSettlementBoard(c);  // nobody presses continue for a spectator
    }
    ArmBlock(c, BlockBlink);
    s.HandStarted = 1;
    c.flags.HandRunning = true;
    for (int i = 0; i < 4; ++i) f.OK[i].setVisible(false);
    s.ResultPending = true;
    s.HandNo += 1;

    // The walls and the dice yield to other events: a table reset meanwhile ends this hand start.
    const unsigned long long epoch = c.epoch();
    ResetTableView(c);
    AnimateWallBuild(c);
    if (c.epoch() != epoch) return;

    int dealer = -1;
    for (int r = 0; r < 4 && dealer < 0; ++r)
        if (header.Seat != 0 && c.table.Seats[r].SeatBit == header.Seat) dealer = r;
    if (dealer < 0) {
        ShowMessageBox(c, QStringLiteral("有玩家退出，游戏结束！"));
        RestoreLobbyAndEnd(c, EndCause::NoDealer);
    }
    c.table.Seats[dealer].Dealer = -1;
    AnimateDiceRoll(c, dealer, std::span<int>(header.Param.begin(), header.Param.end()));
    if (c.epoch() != epoch) return;
    SetHandStartPointers(c, dealer, header.Param, s.CurFrame[kPayloadStart], s.CurFrame[kPayloadStart + 1]);

    f.ZhiNan->setVisible(true);
    f.Host->setVisible(true);
    f.Zhuang->setVisible(true);
    f.Zhuang->bringToFront();
    for (auto& row : c.table.SeenCount) row.fill(0);
    for (int k = 0; k < 6; ++k) {
        platform::Image& button = f.Operation[k];
        button.setVisible(false);
        button.setEnabled(false);
        LoadTablePicture(c, button, c.win.PicOp[3 * k]);
    }
}

void HandleActionOffer(Client& c, MessageHeader& header) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    MainForm& f = c.form();
    // A spectator answers no offer: its claim buttons and its turn stay idle.
    if (c.flags.IsSpectator) return;
    // Only the low four bits name the seat, so higher bits in either value do not spoil the match.
    if ((header.Seat & 15) != (t.Seats[0].SeatBit & 15)) return;

    int bits = header.Param[0];
    g.ClaimAnswered = false;
    g.ActionState = 0;
    t.OpState.fill(0);
    // Takes the offer apart from its lowest bit. An offer of 145 (128 + 16 + 1) has bits 0, 4 and
    // 7 set, which enables buttons 5, 2 and 4.
    for (int i = 0; i < 8; ++i) {
        const bool set = bits % 2 != 0;
        bits /= 2;
        const int k = kOfferButton[i];
        if (!set || k < 0) continue;
        f.Operation[k].setEnabled(true);
        LoadTablePicture(c, f.Operation[k], c.win.PicOp[3 * k + 1]);
        t.OpState[k] = 2;
        // Three bits share button 2, so the whole offer value is kept to tell them apart: 80 sets
        // bits 4 and 6, enables that one button and stores 80.
        if (k == 2) t.KongKinds = header.Param[0];
    }
    for (int k = 0; k < 6; ++k) {
        f.Operation[k].setVisible(true);
        f.Operation[k].bringToFront();
    }
    // The chow and pong buttons stay out of sight even when offered.
    f.Operation[0].setVisible(false);
    f.Operation[1].setVisible(false);

    // A hand of 14, 11, 8, 5 or 2 concealed tiles holds one to throw: 14 - 2 = 12 divides by 3,
    // while 13 - 2 = 11 does not. The flag is only raised here, never lowered.
    if ((t.Seats[0].ConcealedCount - 2) % 3 == 0) g.MayDiscard = true;
    g.Countdown = g.TurnSecs;
    if (g.RobotMode) g.TurnSecs = 0;
    f.Number->setCaption(QString::number(g.Countdown));
    f.Number->setForeColor(platform::Rgb{0, 255, 0});
    f.Number->setVisible(true);
    f.Time_Img->setVisible(true);
    f.Time_Img->bringToFront();
    // Raised after Time_Img, so the digits lie over the clock picture.
    f.Number->bringToFront();
    ArmBlock(c, BlockAnswerCountdown);
}

// Counts just the tiles an operation newly shows. Two equal tiles under operation 8 add 2 to that
// tile's count, operation 16 adds 3 for tiles[2], and 64 adds 1.
void CountAnnouncedTilesSeen(Client& c, int op, const platform::CheckedArray<int, 3>& tiles) {
    switch (op) {
        case 4:
        case 8:
            CountSeen(c, tiles[0], 1);
            CountSeen(c, tiles[1], 1);
            break;
        case 16:
            CountSeen(c, tiles[2], 3);
            break;
        case 64:
            CountSeen(c, tiles[2], 1);
            break;
        default:
            break;  // a pass, a concealed kong (hidden) or a win shows nothing new
    }
}

void HandleAnnouncedOperation(Client& c, MessageHeader& header) {
    const int op = header.Param[0];
    platform::CheckedArray<int, 3> tiles;
    // Param[0] holds the operation, so the tiles are shifted by one: Param[1] to Param[3] become
    // tiles[0] to tiles[2].
    for (int k = 0; k < 3; ++k) tiles[k] = header.Param[k + 1];
    if (c.flags.IsSpectator) {
        for (int& t : tiles) t &= 0xFF;
        // The seat comes from the raw frame byte here, not from header.Seat as in the player's
        // path.
        SpectatorApplyOperation(c, op, c.conn.CurFrame[6], tiles);
        return;
    }
    // Counting comes first, so a bad tile code throws before ApplyAnnouncedOperation touches the
    // table.
    CountAnnouncedTilesSeen(c, op, tiles);
    ApplyAnnouncedOperation(c, op, header.Seat, tiles);
}

void HandleWildTile(Client& c, MessageHeader& header) {
    TableState& t = c.table;
    MainForm& f = c.form();
    const int indicator = header.Param[3] & 0xFF;
    const int wild = header.Param[2] & 0xFF;
    // Both codes are checked before anything is stored, so a bad one leaves the earlier wild tile
    // fields unchanged.
    RequireTileCode(indicator);
    RequireTileCode(wild);
    t.IndicatorTile = indicator;
    t.WildTile = wild;
    t.WildKnown = true;
    PlaceWildIndicator(c);

    const unsigned long long epoch = c.epoch();
    AnimateDiceRoll(c, 4, std::span<int>(t.WildDice.begin(), t.WildDice.end()));
    // On a changed epoch the picture, the sorting and the count below are all skipped.
    if (c.epoch() != epoch) return;
    ShowWildIndicator(c);
    LoadTablePicture(c, *f.WL_Image, c.win.PicTile[TileFaceOf(4, wild)]);
    f.WL_Image->setVisible(true);
    // The hand is sorted again now that the wild tile is known; a spectator has no hand of its own
    // to sort.
    if (!c.flags.IsSpectator) SortAndShowHand(c, 0, t.Seats[0].ConcealedCount);
    CountSeen(c, indicator, 1);
}

void HandleRevealTiles(Client& c, MessageHeader& header) {
    RevealHandTiles(c, header.Seat, header.Param);
    TableState& t = c.table;
    // Once a reveal has brought wall tiles, later ones only show their seat's hand. If all five
    // bytes were zero, the count stays 0 and the next reveal tries again.
    if (t.WallPeekCount != 0) return;
    for (int n = 0; n < 5; ++n) {
        t.WallPeekTile[n] = c.conn.CurFrame[kPayloadStart + n];
        // Zero stands for no tile and is not counted.
        if (t.WallPeekTile[n] != 0) t.WallPeekCount += 1;
    }
    const platform::CheckedArray<int, 5> peek = WallPeekPositions(c);
    // The first two positions are stored whatever the count; the loop adds the rest, so a count of
    // 4 fills entries 0 to 3.
    t.WallPeekImage[0] = peek[0];
    t.WallPeekImage[1] = peek[1];
    for (int n = 2; n < t.WallPeekCount; ++n) t.WallPeekImage[n] = peek[n];
}

}  // namespace yx
