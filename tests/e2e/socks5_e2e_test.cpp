// End to end through a SOCKS5 proxy on loopback: greeting, user name and password, CONNECT, then the login
// through the tunnel to the scripted test server; a proxy that refuses the password; and a proxy that
// cannot be reached.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "connection/message_types.h"
#include "e2e_fixture.h"

namespace e2e {
namespace {

// A small SOCKS5 server: checks each request of the client byte by byte, then relays to 127.0.0.1.
class TinySocks5 {
public:
    QByteArray user, password;  // what the sub-negotiation must carry
    quint16 targetPort = 0;     // what the CONNECT request must ask for
    QStringList faults;         // requests that were not as expected
    // Turns true when the upstream connection is up and the CONNECT reply has been written; until
    // then relay() holds the client's bytes back.
    bool tunnelled = false;

    // The sockets close as the server goes: their handlers must not run on half-destroyed sockets.
    ~TinySocks5() {
        // Either pointer can be null here: no client may have come, or its negotiation may have
        // stopped before CONNECT.
        if (upstream_) QObject::disconnect(upstream_, nullptr, nullptr, nullptr);
        if (client_) QObject::disconnect(client_, nullptr, nullptr, nullptr);
    }

    bool listen() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
        // No port is given, so the system picks a free one, and port() is meaningful only after
        // this call has succeeded.
        return server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }

private:
    enum Stage { Greeting, Login, Connect, Relay, Done };

    void accept() {
        QTcpSocket* s = server_.nextPendingConnection();
        if (!s) return;
        if (client_) {
            faults << QStringLiteral("a second connection");
            s->deleteLater();
            return;
        }
        client_ = s;
        QObject::connect(s, &QTcpSocket::readyRead, [this] {
            // TCP keeps no message boundaries, so a request may come in pieces or together with
            // the next one. The bytes gather in in_, and advance() decides when a request is
            // whole.
            in_ += client_->readAll();
            advance();
        });
        QObject::connect(s, &QTcpSocket::disconnected, [this] {
            if (upstream_) upstream_->disconnectFromHost();
        });
    }

    // Moving to Done makes advance() ignore whatever the client still sends.
    void fail(const QString& what) {
        faults << what;
        stage_ = Done;
        client_->disconnectFromHost();
    }

    // The stages are separate ifs, not an else chain, so requests that arrive together are handled
    // in one call. An incomplete request returns with in_ untouched and is tried again at the next
    // read.
    void advance() {
        if (stage_ == Greeting) {
            if (in_.size() < 4) return;
            // Version 5, two methods offered: 0 is no authentication, 2 is user name and password.
            // The reply chooses 2.
            if (in_.left(4) != QByteArray("\x05\x02\x00\x02", 4)) return fail(QStringLiteral("greeting"));
            in_.remove(0, 4);
            client_->write(QByteArray("\x05\x02", 2));
            stage_ = Login;
        }
        if (stage_ == Login) {
            if (in_.size() < 2) return;
            // The cast keeps a length above 127 from turning negative where char is signed. With a
            // 7-byte name and a 9-byte password, the second length is at index 9 and the request
            // takes 19 bytes.
            const int userLen = static_cast<std::uint8_t>(in_[1]);
            if (in_.size() < 3 + userLen) return;
            const int passLen = static_cast<std::uint8_t>(in_[2 + userLen]);
            if (in_.size() < 3 + userLen + passLen) return;
            const bool ok = in_[0] == 1 && in_.mid(2, userLen) == user && in_.mid(3 + userLen, passLen) == password;
            in_.remove(0, 3 + userLen + passLen);
            if (!ok) {
                // A non-zero status refuses the login. It is not added to faults, and this side
                // leaves the connection open.
                client_->write(QByteArray("\x01\x01", 2));
                stage_ = Done;
                return;
            }
            client_->write(QByteArray("\x01\x00", 2));
            stage_ = Connect;
        }
        if (stage_ == Connect) {
            if (in_.size() < 10) return;
            const QByteArray expected = QByteArray("\x05\x01\x00\x01\x7f\x00\x00\x01", 8) +
                                        static_cast<char>(targetPort >> 8) + static_cast<char>(targetPort & 0xFF);
            if (in_.left(10) != expected) return fail(QStringLiteral("CONNECT"));
            in_.remove(0, 10);
            stage_ = Relay;
            // The client socket is the parent, so deleting it deletes the upstream socket too.
            upstream_ = new QTcpSocket(client_);
            QObject::connect(upstream_, &QTcpSocket::connected, [this] {
                const quint16 bound = upstream_->localPort();
                // The success reply must go before any relayed byte, since the client reads it as
                // the end of the negotiation. relay() then sends on what came in meanwhile.
                client_->write(QByteArray("\x05\x00\x00\x01\x7f\x00\x00\x01", 8) + static_cast<char>(bound >> 8) +
                               static_cast<char>(bound & 0xFF));
                tunnelled = true;
                relay();
            });
            QObject::connect(upstream_, &QTcpSocket::readyRead, [this] { client_->write(upstream_->readAll()); });
            QObject::connect(upstream_, &QTcpSocket::disconnected, [this] { client_->disconnectFromHost(); });
            upstream_->connectToHost(QHostAddress::LocalHost, targetPort);
            return;
        }
        if (stage_ == Relay) relay();
    }

