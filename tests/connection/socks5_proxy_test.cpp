// Tests of the SOCKS5 proxy negotiation: the requests byte by byte, the method choices, the refusals, replies
// in pieces, the connection wait and a newer log-in request inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "connection/connection_attempt.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection/socks5_proxy.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

// The values are ints so that bytes above 127, such as 0x88 or 0xFF, can stand in a braced list
// without a narrowing error; the cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Empty arguments still leave their separators in place, so the fields behind them keep their
// positions. The server address and port in this line are the ones kConnectToServer encodes, so
// the two must change together.
QString proxyLine(const QString& user, const QString& password) {
    return QStringLiteral("player1$secret$10.1.2.3$5000$一号桌$5$127.0.0.1$1080$") + user + u'$' + password +
           QStringLiteral("$0$$$");
}

const QString kGreetingRefused = QStringLiteral("请求代理失败！");
const QString kLoginRefused = QStringLiteral("代理服务器用户验证失败！");
const QString kConnectRefused = QStringLiteral("通过代理连接主站失败！");
const QByteArray kConnectToServer = bytes({5, 1, 0, 1, 10, 1, 2, 3, 0x13, 0x88});
// A success reply of ten bytes: version 5, status 0, a reserved zero, address type 1 (IPv4), four
// address bytes and the port 0x0438 = 1080.
const QByteArray kConnectAccepted = bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38});

// A socket that lets a test look at the client just before each send and each close.
class ProxySocket : public FakeSocket {
public:
    // The hook runs before the base class handles the bytes, so a test sees the client's state as
    // it was when it decided to send. The check matters because calling an empty std::function
    // throws.
    void send(const QByteArray& b) override {
        if (beforeSend) beforeSend(b);
        FakeSocket::send(b);
    }
    // This may run more than once in a test, so a hook that wants the first close must remember
    // that it has seen it.
    void close() override {
        if (beforeClose) beforeClose();
        FakeSocket::close();
    }
    std::function<void(const QByteArray&)> beforeSend;
    std::function<void()> beforeClose;
};

class ProxyTest : public ConnectionTest {
protected:
    // The body runs after the base fixture and the proxy member are built, so the address is that
    // of a live object. It has to be in place before start(), which makes the client connect.
    ProxyTest() { t.os.socket = &proxy; }

    // Start-up through the proxy, which accepts the connection half a second later.
    void startNegotiating(const QString& line = proxyLine(QStringLiteral("user"), QStringLiteral("pw"))) {
        // Scheduled before start(), because start() returns only after the connection wait is
        // over; an event added behind it would come too late to end that wait.
        at(0.5, [this] { proxy.connectNow(); });
        start(line);
        // A failed ASSERT leaves this helper but not the test that called it, which runs on with a
        // client in an unexpected state. ASSERT also requires the helper to return void.
        ASSERT_FALSE(c().ended());
        ASSERT_EQ(proxy.sent, yx::ProxyGreeting());
    }
    // What the client sends in answer to bytes from the proxy.
    QByteArray proxyAnswers(const QByteArray& reply) {
        // Clearing first makes the result the answer to this reply alone. An empty result means
        // that the client sent nothing: it is waiting for the rest of the reply or has refused it.
        proxy.sent.clear();
        proxy.deliver(reply);
        return proxy.sent;
    }
    // The shortest way through the negotiation: method 0 skips the user name and password, and the
    // accepted connection is answered at once with the login frame.
    void openTunnel() {
        startNegotiating();
        ASSERT_EQ(proxyAnswers(bytes({5, 0})), kConnectToServer);
        ASSERT_EQ(proxyAnswers(kConnectAccepted), yx::FrameBytes(conn().LoginFrame));
    }
    // Searches the whole history of received messages, so once it is true it stays true; a test
    // that needs the moment of the restore must also check that it was false before.
    bool lobbyRestored() const {
        for (const auto& r : t.lobby.received)
            if (r.message.message == platform::kWmSysCommand && r.message.wParam == platform::kScRestore) return true;
        return false;
    }

