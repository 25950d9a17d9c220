// The mouse on the tile images: the own tile under the pointer raised, a click that discards, a right
// click that passes, and after a win the clicks that turn hidden tiles face up.
#include "window/own_hand_input.h"

#include <functional>

#include "client/client.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "results/player_card.h"
#include "table/claims.h"
#include "table/discards.h"
#include "table/hand_layout.h"
#include "table/hand_order.h"
#include "table/own_hand_slots.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/scaling.h"
#include "window/tool_buttons.h"

namespace yx {

namespace {

// No flag records which tile is raised: a tile counts as raised when its top is exactly HandY -
// kRaise. Code that moves hand tiles must keep to these two heights, or the tile is not lowered
// again.
constexpr double kRaise = 10;  // board pixels, not scaled

// Tiles react to the pointer only for a player, not a spectator, and only while the start button
// (entry 2) is marked off.
bool HoverActive(const Client& c) { return !c.flags.IsSpectator && c.win.ButtonOff[2]; }

// The slots of the own concealed run, never past the last slot.
int RunEnd(const SeatRecord& s) { return std::min(s.FirstConcealed + s.ConcealedCount, kSlotCount); }

// Also puts the counter back to TurnSecs, so that no partly run-down value is left behind.
void StopAnswerCountdown(Client& c) {
    MainForm& f = c.form();
    StopBlock(c, BlockAnswerCountdown);
    c.flags.Countdown = c.flags.TurnSecs;
    f.Time_Img->setVisible(false);
    f.Number->setVisible(false);
}

// Each button has three consecutive entries in PicOp, the normal picture first: button 5 takes
// entry 15. RightClickPass has already hidden the buttons and passes false.
void IdleClaimButtons(Client& c, bool hide) {
    MainForm& f = c.form();
    for (int k = 0; k < 6; ++k) {
        platform::Image& b = f.Operation[k];
        b.setEnabled(false);
        if (hide) b.setVisible(false);
        LoadTablePicture(c, b, c.win.PicOp[3 * k]);
    }
}

// The caller has checked that the image is in the own hand. ConcealedCount drops only at the end,
// because closing the gap and sorting still work from the old count.
void Discard(Client& c, int index) {
    SharedFlags& g = c.flags;
    TableState& t = c.table;
    SeatRecord& s = t.Seats[0];
    MainForm& f = c.form();

    c.conn.TimeoutStreak = 0;
    g.ActionState = 2;
    g.MayDiscard = false;
    StopAnswerCountdown(c);
    // An open offer is passed before the discard is queued. ClaimAnswered keeps a second pass from
    // being sent for the same offer.
    if (!g.ClaimAnswered) {
        SendPass(c);
        g.ClaimAnswered = true;
    }
    IdleClaimButtons(c, true);

    const int slot = FindOwnHandSlot(c, index);
    // This is the size for the tile in the centre, 28 x 39 at scale 0.78125. SetOwnHandTileSize
    // must run before the gap is closed, since the spacing there uses TileW[0] again.
    g.TileW[0] = RoundHalfEven(SX(c, 36));
    g.TileH[0] = RoundHalfEven(SY(c, 50));
    // Read now, because closing the gap overwrites this slot.
    const int code = s.Slot[slot].Tile;
    ShowTileFace(c, index, BackFace(0, kLyingBack));

    MessageHeader h;
    h.MsgType = MsgDiscard;
    h.Seat = static_cast<std::uint8_t>(s.SeatBit);
    // Keeps the low 12 bits of the code and sets bit 14: 0x2035 becomes 0x4035.
    h.Param[3] = (code & 0xFFF) | 0x4000;
    QueueMessage(c, h);

    g.LastDiscardImage = index;
    g.LastDiscarder = 0;
    PlaceInBoardCentre(c, index, g.TileW[0], g.TileH[0]);
    f.MJ_Image[index].sendToBack();

    SetOwnHandTileSize(c);
    // With FirstConcealed 0, 14 tiles and slot 5 discarded, i runs from 5 to 12 and slot 12 takes
    // over slot 13. Slot 13 keeps its old content but falls outside the run once the count drops.
    // Places are counted from slot 0, not from the start of the run.
    for (int i = slot; i <= s.FirstConcealed + s.ConcealedCount - 2; ++i) {
        s.Slot[i] = s.Slot[i + 1];
        f.MJ_Image[s.Slot[i].ImageNo].move(s.HandX + i * g.TileW[0], s.HandY);
    }
    if (t.HandOpened)
        SortAndShowHandPlain(c, 0, s.ConcealedCount - 1);
    else
        SortAndShowHand(c, 0, s.ConcealedCount - 1);
    s.ConcealedCount -= 1;
}

void RightClickPass(Client& c) {
    SharedFlags& g = c.flags;
    MainForm& f = c.form();
    for (int k = 0; k < 6; ++k) f.Operation[k].setVisible(false);
    // With 13 tiles (remainder 1) the player was only answering an offer, so the clock stops. With
    // 14 (remainder 2) a discard is still due and the countdown runs on.
    if (c.table.Seats[0].ConcealedCount % 3 != 2) {
        StopAnswerCountdown(c);
        c.conn.TickCount[BlockAnswerCountdown] = 0;
    }
    if (!g.ClaimAnswered) {
        SendPass(c);
        g.ClaimAnswered = true;
    }
    IdleClaimButtons(c, false);
}

// Runs one step of the after-win clicks; a failing step is left out and the next one runs.
void Step(const std::function<void()>& step) {
    // Only platform::RuntimeError is absorbed; other exceptions reach the caller. Moves made
    // before the failure stay.
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

// Moves image q to the place of image r, keeping its size.
void MoveTo(Client& c, int q, int r) {
    MainForm& f = c.form();
    f.MJ_Image[q].move(f.MJ_Image[r].left(), f.MJ_Image[r].top());
}

void SendToBackOnTopWall(Client& c, int image, int place) {
    // Whole-number division: places 68 to 101 give 2.
    if (place / 34 == 2) c.form().MJ_Image[image].sendToBack();
}

// Looks for the image among the hidden kong tiles first, then among the wall tiles. A handled
// entry becomes -1, which no image index equals, so a second click on the same tile finds nothing.
void AfterWinClick(Client& c, int index) {
    TableState& t = c.table;
    for (int i = 0; i < t.HiddenKongCount && i < static_cast<int>(t.HiddenKongImage.size()); ++i)
        if (t.HiddenKongImage[i] == index) {
            Step([&] { ShowTileFace(c, index, TileFaceOf(t.HiddenKongSeat[i], t.HiddenKongTile[i])); });
            t.HiddenKongImage[i] = -1;
            return;
        }

    int i = -1;
    for (int k = 0; k < t.WallPeekCount && k < static_cast<int>(t.WallPeekImage.size()); ++k)
        if (t.WallPeekImage[k] == index) {
            i = k;
            break;
        }
    if (i < 0) return;
    // Tiles above a revealed tile drop into its place. A peek entry counts as still in the wall while it
    // is above 0: -1 once shown, and a tile at wall position 0 counts as shown.
    const int b = t.BackDrawPos, f = t.FrontDrawPos, p = index, ind = t.IndicatorPos;
    const bool early = i <= 1;
    // Runs before the clicked tile itself is moved, because MoveTo reads the place that tile still
    // occupies. An odd position has the tile numbered one lower above it; for an even p only the
    // indicator tile may move, and only if b is even too.
    Step([&] {
        if (p % 2 == 1 && early && b % 2 == 1) {
            MoveTo(c, ind, b);
            SendToBackOnTopWall(c, ind, b);
        } else if (p % 2 == 1 && !early) {
            if (p != f && t.WallPeekImage[i - 1] > 0) {
                // One position back on the ring of 136: p = 37 gives 36.
                const int above = (p + 135) % 136;
                MoveTo(c, above, p);
                SendToBackOnTopWall(c, above, p);
            }
        } else if (p % 2 == 1 && early) {
            if (t.WallPeekImage[0] > 0) {
                // The indicator must take b's place before b moves down. With b = 40 it goes to
                // where 40 lies, then 40 goes to 41; in the other order both would end up at 41.
                MoveTo(c, ind, b);
                MoveTo(c, b, (b + 1) % 136);
                SendToBackOnTopWall(c, b, b);
            } else {
                MoveTo(c, ind, p);
                SendToBackOnTopWall(c, ind, p);
            }
        } else if (early && b % 2 == 0) {
            MoveTo(c, ind, b);
        }
    });
    // A code from the reveal frame that is no tile shows no face: the tile stays face down.
    Step([&] {
        // The check shares a step with the face, so a bad code skips the face, while the move
        // below still happens.
        RequireTileCode(t.WallPeekTile[i]);
        ShowTileFace(c, index, TileFaceOf(0, t.WallPeekTile[i]));
    });
    // Revealed tiles line up by entry number, 45 design pixels apart: entry 2 starts at 490.
    Step([&] { c.form().MJ_Image[index].move(SX(c, 400 + 45 * i), SY(c, 340), SX(c, 45), SY(c, 60)); });
    // Marked last, since the dropping rule above reads these entries: clearing entry 0 earlier
    // would send its own click into the wrong branch.
    t.WallPeekImage[i] = -1;
}

}  // namespace

void MJ_Image_MouseMove(Client& c, int index, const platform::MouseEvent&) {
    MainForm& f = c.form();
    platform::Image& tile = f.MJ_Image[index];
    const SeatRecord& s = c.table.Seats[0];
    // The height test spares the hand lookup for tiles lying further up the board; a raised tile
    // still passes it.
    const bool reacts = tile.top() >= s.HandY - kRaise && HoverActive(c);
    if (reacts && IsOwnHandImage(c, index)) {
        if (tile.cursorShape() != platform::CursorShape::Custom)
            tile.setCursorShape(platform::CursorShape::Custom);
        if (tile.top() == s.HandY) {
            // Goes through the whole run without stopping, so that at most one tile of it stays
            // raised. Slots without an image are skipped, as a negative number must not index
            // MJ_Image.
            for (int i = s.FirstConcealed; i < RunEnd(s); ++i) {
                const int other = s.Slot[i].ImageNo;
                if (other == index || other < 0) continue;
                platform::Image& im = f.MJ_Image[other];
                if (im.top() == s.HandY - kRaise) im.setTop(s.HandY);
            }
            tile.setTop(s.HandY - kRaise);
        }
        return;
    }
    if (tile.cursorShape() != platform::CursorShape::Default)
        tile.setCursorShape(platform::CursorShape::Default);
}

// The discard branch does not look at the button, so a right click on an own tile discards too.
// The win test is separate from both branches and runs after either.
void MJ_Image_MouseDown(Client& c, int index, const platform::MouseEvent& e) {
    const SharedFlags& g = c.flags;
    if (g.ActionState == 3 || !g.LoginOk || g.IsSpectator) return;
    const bool own = IsOwnHandImage(c, index);
    // Only a hand of 3n + 2 tiles has a tile to discard.
    if (own && g.MayDiscard && c.table.Seats[0].ConcealedCount % 3 == 2) {
        Discard(c, index);
    } else if (e.button == platform::MouseButton::Right && !own && c.form().Operation[5].visible()) {
        RightClickPass(c);
    }
    if (g.WinnerSeat >= 0 && g.WinnerSeat <= 3) AfterWinClick(c, index);
}

void Pic1_MouseMove(Client& c, const platform::MouseEvent& e) {
    RestoreToolButtons(c);
    if (HoverActive(c)) {
        const SeatRecord& s = c.table.Seats[0];
        MainForm& f = c.form();
        for (int i = s.FirstConcealed; i < RunEnd(s); ++i) {
            if (s.Slot[i].ImageNo < 0) continue;
            platform::Image& im = f.MJ_Image[s.Slot[i].ImageNo];
            if (im.top() != s.HandY - kRaise) continue;
            // The strip of kRaise pixels below a raised tile counts as inside. With HandY 690 and
            // height 60 the tile spans 680 to 740, yet the pointer holds it up to 750; otherwise
            // it would drop under the pointer and be raised again at once.
            const bool inside = im.left() < e.x && e.x < im.left() + im.width() && im.top() < e.y &&
                                e.y < im.top() + im.height() + kRaise;
            if (!inside) {
                im.setTop(s.HandY);
                // One is enough: MJ_Image_MouseMove lowers the others whenever it raises a tile.
                break;
            }
        }
    }
    InformationForm& card = Information(c);
    if (card.window.isVisible()) card.window.hide();
}

void WireOwnHandInput(Client& c) {
    MainForm& f = c.form();
    using platform::MouseEvent;
    // Each handler holds its own copy of i but only a reference to the client, which must outlive
    // the controls. Images added after this loop get no handler.
    for (int i = 0; i < f.MJ_Image.count(); ++i) {
        f.MJ_Image[i].onMouseMove =
            Guarded(c, std::function<void(const MouseEvent&)>(
                           [&c, i](const MouseEvent& e) { MJ_Image_MouseMove(c, i, e); }));
        f.MJ_Image[i].onMouseDown =
            Guarded(c, std::function<void(const MouseEvent&)>(
                           [&c, i](const MouseEvent& e) { MJ_Image_MouseDown(c, i, e); }));
    }
    f.Pic1->onMouseMove = Guarded(
        c, std::function<void(const MouseEvent&)>([&c](const MouseEvent& e) { Pic1_MouseMove(c, e); }));
}

}  // namespace yx