    void relay() {
        if (!tunnelled || in_.isEmpty()) return;
        upstream_->write(in_);
        in_.clear();
    }

    QTcpServer server_;
    // QPointer turns null when its socket is deleted, which the null checks in this class rely on.
    QPointer<QTcpSocket> client_;
    QPointer<QTcpSocket> upstream_;
    QByteArray in_;
    Stage stage_ = Greeting;
};

class ThroughProxy : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        proxy.user = "yx-user";
        proxy.password = "s3cr3t-pw";
        proxy.targetPort = server.port();
        ASSERT_TRUE(proxy.listen());
    }
    // The user name in this line must equal proxy.user from SetUp; the password varies so that a
    // test can have it refused.
    QString proxyLine(const QString& password) const {
        return QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$5$127.0.0.1$%2$yx-user$%3$0$$$")
            .arg(server.port())
            .arg(proxy.port())
            .arg(password);
    }

    TinySocks5 proxy;
};

TEST_F(ThroughProxy, NegotiatesWithPasswordLogsInThroughTheTunnelAndIsSeated) {
    launch(proxyLine(QStringLiteral("s3cr3t-pw")));
    ASSERT_FALSE(c().ended());
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    ASSERT_TRUE(runUntil([&] { return c().flags.LoginOk && c().table.Seats[0].SeatBit != 0; }));
    EXPECT_TRUE(proxy.faults.isEmpty()) << proxy.faults.join(u',').toStdString();
    EXPECT_TRUE(proxy.tunnelled);

    const std::vector<yx::MessageFrame> logins = server.receivedOfType(yx::MsgLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(server.clientAccount(), QByteArray("player1"));
    // A single connection shows that the client did not also reach the server directly, beside the
    // tunnel.
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(sysmsg(0), QStringLiteral("连接服务器成功！"));
    ASSERT_TRUE(lobbyGot(kPosted0x303, 2));  // the tunnel, then the accepted login
    EXPECT_FALSE(lobby.received().contains(kPosted0x16));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ThroughProxy, ARefusedPasswordShowsItsBoxAndNeverReachesTheServer) {
    launch(proxyLine(QStringLiteral("wrong")));
    ASSERT_TRUE(runUntil([&] { return !boxes.shown.isEmpty(); }));
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("代理服务器用户验证失败！")});
    ASSERT_TRUE(runUntil([&] { return socket.state() == platform::kSocketClosed; }));
    // The upstream socket is created only after a correct CONNECT, so a refused password leaves
    // the server without a connection.
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_FALSE(lobby.received().contains(kPosted0x303));
    EXPECT_FALSE(c().ended());
}

// A loopback port that takes no connection: nothing listens at it, or a listening socket whose queue of
// one connection the test fills at once and never accepts, so that further connections are never made.
class DeadPort {
public:
    explicit DeadPort(bool listening) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ok_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&a), size) == 0 &&
              ::listen(listener_, 0) == 0 &&
              ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size) == 0;
        port_ = ntohs(a.sin_port);
        if (!listening) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
        ok_ = ok_ && filler_ >= 0 && ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~DeadPort() {
        for (int fd : {filler_, listener_})
            if (fd >= 0) ::close(fd);
    }
    bool ok() const { return ok_; }
    int port() const { return port_; }

private:
    int listener_ = -1, filler_ = -1, port_ = 0;
    bool ok_ = false;
};

struct Unreachable {
    const char* name;
    bool listening;
    double from, before;  // virtual seconds by which the box has come
};

void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.name; }

class UnreachableProxy : public EndToEnd, public ::testing::WithParamInterface<Unreachable> {};

// The refused greeting's box, within the 30 s that every step waits; then the socket is closed and, at
// this table without a hand, the client leaves as after a lost link.
TEST_P(UnreachableProxy, ShowsTheGreetingsRefusalThenLeaves) {
    const Unreachable& u = GetParam();
    DeadPort proxy(u.listening);
    ASSERT_TRUE(proxy.ok());
    launch(QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$5$127.0.0.1$%2$u$p$0$$$")
               .arg(server.port())
               .arg(proxy.port()));
    ASSERT_FALSE(c().ended());
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("请求代理失败！")});
    EXPECT_GE(clock.seconds(), u.from);
    EXPECT_LT(clock.seconds(), u.before);
    EXPECT_EQ(socket.state(), platform::kSocketClosed);
    ASSERT_TRUE(lobbyGot(kRestore));
    EXPECT_FALSE(lobby.received().contains(kPosted0x303));
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_FALSE(c().ended());
    EXPECT_EQ(boxes.shown.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Proxies, UnreachableProxy,
                         ::testing::Values(Unreachable{"NothingListens", false, 0, 1},
                                           Unreachable{"ConnectionNeverTaken", true, 30, 30.1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