    // After a failed step the client does not stay at its empty table: the lost-link path restores the
    // lobby and leaves the table, and later bytes of the proxy change nothing.
    void expectLostLinkAfterTheBox(const QString& text) {
        // These checks come before any tick, so they show what the refusal itself did; restoring
        // the lobby is left to the ticks that follow.
        EXPECT_EQ(t.boxes.shown, QStringList{text});
        EXPECT_EQ(t.boxes.titles, QStringList{QString()});
        EXPECT_EQ(proxy.state(), platform::kSocketClosed);
        EXPECT_FALSE(conn().TunnelOpen);
        EXPECT_FALSE(c().flags.LoginPending);
        ticks(2);
        EXPECT_TRUE(lobbyRestored());
        EXPECT_FALSE(c().ended());
        EXPECT_TRUE(c().form().window.minimized());
        // A complete, successful connect reply, which would open the tunnel if the negotiation
        // were still listening.
        proxy.deliver(bytes({5, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
        // Longer than the 30 s of a step, so a wait left running would show a second box here.
        seconds(40);
        EXPECT_FALSE(c().ended());
        EXPECT_EQ(t.boxes.shown.size(), 1);
        EXPECT_FALSE(conn().TunnelOpen);
    }

    ProxySocket proxy;
};

TEST(ProxyRequests, AreBuiltByteByByte) {
    // Version 5, two methods on offer, then the methods: 0 for no authentication and 2 for user
    // name and password.
    EXPECT_EQ(yx::ProxyGreeting(), bytes({5, 2, 0, 2}));
    yx::ProxyLogin login{QStringLiteral("用a"), QStringLiteral("ä1"), 2, 2};
    // Each text goes out as a length byte and one byte per character. Neither 用 nor ä survives:
    // both become 0 but still count, so both lengths are 2.
    EXPECT_EQ(yx::ProxyLoginRequest(login), bytes({1, 2, 0, 'a', 2, 0, '1'}));
    EXPECT_EQ(yx::ProxyLoginRequest({}), bytes({1, 0, 0}));
    // One more than the 255 that a single length byte can hold. The request has to throw, since a
    // wrapped length would be 0 with 256 characters behind it.
    login.Password = QString(256, u'p');
    EXPECT_THROW(yx::ProxyLoginRequest(login), platform::RuntimeError);

    struct Row {
        QString addr;
        int port;
        QByteArray target;
    };
    const Row rows[] = {
        {QStringLiteral("10.1.2.3"), 5000, bytes({10, 1, 2, 3, 0x13, 0x88})},
        {QStringLiteral("255.0.0.255"), 65535, bytes({255, 0, 0, 255, 0xFF, 0xFF})},
        {QStringLiteral("300.1.-2.x"), 1, bytes({0, 1, 0, 0, 0, 1})},
        {QStringLiteral("1.2.3"), 256, bytes({1, 2, 3, 0, 1, 0})},
        {QStringLiteral("1.2.3.4.5"), 80, bytes({1, 2, 3, 4, 0, 80})},
        {QStringLiteral("game.example"), 80, bytes({0, 0, 0, 0, 0, 80})},
        {QStringLiteral(" 1.0002.3.4"), 80, bytes({0, 0, 3, 4, 0, 80})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.addr.toStdString());
        EXPECT_EQ(yx::ProxyConnectRequest({r.addr, r.port}), bytes({5, 1, 0, 1}) + r.target);
    }
}

TEST_F(ProxyTest, StartUpConnectsToTheProxyGreetsItAndLeavesTheSchedulerOff) {
    startNegotiating();
    EXPECT_EQ(proxy.remoteHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(proxy.remotePort, 1080);
    EXPECT_EQ(proxy.connects, 1);
    EXPECT_GE(t.clock.seconds(), 0.5);  // the greeting waited for the connection
    EXPECT_FALSE(conn().TunnelOpen);
    EXPECT_TRUE(c().flags.LoginPending);
    // During the negotiation the link check is already armed, which lets a failed step end through
    // the lost-link path, while the login block and the timer stay off until the tunnel is open.
    EXPECT_TRUE(conn().TickFlag[yx::BlockLinkCheck]);
    EXPECT_FALSE(conn().TickFlag[yx::BlockLogin]);
    EXPECT_FALSE(yx::TimerBongEnabled(c()));
    EXPECT_TRUE(t.lobby.posted().empty());
}

struct Flow {
    const char* name;
    QString user, password;
    QByteArray methodChoice;
    QByteArray loginRequest;  // empty: no user name and password are sent
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages
// instead of dumping the object's bytes.
void PrintTo(const Flow& f, std::ostream* os) { *os << f.name; }

class ProxyFlowTest : public ProxyTest, public ::testing::WithParamInterface<Flow> {};

TEST_P(ProxyFlowTest, ReachesTheTunnelTellsTheLobbyThenLogsInOnce) {
    const Flow& f = GetParam();
    startNegotiating(proxyLine(f.user, f.password));
    // The expected request doubles as the switch: without one, the method choice must lead
    // straight to the connect request; otherwise the login and its acceptance {1, 0} come in
    // between.
    if (f.loginRequest.isEmpty()) {
        EXPECT_EQ(proxyAnswers(f.methodChoice), kConnectToServer);
    } else {
        EXPECT_EQ(proxyAnswers(f.methodChoice), f.loginRequest);
        EXPECT_EQ(proxyAnswers(bytes({1, 0})), kConnectToServer);
    }
    std::vector<std::uint32_t> postedAtLogin;
    // Copies the lobby's posts at the moment of the send. Looking after the delivery could not
    // tell whether the lobby was told before the login went out or after it.
    proxy.beforeSend = [&](const QByteArray&) { postedAtLogin = t.lobby.posted(); };
    EXPECT_EQ(proxyAnswers(kConnectAccepted), yx::FrameBytes(conn().LoginFrame));
    EXPECT_EQ(yx::FrameType(conn().LoginFrame), yx::MsgLogin);
    EXPECT_EQ(postedAtLogin, std::vector<std::uint32_t>{0x303});
    EXPECT_EQ(sysmsg(0), QStringLiteral("连接代理服务器成功！"));
    EXPECT_TRUE(conn().TunnelOpen);
    EXPECT_TRUE(yx::TimerBongEnabled(c()));
    EXPECT_TRUE(t.boxes.shown.isEmpty());

    // From now on the server's frames reach the dispatcher; the login is not sent again.
    proxy.sent.clear();
    // The socket's record was just cleared, so a login counted below would be a second one.
    proxy.deliver(yx::FrameBytes(testserver::LoginReply(1)));
    ticks(2);
    EXPECT_TRUE(c().flags.LoginOk);
    const std::vector<int> types = proxy.sentTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), yx::MsgLogin), 0);
}

// The proxy's choice decides whether credentials are sent, not whether there are any: the first
// case has them but sends none, and the third sends {1, 0, 0} although both are empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, ProxyFlowTest,
    ::testing::Values(Flow{"NoAuthentication", QStringLiteral("user"), QStringLiteral("pw"), bytes({5, 0}), {}},
                      Flow{"UserAndPassword", QStringLiteral("user"), QStringLiteral("pw"), bytes({5, 2}),
                           bytes({1, 4, 'u', 's', 'e', 'r', 2, 'p', 'w'})},
                      Flow{"EmptyUserAndPassword", QString(), QString(), bytes({5, 2}), bytes({1, 0, 0})},
                      Flow{"WideCharactersAsZero", QStringLiteral("用a"), QStringLiteral("ä1"), bytes({5, 2}),
                           bytes({1, 2, 0, 'a', 2, 0, '1'})}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    std::vector<QByteArray> replies;  // the last one is refused
    QString text;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ProxyRefusalTest : public ProxyTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ProxyRefusalTest, ShowsItsBoxClosesTheSocketSendsNoLoginAndLeaves) {
    const Refusal& r = GetParam();
    startNegotiating();
    for (const QByteArray& reply : r.replies) proxyAnswers(reply);
    // proxyAnswers clears the record before each reply, so this covers the last, refused reply;
    // the requests sent in answer to earlier ones are expected and already gone.
    EXPECT_TRUE(proxy.sent.isEmpty());
    EXPECT_TRUE(t.lobby.posted().empty());
    expectLostLinkAfterTheBox(r.text);
}


// The wrong-version cases carry a status or method that would pass on its own, so they fail if
// just the second byte is judged. Method 1 is refused because the greeting did not offer it. The
// login reply has its own version, 1, which is why {5, 0} is wrong there.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProxyRefusalTest,
    ::testing::Values(Refusal{"NoAcceptableMethod", {bytes({5, 0xFF})}, kGreetingRefused},
                      Refusal{"MethodOne", {bytes({5, 1})}, kGreetingRefused},
                      Refusal{"WrongVersion", {bytes({4, 0})}, kGreetingRefused},
                      Refusal{"BadPassword", {bytes({5, 2}), bytes({1, 1})}, kLoginRefused},
                      Refusal{"LoginWrongVersion", {bytes({5, 2}), bytes({5, 0})}, kLoginRefused},
                      Refusal{"HostUnreachable", {bytes({5, 0}), bytes({5, 4, 0, 1, 0, 0, 0, 0, 0, 0})}, kConnectRefused},
                      Refusal{"ConnectWrongVersion", {bytes({5, 0}), bytes({4, 0, 0, 1, 0, 0, 0, 0, 0, 0})}, kConnectRefused},
                      Refusal{"UnknownAddressType", {bytes({5, 0}), bytes({5, 0, 0, 7, 0, 0, 0, 0, 0, 0})}, kConnectRefused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyTest, RepliesInPiecesAreJudgedWholeAndServerBytesBehindTheReplyReachTheRing) {
    startNegotiating();
    EXPECT_TRUE(proxyAnswers(bytes({5})).isEmpty());
    EXPECT_EQ(proxyAnswers(bytes({2})), bytes({1, 4, 'u', 's', 'e', 'r', 2, 'p', 'w'}));
    EXPECT_TRUE(proxyAnswers(bytes({1})).isEmpty());
    EXPECT_EQ(proxyAnswers(bytes({0})), kConnectToServer);
    // The ten bytes of the connect reply come as 3 + 4 + 3. The first piece ends before the
    // address type, so the full length cannot be known yet.
    EXPECT_TRUE(proxyAnswers(bytes({5, 0, 0})).isEmpty());
    EXPECT_TRUE(proxyAnswers(bytes({1, 127, 0, 0})).isEmpty());
    EXPECT_FALSE(conn().TunnelOpen);

    const QByteArray reply = yx::FrameBytes(testserver::LoginReply(1));
    // One delivery holds the end of the reply and the first 100 bytes of a frame. Those must go to
    // the ring and not be lost with the negotiation's buffer; the remainder then completes the
    // frame.
    EXPECT_EQ(proxyAnswers(bytes({1, 0x04, 0x38}) + reply.left(100)), yx::FrameBytes(conn().LoginFrame));
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), 100);
    proxy.deliver(reply.mid(100));
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), yx::kFrameSize);
    ticks(2);
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_TRUE(t.boxes.shown.isEmpty());
}

