// The table's invariants, checked from outside: every one of the 136 tile images lies in exactly one
// place, and every seat record keeps its slot bookkeeping.
#include "support/table_invariants.h"

#include <QHash>
#include <QImage>
#include <QRectF>
#include <cmath>
#include <sstream>

#include "client/client.h"
#include "platform/resources.h"
#include "window/main_form.h"
#include "window/scaling.h"

namespace testing_support {

namespace {

using yx::Client;
using yx::SeatRecord;

// The switch has no default label, so compilers that warn about unhandled enumerators can point
// out a new Place.
const char* Name(Place p) {
    switch (p) {
        case Place::Wall:
            return "wall";
        case Place::Hand:
            return "hand";
        case Place::Pile:
            return "pile";
        case Place::Centre:
            return "centre";
        case Place::SidePile:
            return "side pile";
        case Place::OnMeld:
            return "on a meld";
        case Place::WinningTile:
            return "winning tile";
    }
    return "?";
}

// The tolerance absorbs rounding noise in scaled coordinates, yet stays far below one pixel.
bool Near(double a, double b, double tol = 0.01) { return std::fabs(a - b) <= tol; }

// The picture indexes of the tile pictures, by their pixels (some pictures look alike: the lying backs
// of the left and right views).
const QMultiHash<size_t, int>& FacesByPixels() {
    // Built on first use and kept, as loading and hashing 180 pictures for every check would be
    // slow. It is a multi-hash because pictures that look alike share one key and each index must
    // stay findable. Shows and ShownFace must convert to the same format, or their keys would not
    // match.
    static const QMultiHash<size_t, int> table = [] {
        QMultiHash<size_t, int> h;
        for (int f = 0; f < 180; ++f) {
            const QImage im = platform::Picture::fromResource(platform::gifResourcePath(201 + f))
                                  .image()
                                  .convertToFormat(QImage::Format_ARGB32);
            h.insert(qHashBits(im.constBits(), static_cast<size_t>(im.sizeInBytes())), f);
        }
        return h;
    }();
    return table;
}

// Whether the image shows picture face (or one that looks the same).
bool Shows(const platform::Image& im, int face) {
    const QImage p = im.picture().image().convertToFormat(QImage::Format_ARGB32);
    if (p.isNull()) return false;
    // Looks for the pair of key and index, so each of several identical pictures counts as a
    // match.
    return FacesByPixels().contains(qHashBits(p.constBits(), static_cast<size_t>(p.sizeInBytes())), face);
}

// One picture index the image shows, for a message: -1 none, -2 no tile picture.
int ShownFace(const platform::Image& im) {
    const QImage p = im.picture().image().convertToFormat(QImage::Format_ARGB32);
    if (p.isNull()) return -1;
    // For pictures that look alike this yields just one of their indexes, which is good enough for
    // a message but not for a check.
    return FacesByPixels().value(qHashBits(p.constBits(), static_cast<size_t>(p.sizeInBytes())), -2);
}

// Code 0x15 in view 0 gives 0 + 0 + 5 - 1 = 4, and 0x83 gives 27 + 3 - 1 = 29.
int TileFace(int view, int code) {
    const int suit = code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3;
    return 36 * view + 9 * suit + (code & 15) - 1;
}

// Works out afresh, from the two scales, where tiles should lie, so the positions found in the
// form are compared with a separate calculation. It holds a reference to the client and must not
// outlive it.
struct Geometry {
    const Client& c;
    double sx, sy;
    // Ties go to the even number, so 2.5 becomes 2. Another rounding could be a whole pixel off,
    // far beyond the tolerance of Near.
    int R(double v) const { return yx::RoundHalfEven(v); }

