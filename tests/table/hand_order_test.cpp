// Showing tile faces and sorting a seat's concealed run into the display order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/resources.h"
#include "support/test_client.h"
#include "table/hand_order.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

using testing_support::TestClient;

namespace {

class HandOrder : public ::testing::Test {
protected:
    HandOrder() {
        testing_support::StartTableWindow(c);
        for (int i = 0; i < 180; ++i)
            faces.push_back(platform::Picture::fromResource(platform::gifResourcePath(201 + i))
                                .image()
                                .convertToFormat(QImage::Format_ARGB32));
    }

    // Puts a run of codes into a seat's concealed slots, images 20 onwards, every image blank.
    void Deal(int seat, std::vector<int> codes) {
        yx::SeatRecord& s = c.table.Seats[seat];
        s.FirstConcealed = 4;
        s.ConcealedCount = static_cast<int>(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const int image = 20 + static_cast<int>(k);
            s.Slot[4 + static_cast<int>(k)] = {yx::SlotConcealed, codes[k], image};
            c.form().MJ_Image[image].clearPicture();
        }
    }
    std::vector<int> Codes(int seat, int n) const {
        std::vector<int> out;
        for (int k = 0; k < n; ++k) out.push_back(c.table.Seats[seat].Slot[4 + k].Tile);
        return out;
    }
    // The face an image shows, -1 for none.
    int Face(int image) const {
        const QImage shown = c.form().MJ_Image[image].picture().image().convertToFormat(QImage::Format_ARGB32);
        if (shown.isNull()) return -1;
        for (int f = 0; f < 180; ++f)
            if (faces[static_cast<std::size_t>(f)] == shown) return f;
        return -2;
    }

    TestClient t;
    yx::Client& c = t.c();
    std::vector<QImage> faces;
};

TEST_F(HandOrder, SortGathersTheWildTilesInFront) {
    c.table.WildTile = 0x21;
    Deal(0, {0x81, 0x13, 0x45, 0x21, 0x42});
    yx::SortAndShowHand(c, 0, 5);
    EXPECT_EQ(Codes(0, 5), (std::vector<int>{0x21, 0x81, 0x42, 0x45, 0x13}));
    EXPECT_EQ(c.table.Seats[0].WildCount, 1);
    // Every slot changed, so every image shows its large face; images stay with their slots.
    const int large[5] = {144 + 9, 144 + 27, 144 + 18 + 1, 144 + 18 + 4, 144 + 2};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(c.table.Seats[0].Slot[4 + k].ImageNo, 20 + k);
        EXPECT_EQ(Face(20 + k), large[k]) << k;
        EXPECT_TRUE(c.form().MJ_Image[20 + k].visible());
    }
}

TEST_F(HandOrder, PlainSortLeavesTheWildTileAmongItsSuit) {
    c.table.WildTile = 0x21;
    Deal(0, {0x81, 0x13, 0x45, 0x21, 0x42});
    c.table.Seats[0].WildCount = 2;
    yx::SortAndShowHandPlain(c, 0, 5);
    EXPECT_EQ(Codes(0, 5), (std::vector<int>{0x81, 0x42, 0x45, 0x21, 0x13}));
    EXPECT_EQ(c.table.Seats[0].WildCount, 2);
}

