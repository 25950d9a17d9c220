// The end-of-hand reveal: the other seats' tiles collected message by message, then every hand laid
// face up at the reveal sizes with the winner's winning tile.
#include "table/reveal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/resources.h"
#include "support/test_client.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

// The seat bits of the table: the local player sits at absolute seat 0, so the left player (relative
// seat 1) has bit 8, the one opposite 4 and the right-hand one 2.
constexpr int kSeatBit[4] = {1, 8, 4, 2};

// A reveal message's four parameters.
platform::CheckedArray<int, 4> P(int p0, int p1, int p2, int p3) {
    platform::CheckedArray<int, 4> p;
    p[0] = p0;
    p[1] = p1;
    p[2] = p2;
    p[3] = p3;
    return p;
}

class Reveal : public ::testing::Test {
  protected:
    Reveal() {
        testing_support::StartTableWindow(c);
        for (int i = 0; i < 180; ++i)
            faces.push_back(platform::Picture::fromResource(platform::gifResourcePath(201 + i))
                                .image()
                                .convertToFormat(QImage::Format_ARGB32));
        for (int r = 0; r < 4; ++r) c.table.Seats[r].SeatBit = kSeatBit[r];
        c.flags.ScaleX = c.flags.ScaleY = 1.0f;
        c.table.WildTile = 0x23;
        // A hand of 13 hidden tiles for each other seat, 13 known tiles for the local player.
        Hand(0, {0x81, 0x82, 0x83, 0x45, 0x45, 0x45, 0x27, 0x28, 0x29, 0x11, 0x11, 0x15, 0x15});
        for (int r = 1; r <= 3; ++r) Hand(r, std::vector<int>(13, 0));
    }

    // Seat r's concealed run from slot 4, on images 34 r onwards, each at a place of its own.
    void Hand(int r, const std::vector<int>& codes) {
        yx::SeatRecord& s = c.table.Seats[r];
        s.FirstConcealed = 4;
        s.ConcealedCount = static_cast<int>(codes.size());
        s.HandX = 600;
        s.HandY = 120;
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const int image = Image(r, static_cast<int>(k));
            s.Slot[4 + static_cast<int>(k)] = {yx::SlotConcealed, codes[k], image};
            c.form().MJ_Image[image].move(100 + 7 * r + 10 * static_cast<double>(k),
                                          50 + 3 * static_cast<double>(k), r == 0 ? 48 : 35,
                                          r == 0 ? 78 : 66);
            c.form().MJ_Image[image].clearPicture();
        }
    }
    static int Image(int r, int k) { return 34 * r + k; }

    // The reveal messages of seat r for these tiles in order of arrival, four to a message.
    void RevealAll(int r, const std::vector<int>& codes) {
        for (std::size_t i = 0; i < codes.size(); i += 4) {
            platform::CheckedArray<int, 4> p;
            p.fill(0);
            for (std::size_t j = 0; j < 4 && i + j < codes.size(); ++j)
                p[3 - static_cast<int>(j)] = codes[i + j];
            yx::RevealHandTiles(c, kSeatBit[r], p);
        }
    }
    std::vector<int> Codes(int r, int n) const {
        std::vector<int> out;
        for (int k = 0; k < n; ++k) out.push_back(c.table.Seats[r].Slot[4 + k].Tile);
        return out;
    }
    // The face an image shows: -1 none, -2 a picture that is no tile face.
    int Face(int image) const {
        const QImage shown =
            c.form().MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
        if (shown.isNull()) return -1;
        for (int f = 0; f < 180; ++f)
            if (faces[static_cast<std::size_t>(f)] == shown) return f;
        return -2;
    }
    static int FaceOf(int view, int code) {
        const int suit = code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3;
        return 36 * view + 9 * suit + (code & 15) - 1;
    }
    platform::Image& Im(int image) { return c.form().MJ_Image[image]; }

    TestClient t;
    yx::Client& c = t.c();
    std::vector<QImage> faces;
};

const std::vector<int> kLeft = {0x89, 0x41, 0x23, 0x88, 0x12, 0x41, 0x17, 0x23, 0x85, 0x29, 0x44, 0x12, 0x41};
const std::vector<int> kTop = {0x21, 0x22, 0x22, 0x47, 0x48, 0x49, 0x81, 0x81, 0x81, 0x16, 0x16, 0x16, 0x25};
const std::vector<int> kRight = {0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x42,
                                 0x43, 0x44, 0x13, 0x13, 0x13, 0x14};