    // Where wall position p lies when the walls are built.
    QRectF wall(int p) const {
        static constexpr int kW[4] = {36, 48, 30, 48}, kH[4] = {50, 35, 36, 35};
        static constexpr double kLower[4] = {22, 20, 16, 20};
        // A side has 34 positions, in 17 stacks of two. Position 71 is side 2, stack 1, layer 1;
        // at scale 1 it lies at left 236 + 30 = 266 and top 192 + 16 = 208.
        const int side = p / 34, k = (p % 34) / 2, layer = p % 2;
        // Sides 0 and 2 step by this rounded width, so the rounding adds up along the row; sides 1
        // and 3 step by unrounded scaled distances.
        const int w = R(kW[side] * sx), h = R(kH[side] * sy);
        double left = 0, top = 0;
        switch (side) {
            case 0:
                left = 809 * sx - k * w;
                top = 476 * sy;
                break;
            case 1:
                left = 164 * sx + k * 4 * sx;
                top = 476 * sy - k * 15 * sy;
                break;
            case 2:
                left = 236 * sx + k * w;
                top = 192 * sy;
                break;
            default:
                left = 748 * sx + k * 4 * sx;
                top = 192 * sy + k * 15 * sy;
                break;
        }
        // Odd positions are the lower tiles of their stacks, and top grows downwards on the
        // screen.
        if (layer) top += kLower[side] * sy;
        return {left, top, static_cast<double>(w), static_cast<double>(h)};
    }

    // The same sizes as in the wall, side for side.
    QSizeF pileSize(int r) const {
        static constexpr int kW[4] = {36, 48, 30, 48}, kH[4] = {50, 35, 36, 35};
        return {static_cast<double>(R(kW[r] * sx)), static_cast<double>(R(kH[r] * sy))};
    }
    // The watched player's melds are lower than the player's own.
    QSizeF meldSize(int r) const {
        static constexpr int kW[4] = {45, 45, 34, 45}, kH[4] = {60, 35, 40, 35};
        const int h = r == 0 && c.flags.IsSpectator ? 56 : kH[r];
        return {static_cast<double>(R(kW[r] * sx)), static_cast<double>(R(h * sy))};
    }

