// The program's surroundings: folder, command line, screen, single-instance lock and browser.
#include "platform/program_env.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <cstdio>
#include <cstring>

#include "platform/user_folders.h"

namespace platform {

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString joinCommandLine(const QStringList& arguments) {
    return arguments.size() <= 1 ? QString() : arguments.mid(1).join(QLatin1Char(' '));
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

namespace {

// A lock is stale only when the program that took it is gone, however old it is.
std::unique_ptr<QLockFile> lockAt(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    return lock;
}

}  // namespace

SingleInstance::SingleInstance(const QString& programFolder, const QString& userFolder)
    : folder_(programFolder), userFolder_(userFolder) {}

bool SingleInstance::acquire() {
    if (lock_ && lock_->isLocked()) return true;
    const QString name = QStringLiteral("/yunxiu-mahjong.lock");
    lock_ = lockAt(folder_ + name);
    if (lock_->tryLock(0)) return true;
    if (lock_->error() == QLockFile::LockFailedError) return false;
    // The program folder takes no lock: the user's folder for it on this machine holds it, beside the
    // hand record, whatever login session the copy runs in.
    if (!userFolder_.isEmpty() && makeUserStateFolder(userFolder_)) {
        lock_ = lockAt(userFolder_ + name);
        if (lock_->tryLock(0)) return true;
        if (lock_->error() == QLockFile::LockFailedError) return false;
    }
    // No lock can be made anywhere: that must not keep the program from starting.
    lock_.reset();
    return true;
}

void SingleInstance::release() {
    if (lock_ && lock_->isLocked()) lock_->unlock();
    lock_.reset();
}

QString SingleInstance::lockPath() const { return lock_ && lock_->isLocked() ? lock_->fileName() : QString(); }

void sayOnStandardError(const QString& line) {
    std::fprintf(stderr, "yunxiu-mahjong: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

QByteArray argumentBytes(int argc, char** argv) {
    QByteArray out;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) out += ' ';
        out += argv[i];
    }
    return out;
}

void overwriteArguments(int argc, char** argv, const QByteArray& text) {
    if (argc < 2) return;
    bool together = true;
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i + 1] != argv[i] + std::strlen(argv[i]) + 1) together = false;
    if (!together) {
        for (int i = 1; i < argc; ++i) std::memset(argv[i], 0, std::strlen(argv[i]));
        return;
    }
    char* const begin = argv[1];
    char* const end = argv[argc - 1] + std::strlen(argv[argc - 1]);  // the last terminator stays
    const std::size_t room = static_cast<std::size_t>(end - begin);
    const std::size_t n = std::min(room, static_cast<std::size_t>(text.size()));
    std::memcpy(begin, text.constData(), n);
    std::memset(begin + n, 0, room - n);
}

}  // namespace platform
