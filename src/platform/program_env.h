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

// The bytes of the arguments after the program name, joined by single spaces.
QByteArray argumentBytes(int argc, char** argv);
// Puts text in place of the arguments after the program name, in the process's own argument memory, so
// that what other processes see of the command line (ps, /proc/PID/cmdline) is text from now on. The
// memory keeps its size: text longer than it is cut, the rest is filled with zero bytes. Arguments that
// do not lie one after another in memory are only zeroed.
void overwriteArguments(int argc, char** argv, const QByteArray& text);

// The size of the primary screen in pixels; empty when there is no screen.
QSize screenSize();

// Held while this program runs: the lock file "yunxiu-mahjong.lock" in the program folder, or, where
// that folder takes no lock (read-only, full), in the user's folder for it (userStateFolder), which is
// one per machine: every copy of the user on this machine meets it, whatever its runtime directory,
// and a machine sharing the home has its own. acquire() is false only when a running instance holds
// the lock: a lock left by a program that is gone is taken over, and where no lock can be made at all
// the program runs.
class SingleInstance {
public:
    SingleInstance(const QString& programFolder, const QString& userFolder);
    bool acquire();
    void release();
    // The lock file held, empty while none is.
    QString lockPath() const;

private:
    QString folder_;
    QString userFolder_;
    std::unique_ptr<QLockFile> lock_;
};

// Writes "yunxiu-mahjong: " and the line to standard error.
void sayOnStandardError(const QString& line);

// Whether windows may be layered: this platform never reports platform 2 version 5.
inline constexpr bool layeredWindowsSupported() { return false; }

// Opens an address in the default browser.
bool openUrl(const QString& url);

}  // namespace platform
