// The player's answers to a claim offer: the claim buttons, the kong and chow choice pictures, and the
// right click on the board that passes.
#include "window/claim_buttons.h"

#include <functional>

#include "client/client.h"
#include "connection/scheduler.h"
#include "results/sound_player.h"
#include "table/claims.h"
#include "table/hand_layout.h"
#include "table/hand_order.h"
#include "table/tile_codes.h"
#include "window/main_form.h"
#include "window/picture_tables.h"

namespace yx {

namespace {

// Carries the player's answer from a click to a claim request. Operation_Click handles the main
// buttons; chow and kong go through a choice step, whose pictures end in Chi_Click and Gang_Click.
// A pass comes from its button or from a right click on the board, both through Pass. ActionState
// guards against a second answer: the main buttons and the right click need it at 0 or below and
// leave it at 1, while the choice pictures are refused only at 3.
constexpr int kBitExposedKong = 0x10, kBitConcealedKong = 0x20, kBitSingleKong = 0x40;

void PlayOwnVoice(Client& c, const char* code) {
    if (!c.flags.SoundOn) return;
    PlaySoundFile(c, VoiceFile(c, 0, QString::fromLatin1(code)), 0);
    SetSoundVolume(c, 3000);
}

void HideButtons(Client& c, std::initializer_list<int> buttons) {
    for (int k : buttons) c.form().Operation[k].setVisible(false);
}

// resetTicks also zeroes the ticks already counted; without it the block stops but keeps its
// count.
void StopCountdown(Client& c, bool resetTicks) {
    MainForm& f = c.form();
    c.flags.Countdown = c.flags.TurnSecs;
    StopBlock(c, BlockAnswerCountdown);
    if (resetTicks) c.conn.TickCount[BlockAnswerCountdown] = 0;
    f.Number->setVisible(false);
    f.Time_Img->setVisible(false);
}

// The pass of the pass button and of the right click: on another seat's discard the turn is over, so
// the countdown stops; on the own discard turn it keeps running.
void Pass(Client& c) {
    HideButtons(c, {0, 1, 2, 3, 4, 5});
    // Holding 13, 10 or 7 concealed tiles leaves remainder 1, so the countdown stops; 14, 11 or 8
    // leaves 2, the own discard turn.
    if (c.table.Seats[0].ConcealedCount % 3 != 2) StopCountdown(c, true);
    // One offer gets at most one pass from here, even if Pass runs again before the flag is
    // cleared.
    if (!c.flags.ClaimAnswered) {
        SendPass(c);
        c.flags.ClaimAnswered = true;
    }
}

void IdleButtons(Client& c) {
    MainForm& f = c.form();
    for (int j = 0; j < 6; ++j) {
        // Pictures lie in threes per button, so button 2 takes entry 6, the first of its three.
        LoadTablePicture(c, f.Operation[j], c.win.PicOp[3 * j]);
        f.Operation[j].setEnabled(false);
    }
}

void BoardMouseUp(Client& c, const platform::MouseEvent& e) {
    SharedFlags& g = c.flags;
    if (!g.LoginOk || e.button != platform::MouseButton::Right) return;
    // The right click counts as a pass only while the pass button is on show.
    if (!c.form().Operation[5].visible() || g.ActionState > 0) return;
    g.ActionState = 2;
    Pass(c);
    IdleButtons(c);
    g.ActionState = 1;
}

}  // namespace

void Operation_Click(Client& c, int k) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    MainForm& f = c.form();
    if (t.OpState[k] < 2 || !g.LoginOk || g.ActionState > 0) return;

    g.ActionState = 2;
    // Clearing every state makes a further click on any button fail the test above until new
    // states are set.
    t.OpState.fill(0);
    LoadTablePicture(c, f.Operation[k], c.win.PicOp[3 * k]);
    f.Operation[k].setEnabled(false);
    // Pass decides for itself whether the countdown stops, so button 5 is left out here.
    if (k != 3 && k != 5) StopCountdown(c, false);
    SetOwnHandTileSize(c);
    c.conn.TimeoutStreak = 0;

    const SeatRecord& own = t.Seats[0];
    switch (k) {
        case 0:
            g.MayDiscard = false;
            // Button 0 stays visible during the chow choice; Chi_Click hides it once the pair is
            // sent.
            HideButtons(c, {1, 2, 3, 4, 5});
            PlayOwnVoice(c, "01");
            ChooseChow(c, g.LastDiscard);
            break;
        case 1:
            g.MayDiscard = false;
            HideButtons(c, {0, 1, 2, 3, 4, 5});
            PlayOwnVoice(c, "02");
            SendPong(c, g.LastDiscard);
            break;
        case 2:
            g.MayDiscard = false;
            // Button 2 is left out of the list because the kong is still to be chosen; Gang_Click
            // hides it with the others.
            HideButtons(c, {0, 1, 3, 4, 5});
            if (t.KongKinds & kBitConcealedKong) {
                if (t.HandOpened)
                    SortAndShowHandPlain(c, 0, own.ConcealedCount);
                else
                    SortAndShowHand(c, 0, own.ConcealedCount);
            }
            ChooseKong(c);
            break;
        case 4:
            g.MayDiscard = false;
            SendWin(c);
            PlayOwnVoice(c, "09");
            HideButtons(c, {0, 1, 2, 3, 4, 5});
            break;
        case 5:
            Pass(c);
            break;
        default:
            break;
    }
    IdleButtons(c);
    g.ActionState = 1;
}