    // The cells a pile has filled, from its row start to its next place, by the rows-of-eight rule.
    bool pileCells(int r, std::vector<QPointF>& cells) const {
        // Replays the placing of discards from the row start until it meets the seat's next free
        // place. An empty pile meets it at once and returns true with no cells. The steps must
        // round exactly as the program does, since the end is found by equality.
        const SeatRecord& s = c.table.Seats[r];
        const int w = static_cast<int>(pileSize(r).width()), h = static_cast<int>(pileSize(r).height());
        int x = s.RowStartX, y = s.RowStartY;
        // The limit ends the walk when the next place is not on the path at all; the result is
        // then false.
        for (int n = 0; n < 80; ++n) {
            if (x == s.DiscardX && y == s.DiscardY) return true;
            cells.emplace_back(x, y);
            switch (r) {
                case 0:
                    x += w;
                    // At scale 1 the eighth tile brings x to 8 x 36 = 288 past the start, so x
                    // returns and y moves 50 - 18 = 32 up.
                    if ((x - s.RowStartX) / w == 8) {
                        x = s.RowStartX;
                        y = R(y - h + 18 * sy);
                    }
                    break;
                case 1:
                    y = R(y + h - 17 * sy);
                    // Each tile shifts 5 pixels left, unscaled, for the slant of the column. Eight
                    // tiles make 40, which the + 40 below takes back, so at scale 1 the next
                    // column starts 48 - 5 = 43 to the right of the last.
                    x -= 5;
                    if ((y - s.RowStartY) / R(h - 17 * sy) == 8) {
                        y = s.RowStartY;
                        x = R(x + w + 40 - 5 * sx);
                    }
                    break;
                case 2:
                    x -= w;
                    // Mirrors seat 0: the row runs left, and the next one lies 36 - 14 = 22 lower
                    // at scale 1.
                    if ((s.RowStartX - x) / w == 8) {
                        x = s.RowStartX;
                        y = R(y + h - 14 * sy);
                    }
                    break;
                default:
                    y = R(y - h + 17 * sy);
                    // The slant is to the left here too, although the column runs upwards, so the
                    // correction is again + 40 while the next column starts 43 to the left at
                    // scale 1.
                    x -= 5;
                    if ((s.RowStartY - y) / R(h - 17 * sy) == 8) {
                        y = s.RowStartY;
                        x = R(x - w + 40 + 5 * sx);
                    }
                    break;
            }
        }
        return false;
    }
};

// Whether the image shows a face of view r: a tile face or its lying back, not the standing back.
bool ShowsViewFace(const platform::Image& im, int r) {
    // Offset 7 in a view is the standing back, which hidden hands show, and offset 8 the lying
    // back. Only the first is left out.
    for (int f = 36 * r; f < 36 * r + 36; ++f)
        if (f != 36 * r + 7 && Shows(im, f)) return true;
    return false;
}

// Counts the codes before the first zero; the bound is tested first, so a full row of 14 is not
// read past its end.
int RevealedRows(const Client& c, int r) {
    int n = 0;
    while (n < 14 && c.table.RevealTiles[r][n] != 0) ++n;
    return n;
}

}  // namespace

// Every place on the table claims the images it finds in it: hands and melds from the slot
// records, side piles from their lists, and piles, wall and centre from positions on the form. The
// last loop then demands exactly one claim for each image. Faults are collected rather than
// stopping the check, so one call reports everything that is wrong. The tests for a winning tile
// and for a tile on a meld run only on images still unclaimed, so they must come after the others.
std::vector<std::string> CheckTableInvariants(const yx::Client& cc) {
    // The cast is there to reach the form; the checks only read through it.
    Client& c = const_cast<Client&>(cc);
    const yx::TableState& t = c.table;
    const yx::SharedFlags& g = c.flags;
    yx::MainForm& f = c.form();
    const Geometry geo{c, g.ScaleX, g.ScaleY};
    std::vector<std::string> problems;
    auto problem = [&](const std::string& s) { problems.push_back(s); };

    std::vector<std::vector<Place>> claims(yx::kWallSize);
    // A number outside the wall is reported and not stored, so claims is indexed only from 0 to
    // kWallSize - 1.
    auto claim = [&](int image, Place p, const std::string& where) {
        if (image < 0 || image >= yx::kWallSize) {
            problem(where + " names image " + std::to_string(image));
            return;
        }
        claims[static_cast<std::size_t>(image)].push_back(p);
    };

    bool revealing = false;
    for (int r = 1; r < 4; ++r) revealing = revealing || RevealedRows(c, r) > 0;
    // While tiles are being dealt a hand passes through 12, a multiple of three, so the rule on
    // hand counts has to wait for the wild tile.
    const bool playing = t.WildTile > 0 && !revealing;
    // A spectator sees every hand face down and every pile face up, and claims leave a chow's slots as
    // they were.
    const bool watching = g.IsSpectator;

    // The seat records and what they hold.
    std::vector<std::vector<int>> meldImages(4);
    for (int r = 0; r < 4; ++r) {
        const SeatRecord& s = t.Seats[r];
        const std::string seat = "seat " + std::to_string(r);
        // Each meld moves the concealed run three slots on, which allows 4, 7, 10, 13 and 16 for
        // none to four melds. The modulo alone would let 1 and 19 through.
        if ((s.FirstConcealed - 4) % 3 != 0 || s.FirstConcealed < 4 || s.FirstConcealed > 16)
            problem(seat + ": FirstConcealed " + std::to_string(s.FirstConcealed));
        // Own melds begin at slot 1 and those of the other seats at slot 2. With one meld
        // FirstConcealed is 7 for both, MeldEnd is 6 or 7, and the slots are 1 to 3 or 2 to 4.
        const int wantMeldEnd = r == 0 ? s.FirstConcealed - 1 : s.FirstConcealed;
        if (s.MeldEnd != wantMeldEnd) problem(seat + ": MeldEnd " + std::to_string(s.MeldEnd));
        // Once hands are shown, the rows of revealed codes of the other seats count towards the
        // run as well.
        int run = s.ConcealedCount;
        if (r != 0 && revealing) run += RevealedRows(c, r);
        if (run < 0 || s.FirstConcealed + run > yx::kSlotCount) {
            problem(seat + ": run of " + std::to_string(run) + " from slot " +
                    std::to_string(s.FirstConcealed));
            // Cuts a run that was just reported down to the slots that exist, so the loop below
            // can still check the rest.
            run = std::max(0, std::min(run, yx::kSlotCount - s.FirstConcealed));
        }
        // Between turns a hand holds 13, 10, 7, 4 or 1 tiles and one more after a draw or claim,
        // so a remainder of 0 means a tile was lost or gained.
        if (playing && s.ConcealedCount % 3 == 0)
            problem(seat + ": " + std::to_string(s.ConcealedCount) + " concealed tiles");
        for (int i = s.FirstConcealed; i < s.FirstConcealed + run; ++i) {
            const yx::TileSlot& slot = s.Slot[i];
            const std::string where = seat + " slot " + std::to_string(i);
            if (slot.Kind != yx::SlotConcealed) problem(where + ": kind " + std::to_string(slot.Kind));
            claim(slot.ImageNo, Place::Hand, where);
            // The claim has already reported such a number; it must not be used as an index.
            if (slot.ImageNo < 0 || slot.ImageNo >= yx::kWallSize) continue;
            const platform::Image& im = f.MJ_Image[slot.ImageNo];
            if (!im.visible()) problem(where + ": image hidden");
            // From here on hands may be turned over, so only place and visibility are checked, not
            // the picture.
            if (revealing || g.WinnerSeat >= 0) continue;
            // The own hand uses the fifth view, which starts at 4 x 36 = 144, so 0x25 must show
            // 144 + 13 = 157. The hidden hand of seat 2 must show 72 + 7 = 79.
            const int want = r == 0 && !watching ? 144 + TileFace(0, slot.Tile) : 36 * r + 7;
            if (!Shows(im, want))
                problem(where + ": image " + std::to_string(slot.ImageNo) + " shows picture " +
                        std::to_string(ShownFace(im)) + ", not " + std::to_string(want));
        }
        for (int i = r == 0 ? 1 : 2; i <= s.MeldEnd - 3; ++i) {
            const std::string where = seat + " meld slot " + std::to_string(i);
            // A meld that a snapshot restored keeps kind 0 where the frame could not tell a chow.
            const bool restoredChow = t.Snapshot.SnapshotLaid && s.Slot[i].Kind == yx::SlotEmpty;
            if (r == 0 && !restoredChow && !watching &&
                (s.Slot[i].Kind < yx::SlotChow || s.Slot[i].Kind > yx::SlotConcealedKong))
                problem(where + ": kind " + std::to_string(s.Slot[i].Kind));
            // Slots hold three tiles of each meld. The fourth of a kong has no slot here and is
            // found by its position later, with the help of meldImages.
            claim(s.Slot[i].ImageNo, Place::Hand, where);
            meldImages[static_cast<std::size_t>(r)].push_back(s.Slot[i].ImageNo);
        }
        // Each seat's list keeps red tiles in entries 0 to 3 and wild ones from 4, so a count
        // above 4 would run into the other pile or past the end; it is reported and not used.
        if (s.RedCount < 0 || s.RedCount > 4 || s.WildPileCount < 0 || s.WildPileCount > 4) {
            problem(seat + ": side piles " + std::to_string(s.RedCount) + " and " +
                    std::to_string(s.WildPileCount));
        } else {
            for (int k = 0; k < s.RedCount; ++k)
                claim(t.SideTileImage[r][k], Place::SidePile, seat + " red pile");
            for (int k = 0; k < s.WildPileCount; ++k)
                claim(t.SideTileImage[r][4 + k], Place::SidePile, seat + " wild pile");
        }
        // Checks only the leading slots: a WildCount of 2 requires the wild code in the first two.
        // An opened hand is exempt.
        if (r == 0 && playing && !t.HandOpened && !watching)
            for (int k = 0; k < s.WildCount && k < run; ++k)
                if (s.Slot[s.FirstConcealed + k].Tile != t.WildTile)
                    problem("seat 0: the run does not start with its " + std::to_string(s.WildCount) +
                            " wild tiles");
    }

    // The piles: one image in every filled cell, at the pile size, face down.
    for (int r = 0; r < 4; ++r) {
        std::vector<QPointF> cells;
        // Without a valid path there are no cells to compare, so the seat's pile tiles go
        // unclaimed and may also be listed as nowhere.
        if (!geo.pileCells(r, cells)) {
            problem("seat " + std::to_string(r) + ": pile position off its rows");
            continue;
        }
        const QSizeF size = geo.pileSize(r);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            int found = 0;
            for (int p = 0; p < yx::kWallSize; ++p) {
                const platform::Image& im = f.MJ_Image[p];
                // The size is compared as well, so an image that merely shares a cell's corner is
                // not taken for a pile tile.
                if (Near(im.left(), cells[k].x()) && Near(im.top(), cells[k].y()) &&
                    Near(im.width(), size.width()) && Near(im.height(), size.height())) {
                    ++found;
                    claim(p, Place::Pile, "pile");
                    // Only the newest pile tile blinks.
                    if (!im.visible() && p != g.LastDiscardImage && p != c.conn.BlinkPrevImage)
                        problem("pile image " + std::to_string(p) + " is hidden");
                    const bool faced = watching ? ShowsViewFace(im, r) : Shows(im, 36 * r + 8);
                    if (!revealing && g.WinnerSeat < 0 && !faced)
                        problem("seat " + std::to_string(r) + " pile tile " + std::to_string(k) + " (image " +
                                std::to_string(p) + ") is not face down");
                }
            }
            // The spectator files every discard at once: a winning discard leaves its pile's last cell.
            const bool wonFrom = watching && g.WinnerSeat >= 0 && found == 0 && r == g.LastDiscarder &&
                                 k + 1 == cells.size();
            // None means a gap in the pile, and two or more mean tiles laid on top of each other.
            if (found != 1 && !wonFrom)
                problem("seat " + std::to_string(r) + " pile cell " + std::to_string(k) + " holds " +
                        std::to_string(found) + " images");
        }
    }

