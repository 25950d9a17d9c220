// Tests of the lobby link over real Unix-domain sockets: the private directory, endpoint names, the
// 16-byte records, posted and sent messages (in one thread and across threads), stale and live
// endpoints, and connections from another user.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/lobby_link.h"
#include "platform/qt_clock.h"
#include "runtime_dir.h"
#include "wait_until.h"

namespace platform {
namespace {

using yxtest::waitUntil;

const QString kLobby = QString::fromUtf8("闻洛山庄");

QByteArray record(std::uint32_t msg, std::uint32_t w, std::uint32_t l, std::uint32_t kind) {
    QByteArray out;
    for (std::uint32_t v : {msg, w, l, kind})
        for (int b = 0; b < 4; ++b) out.append(static_cast<char>((v >> (8 * b)) & 0xFF));
    return out;
}

// A raw client of an endpoint, as another program would connect (-1 when it cannot).
int rawConnect(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// An endpoint file that nobody answers at any more (a listener that died).
void makeStaleEndpoint(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

class LobbyLinkTest : public ::testing::Test {
protected:
    yxtest::ScopedRuntimeDir runtime;
    std::unique_ptr<LobbyLink> lobby = makeSocketLobbyLink();
    std::unique_ptr<LobbyLink> client = makeSocketLobbyLink();
    std::vector<WindowMessage> got;

    bool listenLobby(std::uint32_t answer = 0x400) {
        return lobby->listen(kLobby, [this, answer](const WindowMessage& m) {
            got.push_back(m);
            return answer;
        });
    }
    QString endpoint(const QString& title) const { return lobbyEndpointPath(runtime.linkDir(), title); }
};

TEST_F(LobbyLinkTest, DirectoryIsMadePrivate) {
    EXPECT_EQ(lobbyLinkDirectory(), runtime.linkDir());
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(runtime.linkDir()).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
}

TEST_F(LobbyLinkTest, WithoutRuntimeDirTheTmpDirectoryIsUsed) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = QStringLiteral("/tmp/mjlink-%1").arg(geteuid());
    const bool wasThere = QFileInfo::exists(fallback);
    EXPECT_EQ(lobbyLinkDirectory(), fallback);
    if (!wasThere) QDir().rmdir(fallback);  // the test leaves /tmp as it found it
}

TEST_F(LobbyLinkTest, UnsafeDirectoriesAreNotUsed) {
    const QByteArray dir = QFile::encodeName(runtime.linkDir());
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"mode 0755", [&] { ASSERT_EQ(mkdir(dir.constData(), 0700), 0); chmod(dir.constData(), 0755); }},
        {"mode 0777", [&] { ASSERT_EQ(mkdir(dir.constData(), 0700), 0); chmod(dir.constData(), 0777); }},
        {"mode 0710", [&] { ASSERT_EQ(mkdir(dir.constData(), 0700), 0); chmod(dir.constData(), 0710); }},
        {"mode 0701", [&] { ASSERT_EQ(mkdir(dir.constData(), 0700), 0); chmod(dir.constData(), 0701); }},
        {"a link to a private directory", [&] {
             const QByteArray real = QFile::encodeName(runtime.path() + "/real");
             ASSERT_EQ(mkdir(real.constData(), 0700), 0);
             ASSERT_EQ(symlink(real.constData(), dir.constData()), 0);
         }},
        {"a plain file", [&] { QFile f(runtime.linkDir()); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(lobbyLinkDirectory(), QString());
        EXPECT_FALSE(listenLobby());
        EXPECT_FALSE(client->find(kLobby));
        EXPECT_FALSE(client->post(kLobby, 0x16));
        EXPECT_EQ(client->send(kLobby, 0x465), std::nullopt);
        ::unlink(dir.constData());
        ::rmdir(dir.constData());
    }
}

TEST_F(LobbyLinkTest, EndpointIsTheHexOfTheTitle) {
    EXPECT_EQ(lobbyEndpointPath("/d", kLobby), "/d/e997bbe6b49be5b1b1e5ba84.sock");
    EXPECT_EQ(lobbyEndpointPath("/d", "tqkp"), "/d/74716b70.sock");
    EXPECT_EQ(lobbyEndpointPath("/d", "../x"), "/d/2e2e2f78.sock");  // no title makes a path of its own
}

TEST_F(LobbyLinkTest, PostedMessagesArriveThroughTheEventLoop) {
    ASSERT_TRUE(listenLobby());
    EXPECT_TRUE(lobby->listening());
    EXPECT_TRUE(QFileInfo::exists(endpoint(kLobby)));
    EXPECT_TRUE(client->find(kLobby));
    EXPECT_TRUE(client->post(kLobby, 0x303));
    EXPECT_TRUE(client->post(kLobby, 0x467, 7, 0xFFFFFFFF));
    EXPECT_TRUE(got.empty());  // a post does not wait for the receiver
    ASSERT_TRUE(waitUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], (WindowMessage{0x303, 0, 0, 0}));
    EXPECT_EQ(got[1], (WindowMessage{0x467, 7, 0xFFFFFFFF, 0}));
}

TEST_F(LobbyLinkTest, SendWithinOneThreadCallsTheHandlerDirectly) {
    ASSERT_TRUE(listenLobby(0x465));
    EXPECT_EQ(client->send(kLobby, kWmSysCommand, kScRestore), 0x465u);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (WindowMessage{kWmSysCommand, kScRestore, 0, 1}));
}

TEST_F(LobbyLinkTest, RecordsOnTheWire) {
    ASSERT_TRUE(listenLobby(0x12345678));
    const int fd = rawConnect(endpoint(kLobby));
    ASSERT_GE(fd, 0);
    // A record split over two writes, then two records in one write, the second one sent.
    const QByteArray first = record(0x16, 1, 2, 0);
    ASSERT_EQ(write(fd, first.constData(), 7), 7);
    waitUntil([] { return false; }, 30);
    EXPECT_TRUE(got.empty());
    const QByteArray rest = first.mid(7) + record(0x303, 0, 0, 0) + record(0x465, 0, 0, 1);
    ASSERT_EQ(write(fd, rest.constData(), rest.size()), rest.size());
    fcntl(fd, F_SETFL, O_NONBLOCK);
    QByteArray answer(4, '\0');
    ASSERT_TRUE(waitUntil([&] { return recv(fd, answer.data(), 4, MSG_PEEK) == 4; }));
    ASSERT_EQ(recv(fd, answer.data(), 4, 0), 4);
    ::close(fd);
    EXPECT_EQ(answer, QByteArray("\x78\x56\x34\x12", 4));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (WindowMessage{0x16, 1, 2, 0}));
    EXPECT_EQ(got[1], (WindowMessage{0x303, 0, 0, 0}));
    EXPECT_EQ(got[2], (WindowMessage{0x465, 0, 0, 1}));
}