void Gang_Click(Client& c, int i) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    MainForm& f = c.form();
    // Operation_Click leaves ActionState at 1, so testing for anything above 0 here would block
    // the choice it has just opened.
    if (g.ActionState == 3 || !g.LoginOk) return;

    StopBlock(c, BlockAnswerCountdown);
    c.conn.TickCount[BlockAnswerCountdown] = 0;
    for (int j = 0; j < f.Gang.count(); ++j) {
        f.Gang[j].setEnabled(false);
        f.Gang[j].setVisible(false);
    }
    HideButtons(c, {0, 1, 2, 3, 4, 5});

    const SeatRecord& s = t.Seats[0];
    const int k = t.KongChoice[i];
    // One past the last concealed slot: first slot 3 with 11 tiles gives 14, so slots 3 to 13 are
    // accepted.
    const int end = s.FirstConcealed + s.ConcealedCount;
    if (k < s.FirstConcealed || k >= end) return;  // no tile of the hand: nothing to send
    auto tile = [&](int slot) { return s.Slot[slot].Tile; };
    auto send = [&](void (*request)(Client&, int)) {
        t.KongChoice[0] = k;
        request(c, k);
    };

    // The single kong is tested first, and a red dragon or wild tile is sent as one without
    // looking at its neighbours.
    if (t.KongKinds & kBitSingleKong) {
        if (tile(k) == kRedDragon) {
            PlayOwnVoice(c, "04");
            return send(SendSingleKong);
        }
        if (tile(k) == t.WildTile) {
            PlayOwnVoice(c, "05");
            return send(SendSingleKong);
        }
        PlayOwnVoice(c, "03");
        // The last slot has no right neighbour, so it looks left. A tile equal to its neighbour is
        // not sent here but goes on to the group tests below.
        const int neighbour = k + 1 < end ? tile(k + 1) : tile(k - 1);
        if (neighbour != tile(k)) return send(SendSingleKong);
    }
    // Comparing only the two ends relies on equal tiles lying side by side: k = 5 compares slots 5
    // and 8. The bound keeps slot k + 3 inside the concealed tiles.
    if (k + 3 < end && (t.KongKinds & kBitConcealedKong) && tile(k) == tile(k + 3)) {
        PlayOwnVoice(c, "06");
        return send(SendConcealedKong);
    }
    // Three alike suffice for the exposed kong, so the far end is k + 2.
    if (k + 2 < end && (t.KongKinds & kBitExposedKong) && tile(k) == tile(k + 2)) {
        PlayOwnVoice(c, "03");
        send(SendExposedKong);
    }
}

void Chi_Click(Client& c, int i) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    MainForm& f = c.form();
    if (g.ActionState == 3 || !g.LoginOk) return;
    StopCountdown(c, false);
    // Two neighbouring pictures stand for one pair, so clicking either chooses it: i = 4 or 5
    // reads entries 4 and 5.
    const int a = t.ChowChoice[2 * (i / 2)], b = t.ChowChoice[2 * (i / 2) + 1];
    t.ChowChoice[0] = a;
    t.ChowChoice[1] = b;
    SendChow(c, a, b);
    for (int j = 0; j < f.Chi.count(); ++j) f.Chi[j].setVisible(false);
    f.Operation[0].setVisible(false);
}

void Pic1_MouseUp(Client& c, const platform::MouseEvent& e) { BoardMouseUp(c, e); }
void Pic2_MouseUp(Client& c, const platform::MouseEvent& e) { BoardMouseUp(c, e); }

// Each handler holds its index by value but the client by reference, so the client must outlive
// the handlers.
void WireClaimButtons(Client& c) {
    MainForm& f = c.form();
    using platform::MouseEvent;
    auto click = [&c](std::function<void()> h) { return Guarded(c, std::move(h)); };
    for (int k = 0; k < f.Operation.count(); ++k)
        f.Operation[k].onClick = click([&c, k] { Operation_Click(c, k); });
    for (int i = 0; i < f.Gang.count(); ++i) f.Gang[i].onClick = click([&c, i] { Gang_Click(c, i); });
    for (int i = 0; i < f.Chi.count(); ++i) f.Chi[i].onClick = click([&c, i] { Chi_Click(c, i); });
    f.Pic1->onMouseUp =
        Guarded(c, std::function<void(const MouseEvent&)>([&c](const MouseEvent& e) { Pic1_MouseUp(c, e); }));
    f.Pic2->onMouseUp =
        Guarded(c, std::function<void(const MouseEvent&)>([&c](const MouseEvent& e) { Pic2_MouseUp(c, e); }));
}

}  // namespace yx
