// Where the tests leave their screenshots: the folder YX_SHOT_DIR names, else shots/ in the build tree.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>

namespace testing_support {

inline QString ScreenshotFolder() {
    QString dir = qEnvironmentVariable("YX_SHOT_DIR");
    if (dir.isEmpty()) dir = qEnvironmentVariable("YX_BINARY_DIR") + QStringLiteral("/shots");
    return dir;
}

// Saves image as fileName (a PNG) in the screenshot folder; false when it cannot be written.
inline bool SaveScreenshot(const QImage& image, const QString& fileName) {
    const QString dir = ScreenshotFolder();
    return QDir().mkpath(dir) && image.save(QDir(dir).filePath(fileName));
}

}  // namespace testing_support