    // The wall, the centre, and what lies on the melds or beside the winner's hand.
    const QPointF centre(f.Pic1->scaleWidth() / 2, f.Pic1->scaleHeight() / 2);
    int inCentre = 0;
    for (int p = 0; p < yx::kWallSize; ++p) {
        const platform::Image& im = f.MJ_Image[p];
        const QRectF w = geo.wall(p);
        const bool atWall = Near(im.left(), w.left()) && Near(im.top(), w.top()) &&
                            Near(im.width(), w.width()) && Near(im.height(), w.height());
        // The indicator counts as part of the wall wherever it is drawn, since placing it may take
        // it off its built position. The single condition keeps it from being claimed twice when
        // it has not moved.
        if (atWall || ((t.WildKnown || t.Snapshot.SnapshotLaid) && p == t.IndicatorPos))
            claim(p, Place::Wall, "wall");
        const QPointF mid = im.rect().center();
        // The box reaches 40 pixels each way and does not scale with the board.
        if (std::fabs(mid.x() - centre.x()) < 40 && std::fabs(mid.y() - centre.y()) < 40) {
            claim(p, Place::Centre, "centre");
            ++inCentre;
            if (p != g.LastDiscardImage)
                problem("image " + std::to_string(p) + " lies in the centre, not the last discard");
        }
        // A reference, not a copy: claim() appends to this same list, so here.empty() in the seat
        // loop turns false and ends the search.
        auto& here = claims[static_cast<std::size_t>(p)];
        if (!here.empty()) continue;
        // After a win the last discard may lie beside the winner's hand, a place that no slot or
        // pile records.
        if (g.WinnerSeat >= 0 && p == g.LastDiscardImage) {
            claim(p, Place::WinningTile, "winning tile");
            continue;
        }
        for (int r = 0; r < 4 && here.empty(); ++r) {
            const QSizeF size = geo.meldSize(r);
            // A snapshot lays the own melds 56 high.
            const bool restoredSize = r == 0 && Near(im.height(), geo.R(56 * geo.sy));
            // Only an image of the seat's meld size can be a kong's fourth tile; the width must
            // fit in either case.
            if (!Near(im.width(), size.width()) || (!Near(im.height(), size.height()) && !restoredSize))
                continue;
            for (int m : meldImages[static_cast<std::size_t>(r)]) {
                if (m < 0 || m >= yx::kWallSize || m == p) continue;
                const platform::Image& below = f.MJ_Image[m];
                // Positive when the image lies higher on the screen than the meld tile.
                const double rise = below.top() - im.top();
                // A snapshot stacks a kong's fourth tile 17 board pixels up at either scale.
                if (std::fabs(below.left() - im.left()) <= 11 && rise >= 15 * geo.sy - 1 &&
                    rise <= std::max(19 * geo.sy + 1, 18.0)) {
                    claim(p, Place::OnMeld, "on a meld");
                    break;
                }
            }
        }
    }
    if (inCentre > 1) problem(std::to_string(inCentre) + " images in the centre");

