// A picture as the controls show it: decoded pixels with a size, loaded from a file or a resource.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : image_(std::move(image)) {}

    // Decodes a picture file (GIF, PNG, BMP). Throws RuntimeError when the file cannot be read as a picture.
    static Picture fromFile(const QString& path);
    // Decodes a compiled-in resource such as ":/design/board.png"; a null picture when missing or unreadable.
    static Picture fromResource(const QString& name);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const QImage& image() const { return image_; }
    // Same pixels (shared, cheap to compare): used to tell whether a control already shows a picture.
    qint64 key() const { return image_.cacheKey(); }

private:
    QImage image_;
};

}  // namespace platform