class ProxyReplyFormTest : public ProxyTest, public ::testing::WithParamInterface<QByteArray> {};

// The three forms are 10, 16 and 22 bytes long: 4 + 4 + 2 for IPv4, 4 + 1 + 9 + 2 for the name, 4
// + 16 + 2 for IPv6. If ten were always taken, 6 or 12 bytes would be left in front of the frame
// and shift it in the ring.
TEST_P(ProxyReplyFormTest, TheWholeConnectReplyIsConsumedWhateverItsAddressType) {
    startNegotiating();
    proxyAnswers(bytes({5, 0}));
    const QByteArray frame = yx::FrameBytes(testserver::LoginReply(1));
    EXPECT_EQ(proxyAnswers(GetParam() + frame), yx::FrameBytes(conn().LoginFrame));
    // No tick has run since the delivery, so the frame is still waiting; one byte more or less
    // would mean a misjudged reply length.
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), yx::kFrameSize);
    ticks(2);
    EXPECT_TRUE(c().flags.LoginOk);
}

INSTANTIATE_TEST_SUITE_P(AddressTypes, ProxyReplyFormTest,
                         ::testing::Values(kConnectAccepted,
                                           bytes({5, 0, 0, 3, 9, 'l', 'o', 'c', 'a', 'l', 'h', 'o', 's', 't', 4, 0x38}),
                                           bytes({5, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4,
                                                  0x38})));