    // A tile that was drawn but never moved shows up as both wall and hand, and one held by two
    // slots as hand twice; a tile that no place knows has no claim at all.
    for (int p = 0; p < yx::kWallSize; ++p) {
        const auto& here = claims[static_cast<std::size_t>(p)];
        if (here.size() == 1) continue;
        const platform::Image& im = f.MJ_Image[p];
        std::ostringstream os;
        os << "image " << p << " at (" << im.left() << ", " << im.top() << ") " << im.width() << " x "
           << im.height();
        if (here.empty()) {
            os << " is nowhere";
        } else {
            os << " is in " << here.size() << " places:";
            for (Place pl : here) os << " " << Name(pl);
        }
        problems.push_back(os.str());
    }
    return problems;
}

// Gives 0 for an empty pile and -1 when the next place is not on the rows, so the two can be told
// apart.
int PileLength(const yx::Client& cc, int r) {
    const Geometry geo{cc, cc.flags.ScaleX, cc.flags.ScaleY};
    std::vector<QPointF> cells;
    return geo.pileCells(r, cells) ? static_cast<int>(cells.size()) : -1;
}

// Each problem starts on a new line, and an empty list gives an empty string, so the result can be
// added to any assertion message.
std::string Describe(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += "\n  " + p;
    return out;
}

