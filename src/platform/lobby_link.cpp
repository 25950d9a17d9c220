// Window messages over Unix-domain sockets: a listener per window title, posts and sends to other titles.
#include "platform/lobby_link.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/user_folders.h"

namespace platform {

namespace {

constexpr qint64 kRecordSize = 16;
constexpr int kConnectTimeoutMs = 1000;
constexpr int kAnswerTimeoutMs = 3000;

QByteArray le32Bytes(std::uint32_t v) {
    QByteArray out(4, '\0');
    for (int b = 0; b < 4; ++b) out[b] = static_cast<char>((v >> (8 * b)) & 0xFF);
    return out;
}

QByteArray encodeRecord(const WindowMessage& m) {
    return le32Bytes(m.message) + le32Bytes(m.wParam) + le32Bytes(m.lParam) + le32Bytes(m.kind);
}

std::uint32_t readLe32(const char* p) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(p[b]);
    return v;
}

WindowMessage decodeRecord(const QByteArray& bytes) {
    const char* p = bytes.constData();
    return {readLe32(p), readLe32(p + 4), readLe32(p + 8), readLe32(p + 12)};
}

// True when the process at the other end of a connected local socket runs as this user.
bool peerIsOwnUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return false;
    return cred.uid == geteuid();
}

// The process at the other end of a connected local socket, 0 when it cannot be told.
qint64 peerProcess(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred) return 0;
    return cred.pid;
}

// A connected socket to the endpoint at path (owned by the caller), or -1: no endpoint, a refused
// connection, a path too long for a socket address, or a listener of another user.
int connectEndpoint(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    if (native.isEmpty() || static_cast<size_t>(native.size()) >= sizeof addr.sun_path) return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, native.constData(), static_cast<size_t>(native.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    QElapsedTimer since;
    since.start();
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) break;
        // A full backlog (the listener is busy) clears up by itself or not at all: try again briefly.
        if (errno == EAGAIN && since.elapsed() < kConnectTimeoutMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        if (errno == EINTR) continue;
        ::close(fd);
        return -1;
    }
    if (!peerIsOwnUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes, int timeoutMs) {
    QElapsedTimer since;
    since.start();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), MSG_NOSIGNAL);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            const int left = timeoutMs - static_cast<int>(since.elapsed());
            pollfd p{fd, POLLOUT, 0};
            if (left > 0 && poll(&p, 1, left) > 0) continue;
        }
        return false;
    }
    return true;
}

// Reads exactly size bytes, waiting at most timeoutMs in all; empty on a timeout or a closed link.
QByteArray readExactly(int fd, qsizetype size, int timeoutMs) {
    QByteArray out(size, '\0');
    QElapsedTimer since;
    since.start();
    qsizetype done = 0;
    while (done < size) {
        const int left = timeoutMs - static_cast<int>(since.elapsed());
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, left);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return {};
        const ssize_t n = ::recv(fd, out.data() + done, static_cast<size_t>(size - done), 0);
        if (n > 0) {
            done += n;
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            return {};
        }
    }
    return out;
}

// What a listener shares with its connections, which may outlive it by a moment (a connection whose
// handler is running when the listener stops is deleted only after the handler has returned).
struct ListenerCore {
    std::function<std::uint32_t(const WindowMessage&)> handler;
    bool active = true;
    qint64 sender = 0;  // the sender of the message being handled

    // Runs the handler for a message from process pid (handlers may nest through yielding waits).
    std::uint32_t handle(const WindowMessage& m, qint64 pid) {
        const auto h = handler;
        const qint64 outer = sender;
        sender = pid;
        struct Restore {
            qint64& to;
            qint64 value;
            ~Restore() { to = value; }
        } restore{sender, outer};
        return h ? h(m) : 0;
    }
};

// The listeners of this thread by endpoint path. A send to one of them calls its handler directly, as a
// window message sent within one thread does, instead of waiting on a socket that only this thread's
// own event loop could answer.
thread_local std::map<QString, std::weak_ptr<ListenerCore>> tLocalListeners;

std::shared_ptr<ListenerCore> localListener(const QString& path) {
    const auto it = tLocalListeners.find(path);
    if (it == tLocalListeners.end()) return nullptr;
    auto core = it->second.lock();
    return core && core->active ? core : nullptr;
}

// One accepted connection: reads 16-byte records, runs the handler for each and answers sent ones.
class LinkConnection : public QObject {
public:
    LinkConnection(QLocalSocket* socket, std::shared_ptr<ListenerCore> core)
        : socket_(socket), core_(std::move(core)), peer_(peerProcess(static_cast<int>(socket->socketDescriptor()))) {
        socket_->setParent(this);
        connect(socket_, &QLocalSocket::readyRead, this, [this] { process(); });
        // A sender that posts closes at once: what it wrote is still handled.
        connect(socket_, &QLocalSocket::disconnected, this, [this] {
            peerGone_ = true;
            process();
        });
        // Bytes that came with the connection are read once the event loop runs.
        QTimer::singleShot(0, this, [this] { process(); });
    }

    // Handles nothing more and goes away as soon as no handler of it is running.
    void retire() {
        retired_ = true;
        finishIfIdle();
    }

private:
    void process() {
        // A handler that yields to the event loop can bring more bytes of this connection; the loop
        // below, still running further out, picks them up when the handler returns.
        if (busy_ > 0 || retired_) return;
        ++busy_;
        while (core_->active && !retired_ && socket_->bytesAvailable() >= kRecordSize) {
            const WindowMessage m = decodeRecord(socket_->read(kRecordSize));
            if (m.kind > 1) continue;  // neither posted nor sent: not a message of the link
            // The core is held: a handler may stop the listening it runs under.
            const std::shared_ptr<ListenerCore> core = core_;
            const std::uint32_t result = core->handle(m, peer_);
            if (m.kind == 1 && socket_->state() == QLocalSocket::ConnectedState) {
                socket_->write(le32Bytes(result));
                socket_->flush();
            }
        }
        --busy_;
        if (!core_->active || peerGone_) retired_ = true;
        finishIfIdle();
    }