// A proxy that cannot be reached refuses the greeting, as it were: the connection refused at once, or
// one that never comes within the 30 s that every step of the negotiation waits.
struct WaitEnd {
    const char* name;
    double failAt;  // < 0: the proxy never answers the connection
    double from, before;  // the box comes, and the socket is closed, between these
};

void PrintTo(const WaitEnd& w, std::ostream* os) { *os << w.name; }

class ProxyWaitTest : public ProxyTest, public ::testing::WithParamInterface<WaitEnd> {};

TEST_P(ProxyWaitTest, AProxyThatCannotBeReachedShowsTheGreetingsRefusalAndTheClientLeaves) {
    const WaitEnd& w = GetParam();
    if (w.failAt >= 0) at(w.failAt, [this] { proxy.failNow(); });
    // A negative time means no close yet, so a socket that is not closed also fails the lower
    // bound below.
    double closedAt = -1;
    bool boxFirst = false;
    proxy.beforeClose = [&] {
        // Keeps the first close; a later one would overwrite the time and find the box already
        // shown.
        if (closedAt >= 0) return;
        closedAt = t.clock.seconds();
        boxFirst = !t.boxes.shown.isEmpty();
    };
    start(proxyLine(QStringLiteral("user"), QStringLiteral("pw")));
    EXPECT_TRUE(boxFirst) << "the box comes before the socket is closed";
    EXPECT_GE(closedAt, w.from);
    EXPECT_LT(closedAt, w.before);
    EXPECT_TRUE(proxy.sent.isEmpty());
    EXPECT_FALSE(lobbyRestored());  // not inside the start-up: the link check finds the lost link
    expectLostLinkAfterTheBox(kGreetingRefused);
}

