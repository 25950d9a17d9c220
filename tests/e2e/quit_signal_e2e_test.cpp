// SIGTERM ends the program as a process within a second in every state: under a message box, while it
// connects to a server or a proxy that never answers, at a hand's start, in the middle of a hand and while
// it reconnects. It ends as the window's unload does (exit status 0, the lobby window left as it is).
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "demo_table.h"
#include "program_process.h"

namespace e2e {
namespace {

constexpr qint64 kPromptMs = 1000;

class QuitSignalTest;

struct QuitCase {
    const char* name;
    // Starts the program and brings it to the state in which SIGTERM comes (false: it never got there).
    std::function<bool(QuitSignalTest&)> arrange;
};

void PrintTo(const QuitCase& q, std::ostream* os) { *os << q.name; }

// A server (or proxy) that takes the connection and every byte sent to it, and never answers.
class SilentServer {
public:
    bool listen() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { received += s->readAll(); });
        });
        return server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }
    QByteArray received;

private:
    QTcpServer server_;
};

// A port whose listener never takes a connection and whose queue is already full: a connection to it
// stays in its opening handshake, as with a server that never answers.
class FullBacklog {
public:
    FullBacklog() {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok_ = listener_ >= 0 && filler_ >= 0 && ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
              ::listen(listener_, 0) == 0 &&
              ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length) == 0 &&
              ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        port_ = ntohs(a.sin_port);
    }
    ~FullBacklog() {
        for (int fd : {filler_, listener_})
            if (fd >= 0) ::close(fd);
    }
    bool ok() const { return ok_; }
    quint16 port() const { return port_; }

private:
    int listener_ = -1, filler_ = -1;
    quint16 port_ = 0;
    bool ok_ = false;
};

class QuitSignalTest : public ::testing::TestWithParam<QuitCase> {
public:
    void SetUp() override {
        ASSERT_TRUE(p.copied());
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(silent.listen());
        ASSERT_TRUE(lobby.start()) << "the lobby stand-in did not start";
        server.onFrame = [this](const yx::MessageFrame& f) { sent.push_back(f[3]); };
    }

    QString lineTo(quint16 port, int kind = 0, quint16 proxyPort = 1080) const {
        return QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$%2$127.0.0.1$%3$puser$ppass$0$$$")
            .arg(port)
            .arg(kind)
            .arg(proxyPort);
    }
    // Starts the program; true once its own SIGTERM handler is in place.
    bool start(QProcess& process, const QStringList& arguments) {
        process.setArguments(arguments);
        process.start();
        return process.waitForStarted(10000) && waitUntil([&] { return Program::catchesSigterm(process); });
    }
    bool sentType(int type) const { return std::find(sent.begin(), sent.end(), type) != sent.end(); }
    // Real time for the program to be well inside the state it was brought to.
    static bool settle(int ms) {
        waitUntil([] { return false; }, ms);
        return true;
    }
    // Logged in and seated, then the server sends frame; true ms later.
    bool seatedThenSent(const yx::MessageFrame& frame, int ms) {
        if (!start(p.process, {lineTo(server.port())}) || !waitUntil([&] { return sentType(18); })) return false;
        settle(500);
        server.sendFrame(frame);
        return settle(ms);
    }
    // The demo table's robots around the program; true at the start of its first hand.
    bool atTheDemoTable() {
        testserver::DemoTable::Options o;
        o.paceMs = 0;
        o.startDelayMs = 100;
        table = std::make_unique<testserver::DemoTable>(server, o);
        table->onEvent = [this](const QString& e) { events << e; };
        return start(p.process, {lineTo(server.port())}) &&
               waitUntil([&] { return !events.filter(QStringLiteral("hand 1,")).isEmpty(); });
    }

    Program p;  // first: its runtime folder is the one the lobby stand-in listens in
    testserver::TestServer server;
    SilentServer silent;
    FullBacklog backlog;
    LobbyStandIn lobby;
    std::unique_ptr<testserver::DemoTable> table;
    std::vector<int> sent;  // the types of the frames the program sent the server
    QStringList events;
};

