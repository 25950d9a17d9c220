// Plain files the client reads and writes: reads that never block, writes that never follow a link.
#include "platform/plain_files.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool writeAllAt(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Closes fd and gives back false, keeping the errno of the failure that led here.
bool closeAfterFailure(int fd) {
    const int why = errno;
    ::close(fd);
    errno = why;
    return false;
}

// A regular file that is there already, rewritten in place: room for the new content is set aside
// before any byte of the old one is overwritten.
bool rewriteInPlace(const QByteArray& native, const QByteArray& bytes) {
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return closeAfterFailure(fd);
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return closeAfterFailure(fd);
    }
    if (!bytes.isEmpty()) {
        const int err = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL) {
            errno = err;
            return closeAfterFailure(fd);
        }
    }
    if (!writeAllAt(fd, bytes) || ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) return closeAfterFailure(fd);
    return ::close(fd) == 0;
}

}  // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || maxBytes < 0) return std::nullopt;
    // Only a regular file is opened at all: opening a FIFO or a device can block or act.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) return std::nullopt;
    // What was looked at may have been swapped since: the file as opened, without waiting, is looked at again.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    // The file may grow while it is read: one byte past the limit tells that it is too large.
    QByteArray out;
    out.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, maxBytes) + 1));
    qint64 done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes) break;
            out.resize(static_cast<qsizetype>(std::min<qint64>(2 * done, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, out.data() + done, static_cast<size_t>(out.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        done += n;
    }
    ::close(fd);
    if (done > maxBytes) return std::nullopt;
    out.resize(static_cast<qsizetype>(done));
    return out;
}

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

bool writeFileNoFollow(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    struct stat st {};
    const bool exists = ::lstat(native.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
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
        bool ok = writeAllAt(fd, bytes) && ::fchmod(fd, mode) == 0;
        int why = errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            why = errno;
        }
        if (ok && ::rename(temp.constData(), native.constData()) == 0) return true;
        if (ok) why = errno;
        ::unlink(temp.constData());
        errno = why;
        return false;
    }
    return rewriteInPlace(native, bytes);
}

}  // namespace platform
