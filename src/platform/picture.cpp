// Decoding pictures from files and from the compiled-in resources, each picture once.
#include "platform/picture.h"

#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QImageReader>

#include "platform/error.h"

namespace platform {

namespace {

// Decoded pictures by the bytes they came from, the least recently used dropped first. All the
// resource pictures of a table fit (about 300 small GIFs); a large window design is not kept.
constexpr qint64 kDecodedBudgetBytes = 3ll << 20;
constexpr qint64 kLargestKeptBytes = 256ll << 10;

QCache<qint64, QImage>& decodedPictures() {
    static QCache<qint64, QImage> cache(kDecodedBudgetBytes);
    return cache;
}

// A key of the bytes, apart from every pixel key (those count up from 1 and stay far below 2^62).
qint64 keyOfBytes(const QByteArray& bytes) {
    const size_t h = qHashBits(bytes.constData(), static_cast<size_t>(bytes.size()), 0x9e3779b9u);
    return static_cast<qint64>((static_cast<quint64>(h) ^ static_cast<quint64>(bytes.size())) | (1ull << 62)) &
           0x7fffffffffffffffll;
}

// The format the painter draws fastest, so that no paint converts it again.
QImage forPainting(QImage image) {
    if (image.isNull()) return image;
    const QImage::Format want =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != want) image.convertTo(want);
    return image;
}

}  // namespace

Picture::Picture(QImage image) : image_(forPainting(std::move(image))) {}

Picture Picture::fromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Picture();
    const qint64 key = keyOfBytes(bytes);
    QCache<qint64, QImage>& cache = decodedPictures();
    if (const QImage* kept = cache.object(key)) return Picture(*kept, key);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = forPainting(reader.read());  // the first frame of an animated GIF
    if (image.isNull()) return Picture();
    if (image.sizeInBytes() <= kLargestKeptBytes)
        cache.insert(key, new QImage(image), image.sizeInBytes());
    return Picture(std::move(image), key);
}

Picture Picture::fromFile(const QString& path) {
    QFile file(path);
    Picture picture;
    if (file.open(QIODevice::ReadOnly)) picture = fromBytes(file.readAll());
    if (picture.isNull()) fail("cannot read a picture from " + path.toStdString());
    return picture;
}

Picture Picture::fromResource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? fromBytes(file.readAll()) : Picture();
}

int Picture::decodedCount() { return static_cast<int>(decodedPictures().count()); }
qint64 Picture::decodedBytes() { return decodedPictures().totalCost(); }

}  // namespace platform