TEST_P(QuitSignalTest, EndsWithinASecond) {
    ASSERT_TRUE(GetParam().arrange(*this)) << "the program did not get there: "
                                           << p.process.readAllStandardError().toStdString();
    ASSERT_EQ(p.process.state(), QProcess::Running) << p.process.readAllStandardError().toStdString();
    const int restoresBefore = lobby.received().count(kRestore);
    const qint64 ms = Program::msToEndOnSigterm(p.process);
    RecordProperty("sigterm_to_exit_ms", static_cast<int>(ms));
    std::printf("SIGTERM to exit: %lld ms\n", static_cast<long long>(ms));
    ASSERT_GE(ms, 0) << "still running five seconds after SIGTERM";
    EXPECT_LT(ms, kPromptMs);
    EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.process.exitCode(), 0) << p.process.readAllStandardError().toStdString();
    EXPECT_EQ(lobby.received().count(kRestore), restoresBefore) << "SIGTERM restored the lobby window";
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, QuitSignalTest,
    ::testing::Values(
        // Without a command line the refusal box is the first event loop the program enters.
        QuitCase{"UnderTheStartUpBox", [](QuitSignalTest& t) { return t.start(t.p.process, {}) && t.settle(300); }},
        QuitCase{"UnderTheSecondCopyBox",
                 [](QuitSignalTest& t) {
                     // The first copy makes no connection (kind 3) and keeps running.
                     return t.start(t.p.twin, {t.lineTo(t.server.port(), 3)}) && t.settle(300) &&
                            t.start(t.p.process, {t.lineTo(t.server.port(), 3)}) && t.settle(300);
                 }},
        QuitCase{"ConnectingToAServerThatNeverAnswers",
                 [](QuitSignalTest& t) {
                     return t.backlog.ok() && t.start(t.p.process, {t.lineTo(t.backlog.port())}) && t.settle(500);
                 }},
        QuitCase{"WaitingForALoginReply",
                 [](QuitSignalTest& t) {
                     return t.start(t.p.process, {t.lineTo(t.silent.port())}) &&
                            waitUntil([&] { return t.silent.received.size() >= 272; });
                 }},
        QuitCase{"WaitingForAProxyThatNeverAnswers",
                 [](QuitSignalTest& t) {
                     return t.start(t.p.process, {t.lineTo(t.server.port(), 5, t.silent.port())}) &&
                            waitUntil([&] { return t.silent.received.size() >= 4; });
                 }},
        // A hand start that names no dealer: "有玩家退出，游戏结束！" stays up, nobody answers.
        QuitCase{"UnderAMidGameBox", [](QuitSignalTest& t) { return t.seatedThenSent(testserver::Frame(4), 700); }},
        // The table closed: a blocking pause of two seconds, then the game-over notice.
        QuitCase{"InTheGameClosedPause",
                 [](QuitSignalTest& t) { return t.seatedThenSent(testserver::Frame(22, 0, {}, "closed"), 300); }},
        QuitCase{"UnderTheGameOverNotice",
                 [](QuitSignalTest& t) { return t.seatedThenSent(testserver::Frame(22, 0, {}, "closed"), 2600); }},
        // The wall building yields and the dice holds block: the hand's start, a little later, and the
        // hand itself.
        QuitCase{"AtAHandStart", [](QuitSignalTest& t) { return t.atTheDemoTable(); }},
        QuitCase{"InTheDiceHolds", [](QuitSignalTest& t) { return t.atTheDemoTable() && t.settle(700); }},
        QuitCase{"DuringAHand", [](QuitSignalTest& t) { return t.atTheDemoTable() && t.settle(2500); }},
        // The link drops in the hand and the server is gone: the reconnection's first attempt comes at 4 s.
        QuitCase{"ReconnectingToAServerThatIsGone",
                 [](QuitSignalTest& t) {
                     if (!t.atTheDemoTable() || !t.settle(1000)) return false;
                     t.server.stopListening();
                     t.server.drop();
                     return t.settle(4300);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
