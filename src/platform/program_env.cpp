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

namespace {

bool writeAllTo(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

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

bool deleteFile(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return false;
    if (::unlink(native.constData()) == 0) return true;
    return errno == ENOENT;
}

bool fileExists(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    return !native.isEmpty() && ::lstat(native.constData(), &st) == 0;
}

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

bool writeFileNoFollow(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return false;
    struct stat st {};
    const bool exists = ::lstat(native.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return false;
    const mode_t mode = exists && S_ISREG(st.st_mode) ? (st.st_mode & 0777) : 0644;

    // A fresh file beside the target, renamed over it: readers see the old or the new content, and a
    // link at the name is replaced, never followed.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray temp =
            native + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            break;  // no new file can be made in the folder: write in place below
        }
        const bool ok = writeAllTo(fd, bytes) && ::fchmod(fd, mode) == 0;
        const bool closed = ::close(fd) == 0;
        if (ok && closed && ::rename(temp.constData(), native.constData()) == 0) return true;
        ::unlink(temp.constData());
        return false;
    }

    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = writeAllTo(fd, bytes);
    return ::close(fd) == 0 && ok;
}

}  // namespace platform