// The display order: dots, characters, bamboo, honours, ranks ascending; wild tiles first when gathered.
std::vector<int> Sorted(std::vector<int> codes, int wild) {
    std::stable_sort(codes.begin(), codes.end(), [](int a, int b) {
        if ((a >> 4) != (b >> 4)) return (a >> 4) > (b >> 4);
        return (a & 15) < (b & 15);
    });
    if (wild > 0) std::stable_partition(codes.begin(), codes.end(), [wild](int x) { return x == wild; });
    return codes;
}

TEST_F(Reveal, CollectsTheTilesMessageByMessage) {
    const struct {
        const char* name;
        int before;               // tiles the seat still holds hidden
        std::vector<int> stored;  // rows already filled
        std::array<int, 4> params;
        std::vector<int> rows;  // rows 0.. afterwards
        int left;               // tiles still to come
    } cases[] = {
        {"four tiles, parameter 3 first", 13, {}, {0x11, 0x12, 0x13, 0x14}, {0x14, 0x13, 0x12, 0x11}, 9},
        {"two tiles left: parameters 3 and 2 only", 2, {}, {0x11, 0x12, 0x13, 0x14}, {0x14, 0x13}, 0},
        {"after four rows",
         9,
         {0x21, 0x22, 0x23, 0x24},
         {0x81, 0x82, 0x83, 0x84},
         {0x21, 0x22, 0x23, 0x24, 0x84, 0x83, 0x82, 0x81},
         5},
        {"a tile 0 is no tile", 13, {}, {0x21, 0, 0x23, 0x24}, {0x24, 0x23, 0x21}, 10},
        {"nothing but zeros", 13, {}, {0, 0, 0, 0}, {}, 13},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (auto& row : c.table.RevealTiles) row.fill(0);
        yx::SeatRecord& s = c.table.Seats[2];
        Hand(2, std::vector<int>(13, 0));
        for (std::size_t i = 0; i < k.stored.size(); ++i) {
            c.table.RevealTiles[2][static_cast<int>(i)] = k.stored[i];
            s.Slot[4 + static_cast<int>(i)].Tile = k.stored[i];
        }
        s.ConcealedCount = k.before;
        yx::RevealHandTiles(c, kSeatBit[2], P(k.params[0], k.params[1], k.params[2], k.params[3]));
        for (std::size_t i = 0; i < k.rows.size(); ++i) {
            EXPECT_EQ(c.table.RevealTiles[2][static_cast<int>(i)], k.rows[i]) << "row " << i;
            EXPECT_EQ(s.Slot[4 + static_cast<int>(i)].Tile, k.rows[i]) << "slot " << 4 + i;
        }
        EXPECT_EQ(c.table.RevealTiles[2][static_cast<int>(k.rows.size())], 0);
        EXPECT_EQ(s.ConcealedCount, k.left);
        // The other seats still hold their tiles: nothing is laid out.
        for (int i = 0; i < 13; ++i) EXPECT_EQ(Face(Image(2, i)), -1) << i;
    }
}

TEST_F(Reveal, TheLocalSeatsRevealStoresNothing) {
    RevealAll(1, kLeft);
    RevealAll(2, kTop);
    RevealAll(3, std::vector<int>(kRight.begin(), kRight.begin() + 12));
    const std::vector<int> own = Codes(0, 13);
    yx::RevealHandTiles(c, kSeatBit[0], P(0x21, 0x22, 0x23, 0x24));
    EXPECT_EQ(Codes(0, 13), own);
    for (const auto& row : c.table.RevealTiles[0]) EXPECT_EQ(row, 0);
    EXPECT_EQ(c.table.Seats[3].ConcealedCount, 1);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Face(Image(1, i)), -1) << "laid out before the last hand was in";
    // Every call sets the reveal sizes.
    EXPECT_EQ(c.flags.TileW[0], 48);
    EXPECT_EQ(c.flags.TileH[0], 60);
    EXPECT_EQ(c.flags.TileW[2], 36);
    EXPECT_EQ(c.flags.TileH[2], 39);
}

