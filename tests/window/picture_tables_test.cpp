// The picture tables at both scales and the rule by which a picture resource reaches a control.
#include <gtest/gtest.h>

#include "platform/container.h"
#include "platform/resources.h"
#include "support/folder_watch.h"
#include "support/test_client.h"
#include "table/tile_face.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"

using testing_support::TestClient;

namespace {

// Turns a table into its numeric ids in entry order. The length N comes from the table's type, so
// comparing the result with a Range checks the number of entries as well as their values.
template <std::size_t N>
std::vector<int> Ids(const platform::CheckedArray<QString, N>& table) {
    std::vector<int> out;
    for (const QString& e : table) out.push_back(yx::PictureId(e));
    return out;
}

std::vector<int> Range(int from, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(from + i);
    return v;
}

}  // namespace

TEST(PictureTables, ButtonSetFollowsTheExactScale) {
    TestClient big({1280, 1024});
    // Must run before the tables are loaded, because the button set is chosen by the scale this
    // leaves in the client.
    yx::SizeMainWindow(big.c());
    yx::LoadPictureTables(big.c());
    EXPECT_EQ(Ids(big.c().win.PicButton), Range(101, 20));

    TestClient small({800, 600});
    yx::SizeMainWindow(small.c());
    yx::LoadPictureTables(small.c());
    // The first two entries are the same at both scales. With the 18 ids 381 to 398 after them,
    // the small set has 20 entries, as many as the large one.
    std::vector<int> expected{101, 102};
    for (int id : Range(381, 18)) expected.push_back(id);
    EXPECT_EQ(Ids(small.c().win.PicButton), expected);

    // Any scale other than exactly 1 takes the small set.
    TestClient nearly;
    // As a float this is still below 1, so a comparison with a tolerance would pick the large set.
    // Entry 2 is the first where the sets differ: 103 at scale 1, otherwise 381.
    nearly.c().flags.ScaleX = 0.9999999f;
    yx::LoadPictureTables(nearly.c());
    EXPECT_EQ(yx::PictureId(nearly.c().win.PicButton[2]), 381);
}

TEST(PictureTables, EveryTableHoldsItsIds) {
    TestClient t;
    yx::LoadPictureTables(t.c());
    const yx::WindowState& w = t.c().win;
    EXPECT_EQ(Ids(w.PicLogo), Range(123, 3));
    EXPECT_EQ(Ids(w.PicTile), Range(201, 180));
    EXPECT_EQ(Ids(w.PicOp), Range(141, 18));
    EXPECT_EQ(Ids(w.PicDice), Range(161, 16));
    EXPECT_EQ(Ids(w.PicClaimWord), Range(183, 8));
    EXPECT_EQ(Ids(w.PicBubble), Range(411, 6));
    EXPECT_EQ(Ids(w.PicDialog), Range(130, 8));
    EXPECT_EQ(Ids(w.PicCompass), Range(126, 4));
    // The avatar ids come in two runs, 191 to 200 and 401 to 410, because the tile pictures start
    // at 201.
    std::vector<int> avatars = Range(191, 10);
    for (int id : Range(401, 10)) avatars.push_back(id);
    EXPECT_EQ(Ids(w.PicAvatar), avatars);

    // The backs of every view, and the large East face.
    for (int view = 0; view < 5; ++view) {
        // Entry i holds 201 + i and each view takes 36 entries. For view 4 the standing back is
        // entry 151, id 352.
        EXPECT_EQ(yx::PictureId(w.PicTile[36 * view + 7]), 208 + 36 * view) << "standing back, view " << view;
        EXPECT_EQ(yx::PictureId(w.PicTile[36 * view + 8]), 209 + 36 * view) << "lying back, view " << view;
    }
    EXPECT_EQ(w.PicTile[144], "345");
    EXPECT_EQ(w.PicAvatar[9], "200");
    EXPECT_EQ(w.PicAvatar[10], "401");
    for (const QString& e : w.PicAvatar) {
        const int id = yx::PictureId(e);
        // Catches a second run that carries on from 200 into the tile ids, or one that starts ten
        // too early, among the small button ids.
        EXPECT_TRUE(id != 201 && (id < 391 || id > 400)) << id;
    }
}

