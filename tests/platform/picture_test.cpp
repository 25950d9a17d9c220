// Tests of picture decoding from files and of the compiled-in GIF resources.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/resources.h"

using namespace platform;

namespace {

TEST(PictureTest, FromFileDecodesPicturesAndRefusesTheRest) {
    QTemporaryDir dir;
    QImage image(36, 56, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Pictures named by their signature, and one without any (XPM), which every decoder is asked about.
    for (const char* name : {"tile.png", "tile.bmp", "tile.jpg", "tile.xpm"}) {
        ASSERT_TRUE(image.save(dir.filePath(name))) << name;
        const Picture p = Picture::fromFile(dir.filePath(name));
        EXPECT_EQ(p.width(), 36) << name;
        EXPECT_EQ(p.height(), 56) << name;
        const QColor c = p.image().pixelColor(5, 5);
        EXPECT_TRUE(c.red() > 240 && c.green() < 16 && c.blue() < 16) << name << " " << c.name().toStdString();
    }
    QFile junk(dir.filePath("tmp.GIF"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("GIF89a but not really");
    junk.close();
    for (const char* name : {"tmp.GIF", "missing.gif", ""})
        EXPECT_THROW(Picture::fromFile(dir.filePath(name)), RuntimeError) << name;
    EXPECT_TRUE(Picture::fromResource(":/design/no-such-picture.png").isNull());
}

// The table's pictures (PNG designs, GIF tiles) are read by their own decoders: no other image plugin,
// nor the library behind it, is loaded for them.
TEST(PictureTest, PngAndGifLoadNoOtherDecoder) {
    const auto mapped = [] {
        QFile maps("/proc/self/maps");
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    };
    const QByteArray before = mapped();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(Picture::fromResource(designResourcePath("Skin.png")).width(), 46);
    EXPECT_FALSE(Picture::fromResource(gifResourcePath(101)).isNull());
    const QByteArray after = mapped();
    for (const char* other : {"libqjpeg", "libqico", "libqsvg", "libqwebp", "libqtiff", "libjpeg"})
        EXPECT_TRUE(before.contains(other) || !after.contains(other)) << other;
}

TEST(PictureTest, CopiesShareThePixels) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const Picture a(image);
    const Picture b = a;
    EXPECT_EQ(a.key(), b.key());
    EXPECT_NE(a.key(), Picture(image.copy()).key());
}

// A picture still shown is never decoded a second time, however many others come and go; of those that
// nothing holds any more, the cache keeps a bounded amount.
TEST(PictureTest, ShownPicturesStayDecodedOnceAndTheRestAreBounded) {
    QTemporaryDir dir;
    auto save = [&](int n) {
        QImage image(128, 128, QImage::Format_RGB32);  // 64 KB decoded
        image.fill(QColor(n % 256, n / 256, 7));
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(n));
        EXPECT_TRUE(image.save(path));
        return path;
    };
    const QString shownPath = save(0);
    const Picture shown = Picture::fromFile(shownPath);
    for (int n = 1; n <= 40; ++n) Picture::fromFile(save(n));  // 2.5 MB read and let go
    // The budget (1 MB), and the last picture, let go after it was read.
    EXPECT_LE(Picture::unheldDecodedBytes(), (1 << 20) + 128 * 128 * 4);
    const Picture again = Picture::fromFile(shownPath);
    EXPECT_EQ(again.key(), shown.key());
    EXPECT_EQ(again.image().constBits(), shown.image().constBits());
}

TEST(ResourcesTest, PathsAndMissingIds) {
    EXPECT_EQ(gifResourcePath(101), ":/gif/101.gif");
    EXPECT_EQ(designResourcePath("board.png"), ":/design/board.png");
    for (int id : {-1, 0, 100000}) EXPECT_FALSE(readGifResource(id).has_value()) << id;
}

TEST(ResourcesTest, CompiledInGifMatchesItsFile) {
    const QString source = qEnvironmentVariable("YX_SOURCE_DIR") + "/resources/gif/101.gif";
    QFile file(source);
    if (qEnvironmentVariableIsEmpty("YX_SOURCE_DIR") || !file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no resources/gif/101.gif in this checkout";
    const auto bytes = readGifResource(101);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, file.readAll());
    EXPECT_FALSE(Picture::fromResource(gifResourcePath(101)).isNull());
}

}  // namespace