TEST_F(Reveal, TheLastHandInLaysOutEveryHandFaceUp) {
    c.flags.WinnerSeat = -1;
    c.flags.LastDiscardImage = 130;
    Im(130).clearPicture();
    Im(130).move(480, 350, 36, 50);
    RevealAll(1, kLeft);
    RevealAll(3, kRight);
    for (int i = 0; i < 13; ++i) ASSERT_EQ(Face(Image(1, i)), -1) << "laid out before the last hand was in";
    RevealAll(2, kTop);

    const std::vector<int>* hands[4] = {nullptr, &kLeft, &kTop, &kRight};
    const int w[4] = {48, 45, 36, 45}, h[4] = {78, 35, 39, 35};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Codes(r, 13), Sorted(*hands[r], 0x23));
        for (int i = 0; i < 13; ++i) {
            const platform::Image& im = Im(Image(r, i));
            EXPECT_EQ(Face(Image(r, i)), FaceOf(r, Codes(r, 13)[static_cast<std::size_t>(i)])) << i;
            EXPECT_EQ(im.width(), w[r]);
            EXPECT_EQ(im.height(), h[r]);
            EXPECT_EQ(im.left(), 100 + 7 * r + 10 * i) << "the tiles keep their places";
            EXPECT_EQ(im.top(), 50 + 3 * i);
        }
    }
    // The player's own tiles lie down where they stand, at their size, showing their view-0 faces.
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Face(Image(0, i)), FaceOf(0, c.table.Seats[0].Slot[4 + i].Tile)) << i;
        EXPECT_EQ(Im(Image(0, i)).width(), 48);
        EXPECT_EQ(Im(Image(0, i)).height(), 78);
        EXPECT_EQ(Im(Image(0, i)).left(), 100 + 10 * i);
    }
    // A drawn hand: no winning tile.
    EXPECT_EQ(Face(130), -1);
    EXPECT_EQ(Im(130).left(), 480);
}