TEST(PictureTables, EveryIdOfEveryTableIsCarriedByTheProgram) {
    // Both screens are needed, since one pass sees only the button set of its own scale.
    for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
        TestClient t(screen);
        yx::SizeMainWindow(t.c());
        yx::LoadPictureTables(t.c());
        const yx::WindowState& w = t.c().win;
        std::vector<int> all;
        for (const auto& ids : {Ids(w.PicButton), Ids(w.PicLogo), Ids(w.PicTile), Ids(w.PicOp), Ids(w.PicDice),
                                Ids(w.PicClaimWord), Ids(w.PicAvatar), Ids(w.PicDialog), Ids(w.PicCompass),
                                Ids(w.PicBubble)})
            all.insert(all.end(), ids.begin(), ids.end());
        for (int id : all) EXPECT_TRUE(platform::readGifResource(id).has_value()) << "resource " << id;
    }
}

// The references are bound in declaration order, so the client must stay first and the board after
// the image it is taken from. The picture tables are not loaded here; a test that shows tile faces
// loads them itself.
class LoadRule : public ::testing::Test {
protected:
    TestClient t;
    yx::Client& c = t.c();
    platform::Image& target = c.form().AnNiu[0];
    platform::Container& board = target.container();
};

// Every picture comes from the resource's bytes: nothing is made, written or deleted in the program
// folder, not even for a moment. A load that gives a control the picture it already shows repaints
// nothing; another picture repaints the control.
TEST_F(LoadRule, ALoadWritesNothingAndTheSamePictureAgainRepaintsNothing) {
    yx::LoadPictureTables(c);
    // Starts before the first load, so that the first read of a resource is watched as well as the
    // repeats.
    testing_support::FolderWatch watch(t.os.programFolder);
    ASSERT_TRUE(watch.watching());
    ASSERT_TRUE(yx::LoadTablePicture(c, target, "101"));
    EXPECT_EQ(target.width(), 48);  // a button is not stretched: it takes the picture's size
    EXPECT_EQ(target.height(), 30);
    const QImage expected = platform::Picture::fromResource(platform::gifResourcePath(101)).image();
    // QImage equality also depends on the pixel format, so both sides are converted to the same
    // one.
    EXPECT_EQ(target.picture().image().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
    yx::ShowTileFace(c, 0, 144);
    ASSERT_TRUE(yx::ShowsTileFace(c, 0, 144));

    // Drops the repaints of the first loads; whatever is pending after the loop was caused by the
    // repeats alone.
    board.flushPaint();
    ASSERT_TRUE(board.pendingRepaint().isEmpty());
    const qint64 shown = target.picture().key();
    for (int again = 0; again < 3; ++again) {
        EXPECT_TRUE(yx::LoadTablePicture(c, target, "101"));
        yx::ShowTileFace(c, 0, 144);
    }
    EXPECT_EQ(target.picture().key(), shown);
    EXPECT_TRUE(yx::ShowsTileFace(c, 0, 144));
    EXPECT_TRUE(board.pendingRepaint().isEmpty()) << board.pendingRepaint().boundingRect().width();

    ASSERT_TRUE(yx::LoadTablePicture(c, target, "102"));
    EXPECT_EQ(board.pendingRepaint(), QRegion(board.toPixels(target.rect())));
    // Without this flush the button's rectangle would still be in the region compared for the
    // tile.
    board.flushPaint();
    yx::ShowTileFace(c, 0, 145);
    EXPECT_EQ(board.pendingRepaint(), QRegion(board.toPixels(c.form().MJ_Image[0].rect())));
    EXPECT_EQ(watch.changes().join(QLatin1Char(' ')).toStdString(), "");
}

TEST_F(LoadRule, AMissingResourceChangesNothing) {
    ASSERT_TRUE(yx::LoadTablePicture(c, target, "101"));
    const qint64 before = target.picture().key();
    board.flushPaint();
    // Numeric entries without a usable picture make the load return false, with the old picture
    // kept and nothing thrown.
    for (const char* entry : {"121", "400", "-1"}) {  // no resource; a tile face id that is no button's
        EXPECT_FALSE(yx::LoadTablePicture(c, target, entry)) << entry;
        EXPECT_EQ(target.picture().key(), before) << entry;
    }
    EXPECT_TRUE(board.pendingRepaint().isEmpty());
    EXPECT_FALSE(yx::ExtractGifResource(121).has_value());
    // A fresh extraction has the same key as the picture on the control, so equal keys mean the
    // same resource even across separate reads.
    EXPECT_EQ(yx::ExtractGifResource(101)->key(), before);
}

TEST_F(LoadRule, AnEntryThatIsNoNumberIsARunTimeError) {
    EXPECT_THROW(yx::LoadTablePicture(c, target, "abc"), platform::RuntimeError);
    // Digits alone are not enough: 40000 throws because of its size, while 400 and -1 in the test
    // above only return false.
    EXPECT_THROW(yx::LoadTablePicture(c, target, "40000"), platform::RuntimeError);
}