TEST_F(HandOrder, EdgeCasesOfTheRun) {
    struct Case {
        const char* what;
        int wild;
        std::vector<int> before, after;
        int wildCount;
    } cases[] = {
        {"no wild tile known", -1, {0x42, 0x21, 0x42}, {0x42, 0x42, 0x21}, 0},
        {"only wild tiles", 0x33, {0x33, 0x33, 0x33}, {0x33, 0x33, 0x33}, 3},
        {"code 0 goes last", 0x11, {0, 0x17, 0x11, 0x89, 0x11}, {0x11, 0x11, 0x89, 0x17, 0}, 2},
        {"two wild tiles", 0x45, {0x45, 0x89, 0x45, 0x12}, {0x45, 0x45, 0x89, 0x12}, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.table.WildTile = k.wild;
        Deal(1, k.before);
        yx::SortAndShowHand(c, 1, static_cast<int>(k.before.size()));
        EXPECT_EQ(Codes(1, static_cast<int>(k.before.size())), k.after);
        EXPECT_EQ(c.table.Seats[1].WildCount, k.wildCount);
    }
    // n = 0 sorts nothing, draws nothing, but counts no wild tile either.
    c.table.Seats[1].WildCount = 3;
    yx::SortAndShowHand(c, 1, 0);
    EXPECT_EQ(c.table.Seats[1].WildCount, 0);
    EXPECT_EQ(Face(20), 36 + 22);  // still what the last case drew
    // A run past slot 17 names no slot.
    c.table.Seats[1].FirstConcealed = 16;
    EXPECT_THROW(yx::SortAndShowHand(c, 1, 3), platform::RuntimeError);
    EXPECT_THROW(yx::SortAndShowHand(c, 4, 1), platform::RuntimeError);
}

TEST_F(HandOrder, OtherSeatsShowFacesInTheirOwnView) {
    c.table.WildTile = -1;
    Deal(2, {0x81, 0x15});
    yx::SortAndShowHand(c, 2, 2);
    EXPECT_EQ(Face(20), 72 + 27);
    EXPECT_EQ(Face(21), 72 + 4);
}

// Once the wild tile is known the own hand is redrawn only where an image does not already show its face:
// a tile that kept its code and its picture is left alone, while one whose picture is gone (face down,
// blank) gets its face even when its code did not change.
TEST_F(HandOrder, OnceTheWildTileIsKnownOnlyTilesNotShowingTheirFaceAreRedrawn) {
    c.table.WildTile = 0x11;
    Deal(0, {0x81, 0x45, 0x42});
    yx::SortAndShowHand(c, 0, 3);
    EXPECT_EQ(Face(20), 144 + 27) << "blank: drawn although its code did not change";
    EXPECT_EQ(Face(21), 144 + 19);
    EXPECT_EQ(Face(22), 144 + 22);
    const qint64 kept = c.form().MJ_Image[20].picture().key();
    yx::ShowTileFace(c, 21, 7);  // face down
    yx::SortAndShowHand(c, 0, 3);
    EXPECT_EQ(c.form().MJ_Image[20].picture().key(), kept) << "already showing its face: not redrawn";
    EXPECT_EQ(Face(21), 144 + 19);
    // Before the wild tile is known, every tile is redrawn.
    c.table.WildTile = -1;
    Deal(0, {0x81, 0x82});
    yx::SortAndShowHand(c, 0, 2);
    EXPECT_EQ(Face(20), 144 + 27);
    EXPECT_EQ(Face(21), 144 + 28);
    // The other seats are always redrawn whole.
    c.table.WildTile = 0x11;
    Deal(3, {0x81, 0x82});
    yx::SortAndShowHandPlain(c, 3, 2);
    EXPECT_EQ(Face(20), 108 + 27);
}

TEST_F(HandOrder, ShowTileFaceIgnoresIndexesOutsideTheTablesAndMissingPictures) {
    platform::Image& im = c.form().MJ_Image[5];
    for (int i : {0, 5, 135}) {
        c.form().MJ_Image[i].clearPicture();
        c.form().MJ_Image[i].setVisible(false);
    }
    const int bad[][2] = {{136, 0}, {0, 180}, {-1, 0}, {5, -1}, {5, 1000}};
    for (const auto& b : bad) yx::ShowTileFace(c, b[0], b[1]);
    for (int i : {0, 5, 135}) {
        EXPECT_FALSE(c.form().MJ_Image[i].visible()) << i;
        EXPECT_EQ(Face(i), -1) << i;
    }
    // A face whose picture has no resource leaves the image as it was.
    const QString entry = c.win.PicTile[10];
    c.win.PicTile[10] = QStringLiteral("121");
    yx::ShowTileFace(c, 5, 10);
    EXPECT_FALSE(im.visible());
    EXPECT_EQ(Face(5), -1);
    c.win.PicTile[10] = entry;
    yx::ShowTileFace(c, 5, 10);
    EXPECT_TRUE(im.visible());
    EXPECT_EQ(Face(5), 10);
    EXPECT_DOUBLE_EQ(im.width(), c.form().MJ_Image[0].width());  // a tile image is stretched
}

}  // namespace
