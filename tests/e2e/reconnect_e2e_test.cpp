// End to end over loopback: a link lost during a hand, the reconnection and the re-login, the table
// snapshot that follows, and play going on from the restored table; the same through a SOCKS5 proxy
// that refuses the first attempts; and a server that stays away.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <list>

#include "client_wall.h"
#include "connection/message_types.h"
#include "connection/reconnect_window.h"
#include "e2e_fixture.h"
#include "hand_frames.h"
#include "snapshot_frames.h"
#include "support/table_invariants.h"

namespace e2e {
namespace {

using testserver::Frame;
using testserver::Step;

// A SOCKS5 proxy on loopback that takes any number of connections: the first `refuse` greetings are
// answered with "no acceptable method", the others get a tunnel to 127.0.0.1 at the port asked for.
class RelayProxy {
public:
    int refuse = 0;
    int greetings = 0;
    ~RelayProxy() {
        for (Link& l : links_) {
            QObject::disconnect(l.client, nullptr, nullptr, nullptr);
            if (l.upstream) QObject::disconnect(l.upstream, nullptr, nullptr, nullptr);
        }
    }
    bool listen() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) accept(s);
        });
        return server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }

private:
    struct Link {
        QTcpSocket* client = nullptr;
        QTcpSocket* upstream = nullptr;
        QByteArray in;
        int stage = 0;  // 0 greeting, 1 CONNECT, 2 relaying
    };
    void accept(QTcpSocket* s) {
        Link link;
        link.client = s;
        links_.push_back(link);
        Link* l = &links_.back();
        QObject::connect(s, &QTcpSocket::readyRead, [this, l] {
            l->in += l->client->readAll();
            advance(*l);
        });
        QObject::connect(s, &QTcpSocket::disconnected, [l] {
            if (l->upstream) l->upstream->disconnectFromHost();
        });
    }
    void advance(Link& l) {
        if (l.stage == 0 && l.in.size() >= 4) {
            l.in.remove(0, 4);
            if (++greetings <= refuse) {
                l.client->write(QByteArray("\x05\xFF", 2));
                return;
            }
            l.client->write(QByteArray("\x05\x00", 2));
            l.stage = 1;
        }
        if (l.stage == 1 && l.in.size() >= 10) {
            const quint16 port = static_cast<quint16>((static_cast<std::uint8_t>(l.in[8]) << 8) |
                                                      static_cast<std::uint8_t>(l.in[9]));
            l.in.remove(0, 10);
            l.upstream = new QTcpSocket(l.client);
            QTcpSocket* up = l.upstream;
            QTcpSocket* down = l.client;
            QObject::connect(up, &QTcpSocket::connected, [down] {
                down->write(QByteArray("\x05\x00\x00\x01\x7f\x00\x00\x01\x00\x00", 10));
            });
            QObject::connect(up, &QTcpSocket::readyRead, [up, down] { down->write(up->readAll()); });
            QObject::connect(up, &QTcpSocket::disconnected, [down] { down->disconnectFromHost(); });
            up->connectToHost(QHostAddress::LocalHost, port);
            l.stage = 2;
        }
        if (l.stage == 2 && l.upstream && !l.in.isEmpty() &&
            l.upstream->state() == QAbstractSocket::ConnectedState) {
            l.upstream->write(l.in);
            l.in.clear();
        }
        if (l.stage == 2 && l.upstream && l.upstream->state() != QAbstractSocket::ConnectedState)
            QObject::connect(l.upstream, &QTcpSocket::connected, [&l] {
                if (!l.in.isEmpty()) l.upstream->write(l.in);
                l.in.clear();
            });
    }
    QTcpServer server_;
    std::list<Link> links_;
};

class ReconnectEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        sound.requireExistingFiles = false;
        server.setToken(0x21, 0x43);
    }
    // Logged in and seated at absolute seat 0 (the dealer), the hand started and the wild tile out.
    void startHand() {
        ASSERT_TRUE(lobbyGot(kPosted0x303));
        ASSERT_TRUE(runUntil([&] { return c().conn.SeriesCount == 5; }));
        server.sendFrame(testserver::HandStart(1, dice, 2, 3));
        ASSERT_TRUE(runUntil([&] { return c().flags.HandRunning && c().form().Host->visible(); }));
        server.sendFrame(testserver::WildTile(kWild, kWild - 1));
        ASSERT_TRUE(runUntil([&] { return c().table.WildKnown && c().form().WL_Image->visible(); }));
        wall.start(0, dice);
        wall.wild(2, 3);
    }
    // The snapshot the server sends after the re-login: a red dragon laid aside by the own seat, a meld
    // for each other seat, the hands and the discard piles (two of them past a row of eight).
    std::vector<Step> snapshot() {
        const std::vector<int> own = {0x11, 0x11, 0x23, 0x24, 0x25, 0x41, 0x42, 0x43, 0x86, 0x87, 0x88, 0x12, kWild};
        const std::vector<std::vector<int>> exposed = {{0x15}, {0x23, 0x23, 0x23}, {0x47, 0x47, 0x47, 0x47}, {0x81, 0x82, 0x83}};
        const std::vector<int> concealed = {13, 10, 10, 10};
        const std::vector<int> piles = {2, 9, 3, 10};
        int front = 1;
        for (int r = 0; r < 4; ++r)
            front += static_cast<int>(exposed[r].size()) + concealed[r] + piles[r];
        const int back = wall.backCountFor((wall.front + 134) % 136);
        std::vector<Step> out{Step::send(testserver::ResumeTable(1, 3, 4, kWild, kWild - 1))};
        for (int r = 0; r < 4; ++r) {
            const int bit = 1 << ((4 - r) % 4);
            std::vector<int> hidden(static_cast<std::size_t>(concealed[r]), 0);
            out.push_back(Step::send(testserver::ResumeSeat(bit, piles[r], front, back, exposed[r], r == 0 ? own : hidden)));
        }
        return out;
    }
    bool restored() { return c().table.Snapshot.SnapshotLaid; }

    static constexpr int kWild = 0x29;
    std::array<int, 4> dice{1, 1, 3, 4};
    testserver::ClientWall wall;
};

// The whole road: the drop, one attempt about 4 s later that posts 0x16 before its type-28 frame (the
// last token received), the re-login reply, the snapshot with every image in one place, the window
// unloaded at the next 3-s tick, then a draw, an offer and the own discard on the restored table.
TEST_F(ReconnectEndToEnd, ADropDuringAHandComesBackIntoTheSameHand) {
    launch(commandLine());
    startHand();
    const int loginsPosted = lobby.received().count(kPosted0x16);
    std::vector<Step> script{Step::drop(), Step::expect(yx::MsgRelogin, QStringLiteral("the re-login"), [](const yx::MessageFrame& f) {
                                 return f[yx::kTokenPos] == 0x21 && f[yx::kTokenPos + 1] == 0x43 &&
                                        testserver::LoginAccount(f) == "player1";
                             })};
    for (const Step& s : snapshot()) script.push_back(s);
    const double dropped = clock.seconds();
    server.run(script);
    ASSERT_TRUE(runUntil([&] { return server.connectionCount() == 2; }));
    const double attempt = clock.seconds() - dropped;
    EXPECT_GT(attempt, 3.8);
    EXPECT_LT(attempt, 4.6);
    ASSERT_TRUE(runUntil([&] { return server.scriptDone() && restored(); })) << server.failure().toStdString();
    EXPECT_TRUE(server.failure().isEmpty()) << server.failure().toStdString();
    EXPECT_EQ(lobby.received().count(kPosted0x16), loginsPosted + 1);
    EXPECT_EQ(sysmsg(0), QStringLiteral("正在重连服务器，请等待...！"));
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_TRUE(c().conn.Reconnected);
    EXPECT_EQ(testing_support::Describe(testing_support::CheckTableInvariants(c())), "");
    // The type-28 frame was the first frame of the new connection.
    const auto& on = server.receivedOn();
    for (std::size_t i = 0; i < on.size(); ++i)
        if (on[i] == 2) {
            EXPECT_EQ(yx::FrameType(server.received()[i]), yx::MsgRelogin);
            break;
        }
    ASSERT_TRUE(runUntil([&] { return !c().conn.frmReconnect->loaded; }));
    EXPECT_LT(clock.seconds() - dropped, 7.6);

    // Play goes on: the own draw, the turn's offer and, when the answer time runs out, a discard.
    testing_support::InvariantWatch watch(c());
    server.sendFrame(Frame(yx::MsgDraw, 1, {0, 0, 0, 0x89}));
    server.sendFrame(testserver::ClaimOffer(1, 0));
    ASSERT_TRUE(runUntil([&] {
        watch.step();
        return !server.receivedOfType(yx::MsgDiscard).empty();
    }));
    watch.step();
    EXPECT_EQ(watch.problems, std::vector<std::string>{});
    EXPECT_GE(watch.checked, 2);
    EXPECT_EQ(c().table.Seats[0].ConcealedCount, 13);
    EXPECT_FALSE(c().ended());
}