// The second case schedules no failure, so nothing but the client's own timeout can end the wait;
// the tenth of a second allows for the clock's steps.
INSTANTIATE_TEST_SUITE_P(Ends, ProxyWaitTest,
                         ::testing::Values(WaitEnd{"Refused", 1.0, 1.0, 1.1},
                                           WaitEnd{"NeverAnswered", -1, yx::kConnectTimeout, yx::kConnectTimeout + 0.1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyTest, LogInAgainNegotiatesAfreshAndANewerRequestInsideTheWaitReplacesTheOlder) {
    openTunnel();
    lobbySends(0x400);
    ASSERT_EQ(proxy.state(), platform::kSocketClosed);
    // The login expected after the new negotiation is of type MsgLogin, so logging in again must
    // set the type back and not resend the frame as it stands.
    conn().LoginFrame[3] = yx::MsgRelogin;  // as a reconnection leaves it
    proxy.sent.clear();
    const int connectsBefore = proxy.connects;

    // Both events are queued first because the request below does not return until its wait ends.
    // At 1 s the newer request starts inside that wait, and at 2 s the connection comes, which
    // must serve the newer one alone.
    at(1.0, [this] { lobbySends(0x16); });
    at(2.0, [this] { proxy.connectNow(); });
    lobbySends(0x16);
    EXPECT_EQ(proxy.connects, connectsBefore + 2);
    EXPECT_EQ(proxy.sent, yx::ProxyGreeting());  // once, by the newer request

    EXPECT_EQ(proxyAnswers(bytes({5, 0})), kConnectToServer);
    const QByteArray login = proxyAnswers(kConnectAccepted);
    ASSERT_EQ(login.size(), yx::kFrameSize);
    EXPECT_EQ(yx::FrameType(yx::FrameFromBytes(login)), yx::MsgLogin);
    EXPECT_EQ(login[260], 0);
    EXPECT_EQ(login[261], 0);
}

// A proxy that goes quiet, or hangs up, at any step: under the virtual clock the step ends 30 s after
// its request with its own message, and the client leaves as after a lost link.
struct Quiet {
    const char* name;
    std::vector<QByteArray> replies;  // what the proxy says before it goes quiet
    bool hangUp;                      // it then closes the connection instead of staying silent
    QString text;
};

void PrintTo(const Quiet& q, std::ostream* os) { *os << q.name; }

class ProxyQuietTest : public ProxyTest, public ::testing::WithParamInterface<Quiet> {};

TEST_P(ProxyQuietTest, EndsTheStepWithItsMessageAndLeaves) {
    const Quiet& q = GetParam();
    startNegotiating();
    for (const QByteArray& reply : q.replies) proxyAnswers(reply);
    if (q.hangUp) {
        proxy.dropNow();
    } else {
        // Stops just short of the limit to show that the step is still open, then goes to 30.1 s
        // to cross it. A hang-up needs no time to pass.
        seconds(29.9);
        EXPECT_TRUE(t.boxes.shown.isEmpty());
        EXPECT_TRUE(c().flags.LoginPending);
        seconds(0.2);
    }
    expectLostLinkAfterTheBox(q.text);
}

// A half reply must count as no answer: the first byte of a method choice, or five of the ten
// bytes of a connect reply, neither advances the step nor is refused early.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProxyQuietTest,
    ::testing::Values(Quiet{"SilentAfterTheGreeting", {}, false, kGreetingRefused},
                      Quiet{"HalfAMethodChoice", {bytes({5})}, false, kGreetingRefused},
                      Quiet{"SilentAfterTheLogin", {bytes({5, 2})}, false, kLoginRefused},
                      Quiet{"SilentAfterConnect", {bytes({5, 0})}, false, kConnectRefused},
                      Quiet{"HalfAConnectReply", {bytes({5, 0}), bytes({5, 0, 0, 1, 127})}, false, kConnectRefused},
                      Quiet{"HangsUpAfterTheGreeting", {}, true, kGreetingRefused},
                      Quiet{"HangsUpAfterTheLogin", {bytes({5, 2})}, true, kLoginRefused},
                      Quiet{"HangsUpInTheConnectReply", {bytes({5, 0}), bytes({5, 0, 0, 1, 127})}, true, kConnectRefused}),
    [](const auto& info) { return std::string(info.param.name); });

// The waits are 20, 20 and 29 s, 69 s in all, so a single limit for the whole negotiation would
// fail here although no step reaches 30 s.
TEST_F(ProxyTest, EachStepHasItsOwnThirtySeconds) {
    startNegotiating();
    seconds(20);
    proxyAnswers(bytes({5, 2}));
    seconds(20);
    proxyAnswers(bytes({1, 0}));
    seconds(29);
    EXPECT_TRUE(t.boxes.shown.isEmpty());
    proxyAnswers(kConnectAccepted);
    // Long enough for a timeout left over from the last step to fire, which must not happen once
    // the tunnel is open.
    seconds(60);
    EXPECT_TRUE(conn().TunnelOpen);
    EXPECT_TRUE(t.boxes.shown.isEmpty());
    EXPECT_FALSE(c().ended());
}

TEST_F(ProxyTest, AFloodDuringAStepIsJudgedByItsFirstBytesAndDropped) {
    startNegotiating();
    // More than the negotiation's buffer holds. The first two bytes read as version 5 with method
    // 5, which was not offered, so the greeting's refusal follows.
    proxy.deliver(QByteArray(4 * yx::kProxyBufSize, '\x05'));
    EXPECT_FALSE(c().ended());
    EXPECT_EQ(t.boxes.shown, QStringList{kGreetingRefused});
}

TEST_F(ProxyTest, ManyServerFramesBehindTheConnectReplyAllReachTheRing) {
    startNegotiating();
    proxyAnswers(bytes({5, 0}));
    QByteArray frames;
    for (int i = 0; i < 20; ++i) frames += yx::FrameBytes(testserver::Frame(30));
    EXPECT_EQ(proxyAnswers(kConnectAccepted + frames), yx::FrameBytes(conn().LoginFrame));
    EXPECT_FALSE(c().ended());
    // Nothing is dispatched before this check, so the count is exact: the ten reply bytes are gone
    // and all 20 frames that came in the same delivery are there.
    EXPECT_EQ(yx::ReceiveRingWaiting(c()), 20 * yx::kFrameSize);
}

}  // namespace
}  // namespace conntest