TEST_F(LobbyLinkTest, RecordsOfAnotherKindAreIgnored) {
    ASSERT_TRUE(listenLobby());
    const int fd = rawConnect(endpoint(kLobby));
    ASSERT_GE(fd, 0);
    const QByteArray bytes = record(0x16, 0, 0, 7) + record(0x400, 0, 0, 0);
    ASSERT_EQ(write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    waitUntil([] { return false; }, 20);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, 0x400u);
}

// The lobby in a thread of its own, as another program would be: send() waits for its answer, which
// comes only after its handler has run.
TEST_F(LobbyLinkTest, SendWaitsForTheAnswerFromAnotherThread) {
    std::atomic<bool> ready{false}, handled{false};
    std::mutex mu;
    std::vector<WindowMessage> seen;
    QEventLoop* loop = nullptr;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        QEventLoop own;
        auto link = makeSocketLobbyLink();
        const bool ok = link->listen(kLobby, [&](const WindowMessage& m) {
            QtClock().sleepSeconds(0.05);  // a slow receiver
            std::lock_guard lock(mu);
            seen.push_back(m);
            handled = true;
            return m.message == 0x465 ? 0x400u : 0u;
        });
        loop = &own;
        ready = true;
        if (ok) own.exec();
    }));
    thread->start();
    ASSERT_TRUE(waitUntil([&] { return ready.load(); }));
    EXPECT_EQ(client->send(kLobby, 0x465), 0x400u);
    EXPECT_TRUE(handled);
    EXPECT_EQ(client->send(kLobby, kWmSysCommand, kScMinimize), 0u);
    QMetaObject::invokeMethod(loop, "quit", Qt::QueuedConnection);
    thread->wait();
    std::lock_guard lock(mu);
    EXPECT_EQ(seen, (std::vector<WindowMessage>{{0x465, 0, 0, 1}, {kWmSysCommand, kScMinimize, 0, 1}}));
}

