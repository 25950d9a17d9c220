// Tests of the client's TCP socket against a real loopback server: states, data both ways, the peer's
// close, refused and impossible connections, and the same under the virtual clock.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include "platform/qt_socket.h"
#include "platform/virtual_clock.h"
#include "wait_until.h"

namespace platform {
namespace {

using yxtest::waitUntil;

// Runs a QtSocket against a QTcpServer in the same process, with one event loop serving both ends,
// so results are awaited with waitUntil instead of being read straight after a call. The server
// side keeps accepted connections in peers and their bytes in received. The client's callbacks
// only count or record events, and the tests compare these records with the socket's state. Tests
// that need an open link start with connectNow; the others set the port or call connectToHost
// themselves.
class SocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, which serverPort() reports below.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop runs until none is
            // left.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { received += s->readAll(); });
                peers.push_back(s);
            }
        });
        socket.remoteHost = "127.0.0.1";
        socket.remotePort = server.serverPort();
        socket.onConnected = [this] { ++connected; };
        socket.onDataArrival = [this](qint64 total) { arrivals.push_back(total); };
        socket.onClose = [this] { ++closed; };
        socket.onError = [this](const QString&) { ++errors; };
    }

    void connectNow() {
        socket.connectToHost();
        // The client can be connected before the server has handed over its end, so both are
        // awaited; peers[0] exists only after that.
        ASSERT_TRUE(waitUntil([&] { return socket.state() == kSocketConnected && !peers.empty(); }));
    }

    QTcpServer server;
    // The server owns these sockets as their parent; the vector only points to them.
    std::vector<QTcpSocket*> peers;
    QByteArray received;
    QtSocket socket;
    int connected = 0, closed = 0, errors = 0;
    std::vector<qint64> arrivals;
};

TEST_F(SocketTest, ConnectsThroughConnectingToConnected) {
    EXPECT_EQ(socket.state(), kSocketClosed);
    socket.connectToHost();
    EXPECT_EQ(socket.state(), kSocketConnecting);
    ASSERT_TRUE(waitUntil([&] { return connected == 1; }));
    EXPECT_EQ(socket.state(), kSocketConnected);
    EXPECT_EQ(errors, 0);
}

TEST_F(SocketTest, CarriesBytesBothWays) {
    connectNow();
    QByteArray frame(272, '\0');
    // Byte i holds i modulo 256, so the 272 bytes cover every byte value, zero included, and the
    // last 16 repeat 0 to 15.
    for (int i = 0; i < frame.size(); ++i) frame[i] = static_cast<char>(i);
    socket.send(frame);
    ASSERT_TRUE(waitUntil([&] { return received.size() == 272; }));
    EXPECT_EQ(received, frame);

    // Data arrives in chunks; each event reports what waits in all, and fetch takes at most what is asked.
    peers[0]->write(frame.left(5));
    // Waiting here keeps the two writes apart; sent together they could arrive as one event of
    // 272, and the first arrival would not be 5.
    ASSERT_TRUE(waitUntil([&] { return socket.bytesAvailable() == 5; }));
    peers[0]->write(frame.mid(5));
    ASSERT_TRUE(waitUntil([&] { return socket.bytesAvailable() == 272; }));
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals.front(), 5);
    EXPECT_EQ(arrivals.back(), 272);
    EXPECT_EQ(socket.fetch(100), frame.left(100));
    // An explicit 0 takes nothing, unlike the call without an argument, which takes the remaining
    // 172 bytes.
    EXPECT_EQ(socket.fetch(0), QByteArray());
    EXPECT_EQ(socket.fetch(), frame.mid(100));
    EXPECT_EQ(socket.bytesAvailable(), 0);
}

