// The picture tables at both scales and the rule by which a picture resource reaches a control.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>

#include <sys/resource.h>

#include "platform/plain_files.h"
#include "table/tile_face.h"
#include "platform/resources.h"
#include "support/test_client.h"
#include "window/main_form.h"
#include "window/picture_tables.h"
#include "window/start_up.h"

using testing_support::TestClient;

namespace {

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
    yx::SizeMainWindow(big.c());
    yx::LoadPictureTables(big.c());
    EXPECT_EQ(Ids(big.c().win.PicButton), Range(101, 20));

    TestClient small({800, 600});
    yx::SizeMainWindow(small.c());
    yx::LoadPictureTables(small.c());
    std::vector<int> expected{101, 102};
    for (int id : Range(381, 18)) expected.push_back(id);
    EXPECT_EQ(Ids(small.c().win.PicButton), expected);

    // Any scale other than exactly 1 takes the small set.
    TestClient nearly;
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
    std::vector<int> avatars = Range(191, 10);
    for (int id : Range(401, 10)) avatars.push_back(id);
    EXPECT_EQ(Ids(w.PicAvatar), avatars);

    // The backs of every view, and the large East face.
    for (int view = 0; view < 5; ++view) {
        EXPECT_EQ(yx::PictureId(w.PicTile[36 * view + 7]), 208 + 36 * view) << "standing back, view " << view;
        EXPECT_EQ(yx::PictureId(w.PicTile[36 * view + 8]), 209 + 36 * view) << "lying back, view " << view;
    }
    EXPECT_EQ(w.PicTile[144], "345");
    EXPECT_EQ(w.PicAvatar[9], "200");
    EXPECT_EQ(w.PicAvatar[10], "401");
    for (const QString& e : w.PicAvatar) {
        const int id = yx::PictureId(e);
        EXPECT_TRUE(id != 201 && (id < 391 || id > 400)) << id;
    }
}

TEST(PictureTables, EveryIdOfEveryTableIsCarriedByTheProgram) {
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

class LoadRule : public ::testing::Test {
protected:
    TestClient t;
    yx::Client& c = t.c();
    platform::Image& target = c.form().AnNiu[0];
    QString scratch() const { return yx::ScratchPicturePath(c); }
    rlimit limit{};
};

TEST_F(LoadRule, ALoadLeavesThePictureAndNoScratchFile) {
    EXPECT_EQ(scratch(), t.folder.path() + "/tmp.GIF");
    ASSERT_TRUE(yx::LoadTablePicture(c, target, "101"));
    EXPECT_EQ(target.width(), 48);  // a button is not stretched: it takes the picture's size
    EXPECT_EQ(target.height(), 30);
    const QImage expected = platform::Picture::fromResource(platform::gifResourcePath(101)).image();
    EXPECT_EQ(target.picture().image().convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_TRUE(QDir(t.folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(LoadRule, AFailedExtractionChangesNothing) {
    ASSERT_TRUE(yx::LoadTablePicture(c, target, "101"));
    const qint64 before = target.picture().key();
    struct Case {
        const char* what;
        std::function<bool()> load;
    } cases[] = {
        {"an id without a resource", [&] { return yx::LoadTablePicture(c, target, "121"); }},
        {"a tile face id that is no button's", [&] { return yx::LoadTablePicture(c, target, "400"); }},
        {"an id without a resource where no scratch file can be written",
         [&] {
             t.os.programFolder = t.folder.path() + "/missing/folder";
             const bool ok = yx::LoadTablePicture(c, target, "121");
             t.os.programFolder = t.folder.path();
             return ok;
         }},
    };
    for (const Case& k : cases) {
        EXPECT_FALSE(k.load()) << k.what;
        EXPECT_EQ(target.picture().key(), before) << k.what;
        EXPECT_FALSE(QFileInfo::exists(scratch())) << k.what;
    }
    EXPECT_FALSE(yx::ExtractGifResource(c, 101, "BMP", scratch()));
    EXPECT_FALSE(QFileInfo::exists(scratch()));
}

// Where the scratch file cannot be written (a folder that is gone, a folder planted at its name, a disk
// without room: here a file-size limit, which lets files be made but not written), the picture comes
// from the resource itself, and nothing is left behind in the folder.
TEST_F(LoadRule, WithoutAScratchFileThePictureComesFromTheResource) {
    yx::LoadPictureTables(c);
    const QImage expected = platform::Picture::fromResource(platform::gifResourcePath(345)).image();
    const struct {
        const char* what;
        std::function<void()> before, after;
    } cases[] = {
        {"a program folder that is gone", [&] { t.os.programFolder = t.folder.path() + "/gone"; },
         [&] { t.os.programFolder = t.folder.path(); }},
        {"a folder at the scratch name", [&] { ASSERT_TRUE(QDir().mkpath(scratch())); },
         [&] { ASSERT_TRUE(QDir(scratch()).removeRecursively()); }},
        {"a disk without room",
         [&] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small{16, RLIM_INFINITY};
             ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
             small.rlim_max = limit.rlim_max;
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &limit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const auto& k : cases) {
        c.form().MJ_Image[0].setPicture(platform::Picture());
        k.before();
        const bool loaded = yx::LoadTablePicture(c, target, "345");
        yx::ShowTileFace(c, 0, 144);
        k.after();
        EXPECT_TRUE(loaded) << k.what;
        EXPECT_EQ(target.picture().image(), expected) << k.what;
        EXPECT_EQ(c.form().MJ_Image[0].picture().image(), expected) << k.what;
        EXPECT_TRUE(yx::ShowsTileFace(c, 0, 144)) << k.what;
        EXPECT_TRUE(QDir(t.folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << k.what;
    }
}

TEST_F(LoadRule, ALinkPlantedAtTheScratchNameIsNotFollowed) {
    const QString victim = t.folder.path() + "/victim.txt";
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_TRUE(QFile::link(victim, scratch()));
    EXPECT_TRUE(yx::LoadTablePicture(c, target, "101"));  // the link is replaced, not written through
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_FALSE(QFileInfo(scratch()).isSymLink());
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

TEST_F(LoadRule, AnEntryThatIsNoNumberIsARunTimeError) {
    EXPECT_THROW(yx::LoadTablePicture(c, target, "abc"), platform::RuntimeError);
    EXPECT_THROW(yx::LoadTablePicture(c, target, "40000"), platform::RuntimeError);
}