TEST_F(Reveal, TheWinnersWinningTile) {
    // The discard a seat won on, and the tile a seat drew to win (the last of 14 revealed tiles).
    const int discard = 0x47;
    const struct {
        const char* name;
        int winner;
        bool selfDrawn;
    } cases[] = {
        {"left seat wins on a discard", 1, false},       {"seat opposite wins on a discard", 2, false},
        {"right-hand seat wins on a discard", 3, false}, {"right-hand seat draws its winning tile", 3, true},
        {"left seat draws its winning tile", 1, true},   {"the local player wins", 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (auto& row : c.table.RevealTiles) row.fill(0);
        const std::vector<int>* base[4] = {nullptr, &kLeft, &kTop, &kRight};
        c.flags.WinnerSeat = k.winner;
        c.flags.LastDiscard = discard;
        c.flags.LastDiscardImage = 131;
        Im(131).clearPicture();
        Im(131).move(480, 350, 36, 50);
        Im(5).bringToFront();
        const int zBefore = Im(131).zIndex();
        std::vector<int> hands[4];
        for (int r = 1; r <= 3; ++r) {
            hands[r] = *base[r];
            if (r == k.winner && k.selfDrawn) hands[r].push_back(0x15);
            Hand(r, std::vector<int>(hands[r].size(), 0));
        }
        for (int r = 1; r <= 3; ++r) RevealAll(r, hands[r]);

        for (int r = 1; r <= 3; ++r) {
            const int n = static_cast<int>(hands[r].size());
            if (r == k.winner && k.selfDrawn) {
                // The drawn tile keeps its place at the end, face up; the others are sorted before it.
                EXPECT_EQ(Codes(r, n - 1), Sorted(*base[r], 0x23));
                EXPECT_EQ(c.table.Seats[r].Slot[4 + n - 1].Tile, 0x15);
                EXPECT_EQ(Face(Image(r, n - 1)), 36 * r + 4);
                EXPECT_EQ(Im(Image(r, n - 1)).width(), r == 2 ? 36 : 45);
            } else {
                EXPECT_EQ(Codes(r, n), Sorted(hands[r], 0x23)) << r;
            }
        }
        if (k.winner <= 0 || k.selfDrawn) {
            EXPECT_EQ(Face(131), -1) << "no discard is laid beside a hand";
            EXPECT_EQ(Im(131).left(), 480);
            continue;
        }
        const int r = k.winner;
        const platform::Image& won = Im(131);
        const platform::Image& last = Im(Image(r, 12));
        EXPECT_EQ(Face(131), FaceOf(r, discard));
        EXPECT_EQ(won.width(), r == 2 ? 36 : 45);
        EXPECT_EQ(won.height(), r == 2 ? 39 : 35);
        switch (r) {
            case 1:
                EXPECT_EQ(won.left(), last.left() - 5);
                EXPECT_EQ(won.top(), last.top() + 35 - 13);
                EXPECT_GT(won.zIndex(), Im(5).zIndex()) << "in front";
                break;
            case 2:
                EXPECT_EQ(won.left(), 600 - 36 * (4 + 13) - 5);
                EXPECT_EQ(won.top(), 120);
                EXPECT_EQ(won.zIndex(), zBefore) << "the z-order is left alone";
                break;
            default:
                EXPECT_EQ(won.left(), last.left() - 5);
                EXPECT_EQ(won.top(), last.top() - 35 + 13);
                EXPECT_EQ(won.zIndex(), 0) << "at the back";
                break;
        }
    }
}

TEST_F(Reveal, AnOpenedHandSortsEverySeatWithoutGatheringTheWildTile) {
    c.table.HandOpened = true;
    RevealAll(1, kLeft);
    RevealAll(2, kTop);
    RevealAll(3, kRight);
    EXPECT_EQ(Codes(1, 13), Sorted(kLeft, 0));
    EXPECT_EQ(Codes(2, 13), Sorted(kTop, 0));
}

TEST_F(Reveal, TheWatchedHandOfASpectatorTurnsFaceUp) {
    c.flags.IsSpectator = true;
    // The watched hand was face down and out of order; one of its codes was no tile (kept as 0).
    yx::SeatRecord& own = c.table.Seats[0];
    std::swap(own.Slot[4].Tile, own.Slot[12].Tile);
    own.Slot[7].Tile = 0;
    for (int i = 0; i < 13; ++i) yx::ShowTileFace(c, Image(0, i), 7);
    const std::vector<int> before = Codes(0, 13);
    RevealAll(1, kLeft);
    RevealAll(2, kTop);
    RevealAll(3, kRight);
    EXPECT_EQ(Codes(0, 13), Sorted(before, 0x23));
    for (int i = 0; i < 13; ++i) {
        const int code = Codes(0, 13)[static_cast<std::size_t>(i)];
        EXPECT_EQ(Face(Image(0, i)), code == 0 ? 7 : 144 + FaceOf(0, code)) << i;
        EXPECT_EQ(Im(Image(0, i)).width(), 48);
        EXPECT_EQ(Im(Image(0, i)).height(), 60);
        EXPECT_EQ(Im(Image(0, i)).left(), 100 + 10 * i);
    }
}

TEST_F(Reveal, RevealSizesOnTheSmallBoard) {
    c.flags.ScaleX = c.flags.ScaleY = 0.78125f;
    yx::SetRevealTileSizes(c);
    const int w[4] = {38, 35, 28, 35}, h[4] = {47, 27, 30, 27};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(c.flags.TileW[r], w[r]) << r;
        EXPECT_EQ(c.flags.TileH[r], h[r]) << r;
    }
}

TEST_F(Reveal, AnImpossibleRevealIsARunTimeError) {
    // A code that is no tile, and a seat whose tiles would run past its 18 slots.
    EXPECT_THROW(yx::RevealHandTiles(c, kSeatBit[1], P(0, 0, 0, 0x1A)), platform::RuntimeError);
    c.table.Seats[2].FirstConcealed = 16;
    EXPECT_THROW(yx::RevealHandTiles(c, kSeatBit[2], P(0x11, 0x12, 0x13, 0x14)), platform::RuntimeError);
}

// The discard a seat won on chooses its face from the code the discard frame gave: one that is no tile
// is a run-time error too, not a face of another tile.
TEST_F(Reveal, AWinningDiscardThatIsNoTileIsARunTimeError) {
    c.flags.WinnerSeat = 1;
    c.flags.LastDiscard = 0x31;  // suit bits 1 and 2
    c.flags.LastDiscardImage = 131;
    const std::vector<int>* base[4] = {nullptr, &kLeft, &kTop, &kRight};
    for (int r = 1; r <= 3; ++r) Hand(r, std::vector<int>(base[r]->size(), 0));
    RevealAll(1, kLeft);
    RevealAll(2, kTop);
    EXPECT_THROW(RevealAll(3, kRight), platform::RuntimeError);
}

}  // namespace