TEST_F(LobbyLinkTest, SendToAWindowThatNeverAnswersGivesNothing) {
    // A socket that takes connections into its backlog and never reads them.
    ASSERT_EQ(lobbyLinkDirectory(), runtime.linkDir());
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(endpoint(kLobby));
    std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    const int mute = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(mute, 4), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(client->send(kLobby, 0x465), std::nullopt);
    EXPECT_GE(t.elapsed(), 2900);
    EXPECT_LT(t.elapsed(), 6000);
    ::close(mute);
}

TEST_F(LobbyLinkTest, MissingAndStaleEndpointsAreNotFound) {
    EXPECT_FALSE(client->find(kLobby));
    EXPECT_FALSE(client->post(kLobby, 0x16));
    ASSERT_EQ(lobbyLinkDirectory(), runtime.linkDir());
    makeStaleEndpoint(endpoint(kLobby));
    EXPECT_FALSE(client->find(kLobby));
    EXPECT_FALSE(client->post(kLobby, 0x16));
    EXPECT_EQ(client->send(kLobby, 0x465), std::nullopt);
}

TEST_F(LobbyLinkTest, ListenReplacesAStaleEndpointButNotALiveOne) {
    ASSERT_EQ(lobbyLinkDirectory(), runtime.linkDir());
    makeStaleEndpoint(endpoint(kLobby));
    ASSERT_TRUE(listenLobby());
    EXPECT_TRUE(client->post(kLobby, 0x16));
    ASSERT_TRUE(waitUntil([&] { return got.size() == 1; }));

    auto second = makeSocketLobbyLink();
    EXPECT_FALSE(second->listen(kLobby, [](const WindowMessage&) { return 0u; }));
    EXPECT_FALSE(second->listening());
    EXPECT_TRUE(client->post(kLobby, 0x16));  // the first listener still has its endpoint
    ASSERT_TRUE(waitUntil([&] { return got.size() == 2; }));

    lobby->stopListening();
    EXPECT_FALSE(lobby->listening());
    EXPECT_FALSE(QFileInfo::exists(endpoint(kLobby)));
    EXPECT_FALSE(client->find(kLobby));
    EXPECT_TRUE(second->listen(kLobby, [](const WindowMessage&) { return 0u; }));
}

// A link planted at the client's endpoint name that points at another live endpoint does not make the
// title look taken: the link goes, its target keeps answering.
TEST_F(LobbyLinkTest, ALinkAtTheEndpointNameIsReplacedNotFollowed) {
    ASSERT_EQ(lobbyLinkDirectory(), runtime.linkDir());
    ASSERT_TRUE(listenLobby());
    const QString own = endpoint(QStringLiteral("tqkp"));
    ASSERT_EQ(::symlink(QFile::encodeName(endpoint(kLobby)).constData(), QFile::encodeName(own).constData()), 0);
    std::vector<WindowMessage> mine;
    ASSERT_TRUE(client->listen(QStringLiteral("tqkp"), [&](const WindowMessage& m) {
        mine.push_back(m);
        return 0u;
    }));
    EXPECT_FALSE(QFileInfo(own).isSymLink());
    auto other = makeSocketLobbyLink();
    EXPECT_TRUE(other->post(QStringLiteral("tqkp"), 0x16));
    EXPECT_TRUE(other->post(kLobby, 0x465));
    ASSERT_TRUE(waitUntil([&] { return mine.size() == 1 && got.size() == 1; }));
    EXPECT_EQ(mine[0].message, 0x16u);
    EXPECT_EQ(got[0].message, 0x465u);
}

