// The pictures of the window designs, read from the program's resources.
#include "window/design_pictures.h"

#include "platform/resources.h"

namespace yx {

platform::Picture DesignPicture(const QString& file) {
    return platform::Picture::fromResource(platform::designResourcePath(file));
}

void SetDesignBackground(platform::Container& window, const QString& file) {
    window.setBackgroundResource(platform::designResourcePath(file));
}

}  // namespace yx