// Starting from the present read position means that messages already read are not checked.
InvariantWatch::InvariantWatch(const yx::Client& c) : c_(c), lastRead_(c.conn.RecvReadPos) {}

// Meant to be called again and again while messages are handled. An unchanged read position means
// nothing new was read; if several messages were read since the last call, the table is checked
// once, in its latest state.
void InvariantWatch::step() {
    if (c_.conn.RecvReadPos == lastRead_) return;
    // Stored before the test for a running hand, so a message read outside a hand is passed over
    // for good and not checked later.
    lastRead_ = c_.conn.RecvReadPos;
    // A hand restored by a snapshot does not count as running, yet it is played until its results.
    const bool restored = c_.table.Snapshot.SnapshotLaid && c_.conn.ResultMsgCount == 0;
    if ((!c_.flags.HandRunning || c_.conn.HandStarted <= 0) && !restored) return;
    // Counts checks, not messages received, so the number in a report skips whatever came outside
    // a hand.
    ++checked;
    // The list stops growing at 20 entries, because one misplaced tile tends to be reported again
    // after each later message.
    for (const std::string& p : CheckTableInvariants(c_))
        if (problems.size() < 20)
            problems.push_back("after message " + std::to_string(checked) + " (type " +
                               std::to_string(c_.conn.RecvHeader.MsgType) + "): " + p);
}

}  // namespace testing_support
