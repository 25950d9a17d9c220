// The program's surroundings: folder, command line, screen, single-instance lock, browser and plain files.
#include <cstring>
#include "platform/program_env.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QUrl>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString joinCommandLine(const QStringList& arguments) {
    return arguments.size() <= 1 ? QString() : arguments.mid(1).join(QLatin1Char(' '));
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

SingleInstance::SingleInstance(const QString& folder)
    : lock_(std::make_unique<QLockFile>(folder + QStringLiteral("/yunxiu-mahjong.lock"))) {
    // A lock is stale only when the program that took it is gone, however old it is.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    if (lock_->isLocked()) return true;
    if (lock_->tryLock(0)) return true;
    // Only a lock held by a running copy counts; a folder where no lock can be made at all must not
    // keep the program from starting.
    return lock_->error() != QLockFile::LockFailedError;
}

void SingleInstance::release() {
    if (lock_->isLocked()) lock_->unlock();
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
