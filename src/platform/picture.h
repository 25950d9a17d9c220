// A picture as the controls show it: decoded pixels with a size, from the bytes of a picture file in
// memory or a compiled-in resource.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

class Picture {
public:
    Picture() = default;
    // Pixels are kept in the format the painter draws fastest (a copy only when the format differs).
    explicit Picture(QImage image);

    // Decodes the bytes of a picture file (GIF, PNG, BMP, JPEG); a null picture when they are none. Bytes
    // already decoded before give back the same pixels.
    static Picture fromBytes(const QByteArray& bytes);
    // Decodes a compiled-in resource such as ":/design/board.png"; a null picture when missing or unreadable.
    static Picture fromResource(const QString& name);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }
    // What the picture is, cheap to compare: pictures read from the same bytes have the same key, and
    // so do copies of one picture.
    qint64 key() const { return key_ ? key_ : image_.cacheKey(); }

    // How many decoded pictures are kept for the next read of the same bytes, and the bytes of the pixels
    // of those that nothing but the cache holds.
    static int decodedCount();
    static qint64 unheldDecodedBytes();

private:
    Picture(QImage image, qint64 key) : image_(std::move(image)), key_(key) {}
    QImage image_;
    qint64 key_ = 0;  // from the bytes; 0 for a picture made from pixels
};

}  // namespace platform
