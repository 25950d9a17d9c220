// The local player's claims: the kong and chow options found in the own hand, and the requests that
// copy a meld-to-be into the meld window and send it to the server.
#include "table/claims.h"

#include <algorithm>
#include <vector>

#include "client/client.h"
#include "connection/frame_rings.h"
#include "connection/lobby_window.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "table/hand_order.h"
#include "table/tile_check.h"
#include "table/tile_codes.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/scaling.h"

namespace yx {

namespace {

// Turns the local player's choice of a claim into a request to the server. ChooseKong and
// ChooseChow search the sorted concealed run of Seats[0], store slot numbers in KongChoice or
// ChowChoice, and either send the single find at once or show pictures and start the countdown.
// The meld requests check their slots, copy the tiles into the meld window, queue the action and
// set ClaimAnswered, in that order. The stored choices are slot numbers, so they hold only as long
// as the run is not sorted or changed again.
constexpr int kOpPass = 1, kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32,
              kOpSingleKong = 64, kOpWin = 128;

// A tile as a claim request carries it.
int ClaimTile(int code) { return (code & 0xFFF) | 0x2000; }

// Puts the operation in Param[0] and up to three tiles after it. The local seat is named by its
// SeatBit, not by its relative number, which is 0 here.
void QueueAction(Client& c, int op, int p1, int p2, int p3) {
    MessageHeader h;
    h.MsgType = MsgAction;
    h.Seat = static_cast<std::uint8_t>(c.table.Seats[0].SeatBit);
    h.Param[0] = op;
    h.Param[1] = p1;
    h.Param[2] = p2;
    h.Param[3] = p3;
    QueueMessage(c, h);
}

// A slot of the local concealed run that shows a tile.
const TileSlot& RunSlot(const Client& c, int slot) {
    const SeatRecord& s = c.table.Seats[0];
    // With FirstConcealed 4 and ConcealedCount 10, slots 4 to 13 pass. A stored choice that no
    // longer lies in the run fails here, before anything is written or queued.
    if (slot < s.FirstConcealed || slot >= s.FirstConcealed + s.ConcealedCount)
        platform::fail("claim slot " + std::to_string(slot) + " outside the concealed run");
    const TileSlot& t = s.Slot[slot];
    if (t.ImageNo < 0) platform::fail("claim slot " + std::to_string(slot) + " shows no tile");
    return t;
}

// The senders call this before their first write to the meld window, so a missing image leaves the
// window as it was.
int RequireLastDiscardImage(const Client& c) {
    if (c.flags.LastDiscardImage < 0) platform::fail("a claim of a discard without a tile image");
    return c.flags.LastDiscardImage;
}

// Copies a run slot into the meld window at ME - 2 + k with the meld's kind.
void ToMeldWindow(Client& c, int k, const TileSlot& from, int kind) {
    SeatRecord& s = c.table.Seats[0];
    // For k 0 to 2 this fills slots MeldEnd - 2 to MeldEnd; with MeldEnd 9 these are 7, 8 and 9.
    // MeldEnd and ConcealedCount stay unchanged, so the tiles also remain in the run.
    TileSlot& to = s.Slot[s.MeldEnd - 2 + k];
    to = from;
    to.Kind = kind;
}

// The request is kept beside the slot because KongChoice stores slots only, and the slot alone
// does not tell which kind of kong was found.
struct KongCandidate {
    int slot;
    int op;  // the request that claims it
};

// The kong candidates of the offered kinds in search order: the run's first red dragon, the tile that
// completes each own pong, the first triple matching the discard, every run of four (not of wild tiles
// unless automatic), the run's first wild tile; each run slot once, at most limit of them.
std::vector<KongCandidate> CollectKongCandidates(const Client& c, bool automatic, int limit) {
    // The search order matters: automatic play sends the first entry, and FindAutoKongCandidates
    // looks only at that one.
    const TableState& t = c.table;
    const SeatRecord& s = t.Seats[0];
    const int first = s.FirstConcealed, end = s.FirstConcealed + s.ConcealedCount;
    const int kinds = t.KongKinds & 0xFF;
    std::vector<KongCandidate> out;
    auto add = [&](int slot, int op) {
        if (static_cast<int>(out.size()) >= limit) return;
        // The same slot with the same request counts once, for instance a red dragon that also
        // completes an own pong or is the wild tile.
        for (const KongCandidate& k : out)
            if (k.slot == slot && k.op == op) return;
        out.push_back({slot, op});
    };
    auto firstInRun = [&](int tile) {
        for (int j = first; j < end; ++j)
            if (s.Slot[j].Tile == tile) return j;
        return -1;
    };

    if (kinds & kOpSingleKong) {
        if (const int j = firstInRun(kRedDragon); j >= 0) add(j, kOpSingleKong);
        // Melds start at slots 1, 4, 7 and so on. The limit keeps the scan below the meld window:
        // with MeldEnd 9 it reads slots 1 and 4 and leaves out 7 to 9.
        for (int i = 1; i <= s.MeldEnd - 5; i += 3)
            if (s.Slot[i].Kind == SlotPong)
                if (const int j = firstInRun(s.Slot[i].Tile); j >= 0) add(j, kOpSingleKong);
    }
    if (kinds & kOpExposedKong) {
        // Comparing a slot with the one two further on proves a triple only because equal tiles
        // stand together in the sorted run. The bound keeps i + 2 inside the run.
        for (int i = first; i <= end - 3; ++i)
            if (s.Slot[i].Tile == s.Slot[i + 2].Tile && s.Slot[i].Tile == c.flags.LastDiscard) {
                add(i, kOpExposedKong);
                break;
            }
    }
    if (kinds & kOpConcealedKong) {
        // The same test over four slots. It does not stop at the first find, since a run can hold
        // more than one set of four.
        for (int i = first; i <= end - 4; ++i)
            if (s.Slot[i].Tile == s.Slot[i + 3].Tile && (automatic || s.Slot[i].Tile != t.WildTile))
                add(i, kOpConcealedKong);
    }
    // The wild tile is added last, so it leads the list only when the earlier steps found nothing,
    // or when they found the wild tile itself.
    if ((kinds & kOpSingleKong) && t.WildTile > 0)
        if (const int j = firstInRun(t.WildTile); j >= 0) add(j, kOpSingleKong);
    return out;
}

// The operation codes differ, so at most one of the three requests goes out; another code sends
// nothing.
void SendKongOfKind(Client& c, int op, int slot) {
    if (op == kOpSingleKong) SendSingleKong(c, slot);
    if (op == kOpExposedKong) SendExposedKong(c, slot);
    if (op == kOpConcealedKong) SendConcealedKong(c, slot);
}

// Overwrites the shared tile sizes of all four seats. The choice pictures take 0.8 of seat 0's
// size: 48 x 78 before scaling becomes 38.4 x 62.4.
void SetChowTileSizes(Client& c) {
    static constexpr int kW[4] = {48, 35, 37, 35};
    static constexpr int kH[4] = {78, 66, 50, 66};
    for (int r = 0; r < 4; ++r) {
        c.flags.TileW[r] = RoundHalfEven(SX(c, kW[r]));
        c.flags.TileH[r] = RoundHalfEven(SY(c, kH[r]));
    }
}

void ChooseKongUnguarded(Client& c) {
    TableState& t = c.table;
    MainForm& f = c.form();
    // In automatic play the request comes from the list the kong decision was made on.
    const bool automatic = c.flags.ActionState == 3;
    // The number of Gang pictures is the limit, so the index j below has a picture for every
    // candidate.
    const std::vector<KongCandidate> found = CollectKongCandidates(c, automatic, f.Gang.count());
    const int b = static_cast<int>(found.size());
    for (int j = 0; j < b; ++j) {
        t.KongChoice[j] = found[static_cast<std::size_t>(j)].slot;
        const int tile = t.Seats[0].Slot[t.KongChoice[j]].Tile;
        LoadTablePicture(c, f.Gang[j], c.win.PicTile[kLargeFaces + TileFaceOf(0, tile)]);
    }

    // Automatic play never waits for a choice. With an empty list nothing is sent and
    // ClaimAnswered is left alone.
    if (c.flags.ActionState == 3) {
        if (b > 0) SendKongOfKind(c, found[0].op, t.KongChoice[0]);
        return;
    }
    if (b == 1) {
        f.Operation[2].setVisible(false);
        SendKongOfKind(c, found[0].op, t.KongChoice[0]);
        return;
    }
    // Operation[2] is left out of this list and stays as it is beside the choices.
    for (int k : {0, 1, 3, 4, 5}) f.Operation[k].setVisible(false);
    for (int j = 0; j < b; ++j) {
        platform::Image& g = f.Gang[j];
        // The size is set before the place because the top is worked out from the picture's own
        // height. Each further candidate stands 0.8 of a height higher, so neighbours overlap by a
        // fifth.
        g.setHeight(c.flags.TileH[0] * 0.8);
        g.setWidth(c.flags.TileW[0] * 0.8);
        g.setTop(f.Operation[0].top() - j * 0.8 * g.height());
        g.setLeft(f.Operation[3].left());
        g.setVisible(true);
        g.bringToFront();
        g.setEnabled(true);
    }
    StartChoiceCountdown(c);
}

}  // namespace

void StartChoiceCountdown(Client& c) {
    MainForm& f = c.form();
    c.flags.Countdown = c.flags.TurnSecs / 2;
    ArmBlock(c, BlockAnswerCountdown);
    f.Number->setCaption(QString::number(c.flags.Countdown));
    f.Number->setForeColor(platform::Rgb{0, 255, 0});
    f.Number->setVisible(true);
    f.Time_Img->setVisible(true);
    // The clock comes forward first and the number after it, so the digits lie over the clock.
    f.Time_Img->bringToFront();
    f.Number->bringToFront();
}

void ChooseKong(Client& c) {
    try {
        ChooseKongUnguarded(c);
    } catch (const platform::RuntimeError& e) {
        RestoreLobbyAndEnd(c, EndCause::RuntimeError, e.what());
    }
}

bool FindAutoKongCandidates(Client& c) {
    TableState& t = c.table;
    const SeatRecord& s = t.Seats[0];
    int wild = 0;
    for (int i = s.FirstConcealed; i < s.FirstConcealed + s.ConcealedCount; ++i)
        if (s.Slot[i].Tile == t.WildTile) ++wild;
    // Leaves before the search, so KongChoice keeps its old content for a short run. In longer
    // runs it is filled even when the result is false.
    if (s.ConcealedCount < 6) return false;
    const std::vector<KongCandidate> found = CollectKongCandidates(c, true, c.form().Gang.count());
    for (std::size_t j = 0; j < found.size(); ++j) t.KongChoice[j] = found[j].slot;
    // An empty list is ruled out before found[0] is read. A concealed kong of four wild tiles
    // fails the operation test, and a second wild tile in the run also gives false.
    return !found.empty() && t.WildTile > 0 && s.Slot[found[0].slot].Tile == t.WildTile &&
           found[0].op == kOpSingleKong && wild < 2;
}

void ChooseChow(Client& c, int tile) {
    RequireTileCode(tile);
    TableState& t = c.table;
    SeatRecord& s = t.Seats[0];
    MainForm& f = c.form();
    // The low four bits are the rank and the next four the suit: 0x23 gives suit 2, rank 3.
    const int suit = (tile >> 4) & 15, r = tile & 15;

    SetChowTileSizes(c);
    // Sorting must come before the search: the slot arithmetic below needs equal ranks side by
    // side and ranks in rising order.
    if (t.HandOpened)
        SortAndShowHandPlain(c, 0, s.ConcealedCount);
    else
        SortAndShowHand(c, 0, s.ConcealedCount);
    const int runEnd = s.FirstConcealed + s.ConcealedCount;
    auto leadingWild = [&] {
        int n = 0;
        for (int i = s.FirstConcealed; i < runEnd && s.Slot[i].Tile == t.WildTile; ++i) ++n;
        return n;
    };
    // Wild tiles at the front are skipped in the suit search, so they are not counted as ordinary
    // tiles of their suit. In an opened hand the search starts at the run's first slot instead.
    s.WildCount = t.HandOpened ? 0 : leadingWild();

    // The range of the run that holds the discard's suit (for honours, the dragons or the last wind).
    int first = -1;
    // An ordinary suit stops at its first tile. For honours, first moves on over the winds until a
    // dragon ends the loop.
    for (int i = s.FirstConcealed + s.WildCount; i < runEnd; ++i) {
        const int code = s.Slot[i].Tile;
        if (TileSuitBit(code) != suit) continue;
        first = i;
        if (!(suit == kSuitHonours && TileRank(code) <= 4)) break;
    }
    int last = runEnd - 1;
    if (first >= 0)
        for (int i = first + 1; i < runEnd; ++i) {
            const int code = s.Slot[i].Tile;
            if (TileSuitBit(code) != suit && (suit != kSuitHonours || TileRank(code) >= 5)) {
                last = i - 1;
                break;
            }
        }
    // Counted again without regard to HandOpened, because the wild options below need to know
    // whether a wild tile really stands in the run's first slot.
    s.WildCount = leadingWild();

    platform::CheckedArray<int, 10> cnt, pos;
    if (first >= 0)
        for (int i = first; i <= last; ++i) cnt[TileRank(s.Slot[i].Tile)] += 1;
    // pos[x] is the number of tiles of rank x or lower, so slotOf gives the last tile of a rank.
    // With ranks 2, 2, 3, 5 from first on, pos[3] is 3 and slotOf(3) is first + 2. It is valid
    // only for a rank that is held, hence the cnt test before each use.
    for (int x = 1; x <= 9; ++x) pos[x] = pos[x - 1] + cnt[x];
    auto slotOf = [&](int x) { return first + pos[x] - 1; };

    // An option takes two entries and two pictures, and k counts entries. Options past the smaller
    // of the two capacities are dropped.
    const int maxOptions = std::min(f.Chi.count(), static_cast<int>(t.ChowChoice.size())) / 2;
    int k = 0;
    auto option = [&](int a, int b) {
        if (k / 2 >= maxOptions) return;
        t.ChowChoice[k] = a;
        t.ChowChoice[k + 1] = b;
        k += 2;
    };
    // The discard as the highest, middle and lowest tile of the chow. Discard 5 with 3, 4, 6, 7 in
    // the hand gives 3-4, 4-6 and 6-7. The rank limits also keep the cnt index within 1 to 9.
    if (r > 2 && cnt[r - 2] > 0 && cnt[r - 1] > 0) option(slotOf(r - 2), slotOf(r - 1));
    if (r > 1 && r < 9 && cnt[r - 1] > 0 && cnt[r + 1] > 0) option(slotOf(r - 1), slotOf(r + 1));
    if (r < 8 && cnt[r + 1] > 0 && cnt[r + 2] > 0) option(slotOf(r + 1), slotOf(r + 2));
    // The wild tile is used here only at its own suit and rank, taken from the front of the run.
    // With wild 4, discard 5 and 3 and 6 in the hand, it gives wild-3 and wild-6.
    if (t.WildTile > 0 && TileSuitBit(t.WildTile) == suit && s.WildCount > 0) {
        const int w = TileRank(t.WildTile), wildSlot = s.FirstConcealed;
        if (r > 2) {
            if (w == r - 2 && cnt[r - 1] > 0) option(wildSlot, slotOf(r - 1));
            if (w == r - 1 && cnt[r - 2] > 0) option(wildSlot, slotOf(r - 2));
        }
        if (r > 1 && r < 9) {
            if (w == r - 1 && cnt[r + 1] > 0) option(wildSlot, slotOf(r + 1));
            if (w == r + 1 && cnt[r - 1] > 0) option(wildSlot, slotOf(r - 1));
        }
        if (r < 8) {
            if (w == r + 1 && cnt[r + 2] > 0) option(wildSlot, slotOf(r + 2));
            if (w == r + 2 && cnt[r + 1] > 0) option(wildSlot, slotOf(r + 1));
        }
    }

    if (k == 2) {
        f.Operation[0].setVisible(false);
        SendChow(c, t.ChowChoice[0], t.ChowChoice[1]);
        return;
    }
    // Without an option nothing is sent, the buttons stay and the offer remains unanswered.
    if (k == 0) return;
    for (int b = 1; b <= 5; ++b) {
        f.Operation[b].setVisible(false);
        f.Operation[b].setEnabled(false);
    }
    // Picture j shows the tile of ChowChoice[j], two pictures to an option. Picture 3 is the
    // right-hand tile of the second option, one step above the first.
    for (int j = 0; j < k; ++j) {
        platform::Image& p = f.Chi[j];
        LoadTablePicture(c, p, c.win.PicTile[kLargeFaces + TileFaceOf(0, s.Slot[t.ChowChoice[j]].Tile)]);
        p.setHeight(c.flags.TileH[0] * 0.8);
        p.setWidth(c.flags.TileW[0] * 0.8);
        p.setTop(f.Operation[0].top() - (j / 2) * 0.8 * p.height());
        p.setLeft(f.Operation[1].left() + (j % 2) * p.width());
        p.setVisible(true);
        p.bringToFront();
        p.setEnabled(true);
    }
    StartChoiceCountdown(c);
}

void SendChow(Client& c, int slotA, int slotB) {
    // Copies, not references: the meld window lies in the same Slot array, so writing it could
    // otherwise change a tile still to be read.
    const TileSlot a = RunSlot(c, slotA), b = RunSlot(c, slotB);
    const int image = RequireLastDiscardImage(c);
    ToMeldWindow(c, 0, a, SlotChow);
    ToMeldWindow(c, 1, b, SlotChow);
    // The discard is not in the run, so its slot is built from LastDiscard and its image. It goes
    // last, in the window and in the request.
    ToMeldWindow(c, 2, TileSlot{SlotChow, c.flags.LastDiscard, image}, SlotChow);
    QueueAction(c, kOpChow, ClaimTile(a.Tile), ClaimTile(b.Tile), ClaimTile(c.flags.LastDiscard));
    c.flags.ClaimAnswered = true;
}

void SendPong(Client& c, int tile) {
    const SeatRecord& s = c.table.Seats[0];
    int pair = -1;
    // The first two neighbouring slots with the tile are taken, which again relies on a sorted
    // run. Fewer than two such tiles is an error, not a silent return.
    for (int i = s.FirstConcealed; i <= s.FirstConcealed + s.ConcealedCount - 2; ++i)
        if (s.Slot[i].Tile == tile && s.Slot[i + 1].Tile == tile) {
            pair = i;
            break;
        }
    if (pair < 0) platform::fail("a pong without a pair in the hand");
    const TileSlot a = RunSlot(c, pair), b = RunSlot(c, pair + 1);
    const int image = RequireLastDiscardImage(c);
    ToMeldWindow(c, 0, a, SlotPong);
    ToMeldWindow(c, 1, b, SlotPong);
    ToMeldWindow(c, 2, TileSlot{SlotPong, tile, image}, SlotPong);
    QueueAction(c, kOpPong, ClaimTile(a.Tile), ClaimTile(a.Tile), ClaimTile(a.Tile));
    c.flags.ClaimAnswered = true;
}

namespace {
// A kong of three run tiles (with the discard, or concealed): the run slots go into the meld window.
void SendThreeTileKong(Client& c, int slot, int kind, int op) {
    // The slot must be the first of three equal tiles; only the place and image of each are
    // checked here. The fourth tile is not copied, and the operation code tells the two kongs
    // apart.
    const TileSlot a = RunSlot(c, slot), b = RunSlot(c, slot + 1), d = RunSlot(c, slot + 2);
    ToMeldWindow(c, 0, a, kind);
    ToMeldWindow(c, 1, b, kind);
    ToMeldWindow(c, 2, d, kind);
    QueueAction(c, op, ClaimTile(a.Tile), ClaimTile(a.Tile), ClaimTile(a.Tile));
    c.flags.ClaimAnswered = true;
}
}  // namespace

void SendExposedKong(Client& c, int slot) { SendThreeTileKong(c, slot, SlotExposedKong, kOpExposedKong); }

void SendConcealedKong(Client& c, int slot) { SendThreeTileKong(c, slot, SlotConcealedKong, kOpConcealedKong); }

void SendSingleKong(Client& c, int slot) {
    const TileSlot a = RunSlot(c, slot);
    // Only the first place of the meld window is written; the other two keep what they held. The
    // tile travels as the third one of the request, with zeros before it.
    ToMeldWindow(c, 0, a, SlotSingleKong);
    QueueAction(c, kOpSingleKong, 0, 0, ClaimTile(a.Tile));
    c.flags.ClaimAnswered = true;
}

void SendWin(Client& c) {
    // A win names no tiles and leaves the meld window untouched.
    QueueAction(c, kOpWin, 0, 0, 0);
    // A win request answers the offer: no pass may follow it.
    c.flags.ClaimAnswered = true;
}

void SendPass(Client& c) { QueueAction(c, kOpPass, 0, 0, 0); }

}  // namespace yx