    void finishIfIdle() {
        if (!retired_ || busy_ > 0 || finished_) return;
        finished_ = true;
        socket_->abort();
        deleteLater();
    }

    QLocalSocket* socket_;
    std::shared_ptr<ListenerCore> core_;
    qint64 peer_;  // the sending process
    int busy_ = 0;
    bool peerGone_ = false;  // the sender closed its end; what it sent before is still handled
    bool retired_ = false;   // nothing more is handled
    bool finished_ = false;
};

class SocketLobbyLink : public LobbyLink {
public:
    ~SocketLobbyLink() override { stopListening(); }

    bool listen(const QString& title, std::function<std::uint32_t(const WindowMessage&)> handler) override {
        stopListening();
        const QString dir = lobbyLinkDirectory();
        if (dir.isEmpty()) return false;
        const QString path = lobbyEndpointPath(dir, title);
        const QByteArray native = QFile::encodeName(path);
        struct stat st {};
        if (lstat(native.constData(), &st) == 0) {
            // Someone answers at the name itself: the title is taken. Anything else that lies there (a link
            // planted at the name, whatever it points at, or a socket nobody listens on) is left over.
            if (S_ISSOCK(st.st_mode)) {
                if (localListener(path)) return false;
                const int fd = connectEndpoint(path);
                if (fd >= 0) {
                    ::close(fd);
                    return false;
                }
            }
            if (S_ISDIR(st.st_mode) || ::unlink(native.constData()) != 0) return false;
        }
        auto server = std::make_unique<QLocalServer>();
        if (!server->listen(path)) return false;
        core_ = std::make_shared<ListenerCore>();
        core_->handler = std::move(handler);
        QLocalServer* s = server.get();
        QObject::connect(s, &QLocalServer::newConnection, s, [this, s] {
            std::erase_if(connections_, [](const QPointer<LinkConnection>& c) { return c.isNull(); });
            while (QLocalSocket* c = s->nextPendingConnection()) {
                if (!core_ || !core_->active || !peerIsOwnUser(static_cast<int>(c->socketDescriptor()))) {
                    c->abort();  // another user's connection is closed unread
                    c->deleteLater();
                    continue;
                }
                connections_.push_back(new LinkConnection(c, core_));
            }
        });
        server_ = std::move(server);
        path_ = path;
        tLocalListeners[path_] = core_;
        return true;
    }

    void stopListening() override {
        if (!server_) return;
        core_->active = false;
        const auto it = tLocalListeners.find(path_);
        if (it != tLocalListeners.end() && it->second.lock() == core_) tLocalListeners.erase(it);
        for (const QPointer<LinkConnection>& c : connections_)
            if (c) c->retire();
        connections_.clear();
        server_->close();  // removes the endpoint file
        server_.reset();
        core_.reset();
        path_.clear();
    }

    bool listening() const override { return server_ != nullptr; }

    qint64 senderProcess() const override { return core_ ? core_->sender : 0; }

    bool find(const QString& title) override {
        const QString path = endpoint(title);
        if (path.isEmpty()) return false;
        if (localListener(path)) return true;
        const int fd = connectEndpoint(path);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    bool post(const QString& title, std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) override {
        const QString path = endpoint(title);
        if (path.isEmpty()) return false;
        const int fd = connectEndpoint(path);
        if (fd < 0) return false;
        const bool ok = writeAll(fd, encodeRecord({message, wParam, lParam, 0}), kConnectTimeoutMs);
        ::close(fd);
        return ok;
    }

    std::optional<std::uint32_t> send(const QString& title, std::uint32_t message, std::uint32_t wParam,
                                      std::uint32_t lParam) override {
        const QString path = endpoint(title);
        if (path.isEmpty()) return std::nullopt;
        const WindowMessage m{message, wParam, lParam, 1};
        if (const auto core = localListener(path)) return core->handle(m, QCoreApplication::applicationPid());
        const int fd = connectEndpoint(path);
        if (fd < 0) return std::nullopt;
        std::optional<std::uint32_t> result;
        if (writeAll(fd, encodeRecord(m), kConnectTimeoutMs)) {
            const QByteArray answer = readExactly(fd, 4, kAnswerTimeoutMs);
            if (answer.size() == 4) result = readLe32(answer.constData());
        }
        ::close(fd);
        return result;
    }

private:
    static QString endpoint(const QString& title) {
        const QString dir = lobbyLinkDirectory();
        return dir.isEmpty() ? QString() : lobbyEndpointPath(dir, title);
    }

    std::unique_ptr<QLocalServer> server_;
    std::shared_ptr<ListenerCore> core_;
    QString path_;
    std::vector<QPointer<LinkConnection>> connections_;  // retired when listening stops
};

}  // namespace

QString lobbyLinkDirectory() { return userRuntimeFolder(QStringLiteral("mjlink")); }

QString lobbyEndpointPath(const QString& directory, const QString& title) {
    return directory + QLatin1Char('/') + QString::fromLatin1(title.toUtf8().toHex()) + QStringLiteral(".sock");
}

std::unique_ptr<LobbyLink> makeSocketLobbyLink() { return std::make_unique<SocketLobbyLink>(); }

}  // namespace platform
