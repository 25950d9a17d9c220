// Decoding pictures from bytes and from the compiled-in resources, each picture once.
#include "platform/picture.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <list>

namespace platform {

namespace {

// Decoded pictures by the bytes they came from, so that reading the same bytes again gives back the
// same pixels. A picture that is still shown somewhere costs nothing to keep (its pixels are shared) and
// stays, so that a second read of it never makes a second copy; of the pictures nobody holds any more,
// the most recently used are kept up to the budget. A large window design is not kept at all.
constexpr qint64 kUnheldBudgetBytes = 1ll << 20;
constexpr qint64 kLargestKeptBytes = 256ll << 10;

class DecodedPictures {
public:
    const QImage* find(qint64 key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it.value());
        return &it.value()->image;
    }

    void insert(qint64 key, const QImage& image) {
        entries_.push_front({key, image});
        index_[key] = entries_.begin();
        trim();
    }

    // Drops the least recently used of the pictures only this cache holds, beyond the budget.
    void trim() {
        qint64 unheld = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!it->image.isDetached()) {
                ++it;
                continue;
            }
            unheld += it->image.sizeInBytes();
            if (unheld <= kUnheldBudgetBytes) {
                ++it;
                continue;
            }
            index_.remove(it->key);
            it = entries_.erase(it);
        }
    }

    int count() const { return static_cast<int>(entries_.size()); }
    qint64 unheldBytes() const {
        qint64 bytes = 0;
        for (const Entry& e : entries_)
            if (e.image.isDetached()) bytes += e.image.sizeInBytes();
        return bytes;
    }

private:
    struct Entry {
        qint64 key;
        QImage image;
    };
    std::list<Entry> entries_;  // the most recently used first
    QHash<qint64, std::list<Entry>::iterator> index_;
};

DecodedPictures& decodedPictures() {
    static DecodedPictures cache;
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

// The format the bytes announce (GIF, PNG, BMP, JPEG); empty when they announce none of these, and the
// reader then tries every decoder.
QByteArray formatOf(const QByteArray& bytes) {
    if (bytes.startsWith("GIF8")) return QByteArrayLiteral("gif");
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return QByteArrayLiteral("png");
    if (bytes.startsWith("BM")) return QByteArrayLiteral("bmp");
    if (bytes.startsWith("\xff\xd8\xff")) return QByteArrayLiteral("jpeg");
    return {};
}

}  // namespace

Picture::Picture(QImage image) : image_(forPainting(std::move(image))) {}

Picture Picture::fromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return Picture();
    const qint64 key = keyOfBytes(bytes);
    DecodedPictures& cache = decodedPictures();
    if (const QImage* kept = cache.find(key)) return Picture(*kept, key);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Named by its signature, a picture is read by its own decoder alone: probing every image plugin
    // would load the ones the client never reads (and the libraries behind them).
    const QByteArray format = formatOf(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    QImage image = forPainting(reader.read());  // the first frame of an animated GIF
    if (image.isNull()) return Picture();
    if (image.sizeInBytes() <= kLargestKeptBytes) cache.insert(key, image);
    return Picture(std::move(image), key);
}

Picture Picture::fromResource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? fromBytes(file.readAll()) : Picture();
}

int Picture::decodedCount() { return decodedPictures().count(); }
qint64 Picture::unheldDecodedBytes() { return decodedPictures().unheldBytes(); }

}  // namespace platform
