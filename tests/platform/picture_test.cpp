// Tests of picture decoding from bytes and of the compiled-in GIF resources.
#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

#include "platform/resources.h"

using namespace platform;

namespace {

// The bytes of an image saved in a format.
QByteArray Saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

TEST(PictureTest, FromBytesDecodesPicturesAndRefusesTheRest) {
    QImage image(36, 56, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Pictures named by their signature, and one without any (XPM), which every decoder is asked about.
    for (const char* format : {"png", "bmp", "jpg", "xpm"}) {
        const Picture p = Picture::fromBytes(Saved(image, format));
        EXPECT_EQ(p.width(), 36) << format;
        EXPECT_EQ(p.height(), 56) << format;
        const QColor c = p.image().pixelColor(5, 5);
        EXPECT_TRUE(c.red() > 240 && c.green() < 16 && c.blue() < 16) << format << " " << c.name().toStdString();
    }
    for (const QByteArray& junk : {QByteArray("GIF89a but not really"), QByteArray("\x89PNG"), QByteArray()})
        EXPECT_TRUE(Picture::fromBytes(junk).isNull()) << junk.toStdString();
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
    auto bytes = [&](int n) {
        QImage image(128, 128, QImage::Format_RGB32);  // 64 KB decoded
        image.fill(QColor(n % 256, n / 256, 7));
        return Saved(image, "png");
    };
    const QByteArray shownBytes = bytes(0);
    const Picture shown = Picture::fromBytes(shownBytes);
    for (int n = 1; n <= 40; ++n) Picture::fromBytes(bytes(n));  // 2.5 MB decoded and let go
    // The budget (1 MB), and the last picture, let go after it was decoded.
    EXPECT_LE(Picture::unheldDecodedBytes(), (1 << 20) + 128 * 128 * 4);
    const Picture again = Picture::fromBytes(shownBytes);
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