TEST_F(SocketTest, PeerCloseIsReportedAndLeavesTheDataToFetch) {
    connectNow();
    peers[0]->write("last words");
    peers[0]->flush();
    // disconnectFromHost sends what is still unwritten before it closes, so the words arrive ahead
    // of the close.
    peers[0]->disconnectFromHost();
    ASSERT_TRUE(waitUntil([&] { return closed == 1; }));
    EXPECT_EQ(errors, 0);
    // After the peer's close the state stays at closing until the client calls close itself, which
    // does not count as a second onClose.
    EXPECT_EQ(socket.state(), kSocketClosing);
    EXPECT_EQ(socket.fetch(), QByteArray("last words"));
    socket.send("into the void");  // nothing happens on a closed link
    socket.close();
    EXPECT_EQ(socket.state(), kSocketClosed);
    EXPECT_EQ(closed, 1);
}

TEST_F(SocketTest, OwnCloseIsNoPeerClose) {
    connectNow();
    socket.close();
    EXPECT_EQ(socket.state(), kSocketClosed);
    ASSERT_TRUE(waitUntil([&] { return peers[0]->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(errors, 0);
    socket.send("nothing");
    EXPECT_EQ(received, QByteArray());
}

TEST_F(SocketTest, RefusedConnectionIsAnError) {
    // Read before the server closes, because serverPort() gives 0 afterwards and the test would
    // then try an impossible port instead of a refused one.
    const quint16 port = server.serverPort();
    server.close();  // nobody listens there now
    socket.remotePort = port;
    socket.connectToHost();
    ASSERT_TRUE(waitUntil([&] { return errors == 1; }));
    EXPECT_EQ(socket.state(), kSocketError);
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(closed, 0);
    socket.close();
    EXPECT_EQ(socket.state(), kSocketClosed);
}

TEST_F(SocketTest, ImpossiblePortsFailFromTheEventLoop) {
    // Cut to 16 bits, -5 would become 65531 and 40000000 would become 23040, both usable ports, so
    // the range has to be checked on the full int.
    for (int port : {0, -5, 65536, 40000000}) {
        errors = 0;
        socket.remotePort = port;
        socket.connectToHost();
        EXPECT_EQ(errors, 0) << "reported inside connectToHost for port " << port;
        EXPECT_EQ(socket.state(), kSocketError);
        ASSERT_TRUE(waitUntil([&] { return errors == 1; })) << port;
    }
}

TEST_F(SocketTest, ReconnectAfterFailureStartsClean) {
    // Nothing is awaited after this failing attempt, so its error report is still pending when the
    // next connection starts.
    socket.remotePort = 0;
    socket.connectToHost();
    socket.remotePort = server.serverPort();
    connectNow();
    EXPECT_EQ(connected, 1);
    waitUntil([] { return false; }, 50);
    EXPECT_EQ(errors, 0);  // the first attempt's late report does not come after a new connection
}

TEST_F(SocketTest, HandlerMayDeleteTheSocket) {
    auto own = std::make_unique<QtSocket>();
    own->remoteHost = "127.0.0.1";
    own->remotePort = server.serverPort();
    bool gone = false;
    own->onDataArrival = [&](qint64) {
        own.reset();
        gone = true;
    };
    own->connectToHost();
    ASSERT_TRUE(waitUntil([&] { return !peers.empty(); }));
    peers[0]->write("x");
    ASSERT_TRUE(waitUntil([&] { return gone; }));
    // Keeps the event loop going after the deletion, so that events still queued for the socket
    // get their turn.
    waitUntil([] { return false; }, 30);
}

// Under the virtual clock, a client that polls the state in short waits sees real loopback traffic.
TEST_F(SocketTest, WorksUnderVirtualTime) {
    VirtualClock clock;
    socket.connectToHost();
    while (socket.state() != kSocketConnected && clock.seconds() < 30) clock.waitSeconds(0.05);
    ASSERT_EQ(socket.state(), kSocketConnected);
    ASSERT_TRUE(waitUntil([&] { return !peers.empty(); }));
    peers[0]->write("hello");
    // The limit counts virtual seconds from here, since connecting has already used some.
    const double start = clock.seconds();
    while (socket.bytesAvailable() < 5 && clock.seconds() - start < 30) clock.waitSeconds(0.05);
    EXPECT_EQ(socket.fetch(), QByteArray("hello"));
}

}  // namespace
}  // namespace platform
