// A client at a laid-out table for the tests of hand play: seats known, walls standing, and the deals,
// draws, discards and announcements of a hand fed to the table model as the dispatcher would.
#include "support/hand_table.h"

#include "connection/frame_rings.h"
#include "connection/message_frame.h"
#include "platform/resources.h"
#include "table/announced_operations.h"
#include "table/deal_and_draw.h"
#include "table/discards.h"
#include "table/game_reset.h"
#include "table/hand_order.h"
#include "table/tile_codes.h"
#include "table/tile_face.h"
#include "table/wall.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"
#include "window/table_reset.h"
#include "support/table_window.h"

namespace testing_support {

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison of Sent values
// fails. The type is printed in decimal and the parameters in hex, as tile codes are written;
// std::dec then restores the stream for whatever is printed next.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << "{type " << s.type << std::hex << ", 0x" << s.p0 << ", 0x" << s.p1 << ", 0x" << s.p2 << ", 0x"
        << s.p3 << std::dec << "}";
}

// The high four bits of a code choose the suit (1, 2, 4, and otherwise the fourth) and the low
// four bits are the rank, counted from 1. Code 0x25 in view 1 gives 36 + 9 + 5 - 1 = 49.
int FaceOf(int view, int code) {
    const int suit = code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3;
    return 36 * view + 9 * suit + (code & 15) - 1;
}

HandTable::HandTable(QSize screen, int ownSeat) : t(screen), c(t.c()) {
    t.sound.requireExistingFiles = false;
    testing_support::StartTableWindow(c);
    // Five views of 36 pictures each. They are converted to one format because QImage does not
    // treat images of different formats as equal; face() and shows() convert the shown picture the
    // same way.
    for (int i = 0; i < 180; ++i)
        faces_.push_back(platform::Picture::fromResource(platform::gifResourcePath(201 + i))
                             .image()
                             .convertToFormat(QImage::Format_ARGB32));
    // Absolute seats run against the relative ones: with ownSeat 0, relative seat 1 is absolute
    // seat 3 and has bit 8.
    for (int r = 0; r < 4; ++r) c.table.Seats[r].SeatBit = 1 << ((ownSeat - r + 4) % 4);
    c.flags.LoginOk = true;
    c.win.ButtonOff[2] = true;
}

int HandTable::bit(int r) const { return c.table.Seats[r].SeatBit; }

// The three resets come first, so that nothing they clear can undo the walls, the dealer mark and
// HandRunning set after them.
void HandTable::startHand(int dealer, int d0, int d1, int d2, int d3, int w0, int w1) {
    yx::ClearTableForNewHand(c);
    yx::ResetTableView(c);
    yx::ResetGameState(c);
    testing_support::ShowStandingWalls(c);
    for (int p = 0; p < yx::kWallSize; ++p) c.form().MJ_Image[p].setVisible(true);
    c.table.Seats[dealer].Dealer = -1;
    c.flags.HandRunning = true;
    platform::CheckedArray<int, 4> dice;
    dice[0] = d0;
    dice[1] = d1;
    dice[2] = d2;
    dice[3] = d3;
    yx::SetHandStartPointers(c, dealer, dice, w0, w1);
}

// Takes 4 + 4 + 4 + 1 tiles from own, and a fourteenth when the dealer is seat 0; at() throws if
// the vector is shorter. The other seats get code 0, as their tiles are not known to this client.
// It goes through the virtual deal and draw, so a derived table receives the same sequence by its
// own route.
void HandTable::dealAll(int dealer, const std::vector<int>& own) {
    std::size_t next = 0;
    auto ownTiles = [&](int n) {
        std::vector<int> out;
        for (int k = 0; k < n; ++k) out.push_back(own.at(next++));
        return out;
    };
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 4; ++k) {
            // For dealer 1 the order is 1, 0, 3, 2.
            const int r = (dealer + 4 - k) % 4;  // the turn goes to the right-hand seat
            deal(r, r == 0 ? ownTiles(4) : std::vector<int>{0, 0, 0, 0});
        }
    for (int k = 0; k < 4; ++k) {
        const int r = (dealer + 4 - k) % 4;
        draw(r, r == 0 ? own.at(next++) : 0);
    }
    draw(dealer, dealer == 0 ? own.at(next++) : 0);
}

void HandTable::deal(int r, const std::vector<int>& four) {
    c.table.DiscardTaken = false;
    platform::CheckedArray<int, 4> p;
    for (int k = 0; k < 4; ++k) p[k] = four.at(static_cast<std::size_t>(k));
    yx::DrawTiles(c, bit(r), 4, p);
}