// A second drop in the restored hand: no hand counts as running, so the client leaves the table.
TEST_F(ReconnectEndToEnd, ADropInTheRestoredHandLeavesTheTable) {
    launch(commandLine());
    startHand();
    std::vector<Step> script{Step::drop(), Step::expect(yx::MsgRelogin)};
    for (const Step& s : snapshot()) script.push_back(s);
    server.run(script);
    ASSERT_TRUE(runUntil([&] { return server.scriptDone() && restored(); }));
    const int restores = lobby.received().count(kRestore);
    server.run({Step::drop()});
    ASSERT_TRUE(runUntil([&] { return lobby.received().count(kRestore) > restores; }));
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_EQ(server.connectionCount(), 2);
    EXPECT_FALSE(c().ended());
}

TEST_F(ReconnectEndToEnd, AServerThatStaysAwayEndsTheClientAfterSixteenAttempts) {
    launch(commandLine());
    startHand();
    const double dropped = clock.seconds();
    server.stopListening();
    server.run({Step::drop()});
    ASSERT_TRUE(runUntil([&] { return c().ended(); }, 30000));
    EXPECT_NEAR(clock.seconds() - dropped, 52, 0.6);
    EXPECT_EQ(c().conn.frmReconnect->ReconnectTries, 16);
    EXPECT_EQ(boxes.shown, QStringList{QStringLiteral("重连失败，请检查您的网络！")});
    ASSERT_TRUE(lobbyGot(kRestore));
}

// Through the proxy: the first two attempts are refused by the proxy (no box for them), the third
// opens the tunnel; no 0x16 is posted for the reconnection, 0x303 once the tunnel is open.
TEST_F(ReconnectEndToEnd, ThroughAProxyThatRefusesTheFirstAttempts) {
    RelayProxy proxy;
    ASSERT_TRUE(proxy.listen());
    launch(QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$5$127.0.0.1$%2$$$0$$$")
               .arg(server.port())
               .arg(proxy.port()));
    startHand();
    const int logins = lobby.received().count(kPosted0x16);
    const int tunnels = lobby.received().count(kPosted0x303);
    proxy.refuse = proxy.greetings + 2;
    std::vector<Step> script{Step::drop(), Step::expect(yx::MsgRelogin)};
    for (const Step& s : snapshot()) script.push_back(s);
    const double dropped = clock.seconds();
    server.run(script);
    ASSERT_TRUE(runUntil([&] { return server.scriptDone() && restored(); }, 20000)) << server.failure().toStdString();
    EXPECT_GT(clock.seconds() - dropped, 9.8) << "the third attempt, 10 s after the drop";
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.shown.join(u'|').toStdString();
    EXPECT_EQ(lobby.received().count(kPosted0x16), logins);
    ASSERT_TRUE(lobbyGot(kPosted0x303, tunnels + 1));
    EXPECT_EQ(testing_support::Describe(testing_support::CheckTableInvariants(c())), "");
    ASSERT_TRUE(runUntil([&] { return !c().conn.frmReconnect->loaded; }));
}

}  // namespace
}  // namespace e2e
