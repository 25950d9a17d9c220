// Decoding pictures from files and from the compiled-in resources.
#include "platform/picture.h"

#include <QImageReader>

#include "platform/error.h"

namespace platform {

Picture Picture::fromFile(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();  // the first frame of an animated GIF
    if (image.isNull()) fail("cannot read a picture from " + path.toStdString());
    return Picture(std::move(image));
}

Picture Picture::fromResource(const QString& name) {
    QImageReader reader(name);
    return Picture(reader.read());
}

}  // namespace platform