// A single tile travels in the last of the four entries, not the first.
void HandTable::draw(int r, int tile) {
    platform::CheckedArray<int, 4> p;
    p[3] = tile;
    yx::DrawTiles(c, bit(r), 1, p);
}

void HandTable::discard(int r, int tile) { yx::ShowDiscard(c, bit(r), tile); }

void HandTable::announce(int r, int op, int t0, int t1, int t2) {
    platform::CheckedArray<int, 3> tiles;
    tiles[0] = t0;
    tiles[1] = t1;
    tiles[2] = t2;
    yx::ApplyAnnouncedOperation(c, op, bit(r), tiles);
}

// Both calls at the end receive only the client, so the two codes and WildKnown must be in the
// table state before them.
void HandTable::placeWildTile(int wild, int indicator) {
    yx::TableState& s = c.table;
    s.IndicatorTile = indicator;
    s.WildTile = wild;
    s.WildKnown = true;
    yx::PlaceWildIndicator(c);
    yx::ShowWildIndicator(c);
}

// Wild tiles stand at the front of the own run, so a hand dealt before the wild tile was known has
// to be sorted again.
void HandTable::wildTile(int wild, int indicator) {
    placeWildTile(wild, indicator);
    yx::SortAndShowHand(c, 0, c.table.Seats[0].ConcealedCount);
}

// Each bit of the offer maps to a button through the table below; bit 1 has none. Bits 4 to 6
// share button 2, so KongKinds keeps the whole mask to tell them apart. Bits 0x14, for example,
// enable buttons 0 and 2 and leave KongKinds at 0x14.
void HandTable::offer(int bits) {
    yx::SharedFlags& g = c.flags;
    yx::TableState& s = c.table;
    yx::MainForm& f = c.form();
    g.ClaimAnswered = false;
    g.ActionState = 0;
    s.OpState.fill(0);
    const int button[8] = {5, -1, 0, 1, 2, 2, 2, 4};
    for (int i = 0; i < 8; ++i) {
        if (!(bits & (1 << i)) || button[i] < 0) continue;
        s.OpState[button[i]] = 2;
        f.Operation[button[i]].setEnabled(true);
        if (button[i] == 2) s.KongKinds = bits;
    }
    for (int k = 2; k < 6; ++k) f.Operation[k].setVisible(true);
    // True for 14, 11, 8, 5 or 2 concealed tiles, when the seat holds one more than it keeps
    // between turns; 13 leaves a remainder of 2.
    if ((s.Seats[0].ConcealedCount - 2) % 3 == 0) g.MayDiscard = true;
    g.Countdown = g.TurnSecs;
    c.conn.TickFlag[6] = true;
    c.conn.TickCount[6] = 0;
    f.Number->setVisible(true);
    f.Time_Img->setVisible(true);
}

// Walks the ring a frame at a time and wraps both the position and the byte index. It stops only
// on meeting SendWritePos exactly, so the two positions must lie a whole number of frames apart;
// equal positions mean an empty queue.
std::vector<Sent> HandTable::takeQueued() {
    std::vector<Sent> out;
    auto& s = c.conn;
    for (int pos = s.SendReadPos; pos != s.SendWritePos; pos = (pos + yx::kFrameSize) % yx::kRingSize) {
        yx::MessageFrame f;
        for (int b = 0; b < yx::kFrameSize; ++b) f[b] = s.SendRing[(pos + b) % yx::kRingSize];
        out.push_back({yx::FrameType(f), yx::FrameParam(f, 0), yx::FrameParam(f, 1), yx::FrameParam(f, 2),
                       yx::FrameParam(f, 3)});
    }
    // Marks the frames as taken, so the next call returns only newer ones.
    s.SendReadPos = s.SendWritePos;
    return out;
}

// Where pictures look alike the lowest index is returned, so a test for one of those should ask
// shows() instead.
int HandTable::face(int image) const {
    const QImage shown = c.form().MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
    if (shown.isNull()) return -1;
    for (int f = 0; f < 180; ++f)
        if (faces_[static_cast<std::size_t>(f)] == shown) return f;
    return -2;
}

bool HandTable::shows(int image, int face) const {
    const QImage shown = c.form().MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
    return !shown.isNull() && faces_.at(static_cast<std::size_t>(face)) == shown;
}

// Starts at FirstConcealed, which leaves out the slots of announced melds.
std::vector<int> HandTable::ownCodes() const {
    std::vector<int> out;
    const yx::SeatRecord& s = c.table.Seats[0];
    for (int k = 0; k < s.ConcealedCount; ++k) out.push_back(s.Slot[s.FirstConcealed + k].Tile);
    return out;
}

platform::Image& HandTable::im(int image) const { return c.form().MJ_Image[image]; }

}  // namespace testing_support
