// What happens to the files of a folder while a test runs: every file made, written, renamed, deleted or
// changed in its attributes there, as the kernel reports it (inotify), also where it is gone again.
#pragma once

#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0)
            watching_ = inotify_add_watch(fd_, folder.toLocal8Bit().constData(),
                                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM |
                                              IN_MOVED_TO | IN_DELETE) >= 0;
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return watching_; }

    // The names of the files something happened to since the watch began or the last call, one entry
    // per event.
    QStringList changes() {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return names;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                names << (e->len > 0 ? QString::fromLocal8Bit(e->name) : QStringLiteral("<the folder>"));
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int fd_;
    bool watching_ = false;
};

}  // namespace testing_support