// A handler that yields while more messages come on the same connection: they are handled one after
// the other, in order, never inside one another.
TEST_F(LobbyLinkTest, HandlerThatWaitsIsNotReentered) {
    QtClock clock;
    int depth = 0, deepest = 0, fd = -1;
    std::vector<std::uint32_t> order;
    const QByteArray one = record(1, 0, 0, 0), more = record(2, 0, 0, 0) + record(3, 0, 0, 0);
    ASSERT_TRUE(lobby->listen(kLobby, [&](const WindowMessage& m) {
        deepest = std::max(deepest, ++depth);
        order.push_back(m.message);
        if (m.message == 1) {
            // The sender goes on and closes while this handler yields.
            EXPECT_EQ(write(fd, more.constData(), 32), 32);
            ::close(fd);
            clock.waitSeconds(0.1);
        }
        --depth;
        return 0u;
    }));
    fd = rawConnect(endpoint(kLobby));
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, one.constData(), 16), 16);
    ASSERT_TRUE(waitUntil([&] { return order.size() == 3 && depth == 0; }));
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(deepest, 1);
}

TEST_F(LobbyLinkTest, HandlerMayStopTheListening) {
    ASSERT_TRUE(lobby->listen(kLobby, [&](const WindowMessage& m) {
        got.push_back(m);
        lobby->stopListening();
        QtClock().waitSeconds(0.02);
        return 0u;
    }));
    const int fd = rawConnect(endpoint(kLobby));
    ASSERT_GE(fd, 0);
    const QByteArray two = record(1, 0, 0, 0) + record(2, 0, 0, 0);
    ASSERT_EQ(write(fd, two.constData(), 32), 32);
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    waitUntil([] { return false; }, 50);
    ::close(fd);
    EXPECT_EQ(got.size(), 1u);  // nothing more is handled once listening has stopped
    EXPECT_FALSE(lobby->listening());
    EXPECT_FALSE(QFileInfo::exists(endpoint(kLobby)));
}

// Only root can act as another user here: a child process drops to "nobody" and connects through a
// directory opened up for the test; the receiver closes the connection without reading it.
TEST_F(LobbyLinkTest, ConnectionsFromAnotherUserAreClosedUnread) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
    ASSERT_TRUE(listenLobby(0x400));
    const QByteArray path = QFile::encodeName(endpoint(kLobby));
    chmod(QFile::encodeName(runtime.path()).constData(), 0711);
    chmod(QFile::encodeName(runtime.linkDir()).constData(), 0711);
    chmod(path.constData(), 0777);
    const QByteArray sent = record(0x465, 0, 0, 1);  // made before the fork: the child only calls the system
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(4);
        if (send(fd, sent.constData(), 16, MSG_NOSIGNAL) != 16) _exit(0);  // already closed: fine
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 3000) <= 0) _exit(5);  // neither closed nor answered
        char answer[4];
        _exit(read(fd, answer, 4) > 0 ? 6 : 0);  // 0: closed without an answer
    }
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_TRUE(waitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(got.empty());
    // The link still serves its own user (through the directory made private again).
    chmod(QFile::encodeName(runtime.linkDir()).constData(), 0700);
    EXPECT_EQ(client->send(kLobby, 0x465), 0x400u);
}

}  // namespace
}  // namespace platform
