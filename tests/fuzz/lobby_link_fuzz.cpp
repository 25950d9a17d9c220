// Fuzz target: records on the lobby link, written in arbitrary pieces by another program of the same
// user to the endpoint of a started client, whose window procedure answers them (leaving, logging in
// again, status queries, sent system commands that wait for their answer).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "fuzz_client.h"
#include "connection/lobby_window.h"
#include "platform/lobby_link.h"

namespace {

// A started client whose window procedure answers what arrives at its endpoint on the real lobby link,
// in a private runtime folder.
struct LinkedClient {
    LinkedClient() : client(QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$0$$1080$$$0$$$")) {}
    fuzzing::FuzzClient<> client;
};

QTemporaryDir* runtimeDir() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        QFile::setPermissions(d->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d->path()));
        return d;
    }();
    return dir;
}

// Never destroyed: the process ends with it listening.
platform::LobbyLink* link() {
    static platform::LobbyLink* l = platform::makeSocketLobbyLink().release();
    return l;
}

int connectTo(const QString& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    if (static_cast<size_t>(p.size()) >= sizeof addr.sun_path) return -1;
    std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::StartApplication(argc, argv);
    runtimeDir();
    return 0;
}

// The input is the bytes of the records; each byte of 0xA5 ends a piece (and is not sent), so records
// arrive split anywhere.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LinkedClient* h = nullptr;
    if (h && h->client.c().ended()) fuzzing::Discard(h);
    if (!h) {
        h = new LinkedClient;
        // The client's recorded lobby stays its lobby window; the real link carries the records in.
        yx::Client& c = h->client.c();
        link()->listen(QStringLiteral("tqkp"), [&c](const platform::WindowMessage& m) {
            std::uint32_t result = 0;
            yx::RunGuarded(c, [&] { result = yx::LobbyWindowProc(c, m.message, m.wParam, m.lParam); });
            return result;
        });
    }
    const int fd = connectTo(platform::lobbyEndpointPath(platform::lobbyLinkDirectory(), QStringLiteral("tqkp")));
    if (fd < 0) return 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0xA5) continue;
        if (i > start) (void)::send(fd, data + start, i - start, MSG_NOSIGNAL);
        QCoreApplication::processEvents();
        start = i + 1;
    }
    // Until the client has read everything (or a moment has passed).
    QElapsedTimer since;
    since.start();
    for (int k = 0; k < 4 || since.elapsed() < 2; ++k) {
        QCoreApplication::processEvents();
        h->client.clock.advance(0.05);
        if (since.elapsed() > 50) break;
    }
    ::close(fd);
    QCoreApplication::processEvents();
    return 0;
}
