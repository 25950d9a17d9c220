// The program's surroundings: its folder, the single-instance lock, the command line, the screen.
#pragma once

#include <QLockFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// The folder of the executable (no trailing separator).
QString programFolder();

// The command line as one string: the arguments after the program name joined by single spaces.
QString joinCommandLine(const QStringList& arguments);

// The size of the primary screen in pixels.
QSize screenSize();

// Held while this program runs: a lock file next to the program. acquire() is false when another
// instance holds it.
class SingleInstance {
public:
    explicit SingleInstance(const QString& folder);
    bool acquire();
    void release();

private:
    std::unique_ptr<QLockFile> lock_;
};

// Whether windows may be layered: this platform never reports platform 2 version 5.
inline constexpr bool layeredWindowsSupported() { return false; }

// Opens an address in the default browser.
bool openUrl(const QString& url);

// Deletes a file if it exists; true when it is gone afterwards.
bool deleteFile(const QString& path);
bool fileExists(const QString& path);
// Writes bytes to path, replacing it, without following a link planted at that name.
bool writeFileNoFollow(const QString& path, const QByteArray& bytes);

}  // namespace platform
