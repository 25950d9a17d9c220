// Every message box of the client held open for a minute of virtual time, as a player who does not
// answer: the box's event loop runs timers and takes in frames meanwhile, yet the path that opened the
// box does not open it again, nothing else stacks a box over it, and what follows the answer (the
// lobby, the end, or play going on) comes once, after the box.
#include <gtest/gtest.h>

#include <optional>

#include "connection/connection_attempt.h"
#include "connection/message_types.h"
#include "connection/program_start.h"
#include "connection/reconnect_window.h"
#include "connection_fixture.h"
#include "platform/program_env.h"
#include "support/holding_message_boxes.h"

namespace conntest {
namespace {

using testserver::Frame;

constexpr double kHold = 60;
const QString kSpectatorLine = QStringLiteral("watcher$secret$127.0.0.1$5000$一号桌$10086");
const QString kProxyLine =
    QStringLiteral("player1$secret$10.1.2.3$5000$一号桌$5$127.0.0.1$1080$user$pw$0$$$");

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

class HeldBoxTest;

struct HeldBox {
    const char* name;
    // Brings the client to the state and makes it open the box (the box is held inside this call).
    std::function<void(HeldBoxTest&)> open;
    // While the box is up, every 3 s: what opened it happens once more.
    std::function<void(HeldBoxTest&)> again;
    QStringList boxes;                // the boxes shown, one after the other
    QString title;                    // their title ("" the program's default)
    std::optional<yx::EndCause> end;  // how the program ends after the answer; none: it goes on
    bool lobbyRestored;               // the lobby window is restored after the answer
};

void PrintTo(const HeldBox& b, std::ostream* os) { *os << b.name; }

class HeldBoxTest : public ConnectionTest, public ::testing::WithParamInterface<HeldBox> {
  public:
    HeldBoxTest() { t.os.messageBoxes = &held; }

    using ConnectionTest::at;
    using ConnectionTest::c;
    using ConnectionTest::conn;
    using ConnectionTest::lobbySends;
    using ConnectionTest::seconds;
    using ConnectionTest::serverSends;
    using ConnectionTest::sock;
    using ConnectionTest::start;
    using ConnectionTest::startLoggedIn;
    using ConnectionTest::t;
    using ConnectionTest::ticks;

    int restores() const {
        int n = 0;
        for (const auto& r : t.lobby.received)
            if (r.message.message == platform::kWmSysCommand && r.message.wParam == platform::kScRestore) ++n;
        return n;
    }

    // Logged in, a hand running, then the link drops and the reconnect window makes its attempts.
    void dropDuringAHand() {
        startLoggedIn();
        c().flags.HandRunning = true;
        c().flags.LoginOk = true;
        ticks(2);
        sock.dropNow();
        ticks(1);
        ASSERT_TRUE(yx::Reconnecting(c()));
    }
    // A spectator logged in and watching the seat with bit 4.
    void watching() {
        startLoggedIn(kSpectatorLine);
        ASSERT_TRUE(c().flags.IsSpectator);
        c().table.Seats[0].SeatBit = 4;
    }
    // Start-up through the proxy, which takes the connection and is sent the greeting; then its replies.
    void proxyReplies(const QByteArray& replies) {
        at(0.5, [this] { sock.connectNow(); });
        start(kProxyLine);
        ASSERT_EQ(sock.sent, QByteArray("\x05\x02\x00\x02", 4));
        sock.deliver(replies);
    }

    testing_support::HoldingMessageBoxes held{t.clock, kHold};
    std::unique_ptr<platform::SingleInstance> firstCopy;
};

TEST_P(HeldBoxTest, OneBoxNoReentryThenWhatFollowsIt) {
    const HeldBox& b = GetParam();
    double openedAt = -1, heldFor = 0;
    int restoresAtOpen = 0, restoresUnderBox = 0, connectsAtOpen = 0, connectsUnderBox = 0, secondsUp = 0;
    bool endedUnderBox = false;
    QString stillWaiting;
    std::unique_ptr<platform::Timer> everySecond;
    held.onOpen = [&](const QString&) {
        openedAt = t.clock.seconds();
        restoresAtOpen = restores();
        connectsAtOpen = sock.connects;
        everySecond = t.clock.createTimer();
        everySecond->setInterval(1000);
        everySecond->onTimer = [&] {
            if (!held.open()) return;
            heldFor = t.clock.seconds() - openedAt;
            restoresUnderBox += restores() - restoresAtOpen;
            restoresAtOpen = restores();
            connectsUnderBox += sock.connects - connectsAtOpen;
            connectsAtOpen = sock.connects;
            endedUnderBox = endedUnderBox || c().ended();
            // Frames keep coming while the box is up, and the client takes them in.
            if (sock.state() == platform::kSocketConnected && !sock.inbox.isEmpty())
                stillWaiting = QStringLiteral("a frame delivered a while ago was not taken in");
            // Every 3 s a frame, and what opened the box once more (first a second after it opened).
            if (secondsUp++ % 3 != 0) return;
            if (sock.state() == platform::kSocketConnected) serverSends(Frame(30));
            if (b.again) b.again(*this);
        };
        everySecond->setEnabled(true);
    };

    b.open(*this);
    ticks(4);  // what the answer leads to

    EXPECT_EQ(held.shown.join(u'|').toStdString(), b.boxes.join(u'|').toStdString());
    EXPECT_EQ(held.titles, QStringList(b.boxes.size(), b.title));
    EXPECT_EQ(held.stacked, 0) << "a box was opened over another";
    ASSERT_GE(openedAt, 0);
    EXPECT_GE(heldFor, kHold - 1) << "the box was not held";
    EXPECT_TRUE(stillWaiting.isEmpty()) << stillWaiting.toStdString();
    EXPECT_FALSE(endedUnderBox) << "the program ended while its box was up";
    EXPECT_EQ(restoresUnderBox, 0) << "the lobby was restored while the box was up";
    EXPECT_EQ(connectsUnderBox, 0) << "a connection was attempted while the box was up";
    EXPECT_EQ(restores(), b.lobbyRestored ? 1 : 0);
    if (b.end) {
        ASSERT_TRUE(c().ended());
        EXPECT_EQ(yx::EndMessage(c().endCause(), {}), yx::EndMessage(*b.end, {}));
    } else {
        EXPECT_FALSE(c().ended());
    }
}

// The window unloaded while the box is up (SIGTERM does that): the box closes, and the path that opened
// it goes no further: no box after it, no lobby restored, the program ends as the unload ends it.
TEST_P(HeldBoxTest, UnloadedUnderTheBoxThePathGoesNoFurther) {
    const HeldBox& b = GetParam();
    double openedAt = -1;
    std::unique_ptr<platform::Timer> unload;
    held.onOpen = [&](const QString&) {
        openedAt = t.clock.seconds();
        unload = t.clock.createTimer();
        unload->setInterval(5000);
        unload->onTimer = [&] {
            unload->setEnabled(false);
            yx::RunGuarded(c(), [&] { yx::Form_Unload(c()); });
        };
        unload->setEnabled(true);
    };
    held.closesWhen = [&] { return c().ended(); };

    b.open(*this);
    ticks(4);

    ASSERT_GE(openedAt, 0);
    EXPECT_EQ(held.shown.join(u'|').toStdString(), b.boxes.front().toStdString());
    EXPECT_LT(t.clock.seconds() - openedAt, kHold) << "the box outlived the end";
    EXPECT_EQ(restores(), 0);
    ASSERT_TRUE(c().ended());
    EXPECT_EQ(yx::EndMessage(c().endCause(), {}), yx::EndMessage(yx::EndCause::Unloaded, {}));
}

const QString kReconnectFailed = QStringLiteral("重连失败，请检查您的网络！");
const QString kWatchEnded = QStringLiteral("有用户退出，旁观结束！");

INSTANTIATE_TEST_SUITE_P(
    EveryBox, HeldBoxTest,
    ::testing::Values(HeldBox{"SecondCopy",
                              [](HeldBoxTest& f) {
                                  f.firstCopy = std::make_unique<platform::SingleInstance>(f.t.folder.path(), QString());
                                  ASSERT_TRUE(f.firstCopy->acquire());
                                  f.start();
                              },
                              nullptr,
                              {QStringLiteral("云岫麻将游戏已经运行！")},
                              QStringLiteral("警告"),
                              yx::EndCause::AlreadyRunning,
                              true},
                      HeldBox{"NoCommandLine",
                              [](HeldBoxTest& f) { f.start(QString()); },
                              nullptr,
                              {QStringLiteral("本游戏需从游戏大厅中启动！")},
                              QStringLiteral("警告"),
                              yx::EndCause::NoCommandLine,
                              false},
                      HeldBox{"HandStartWithoutADealer",
                              [](HeldBoxTest& f) {
                                  f.startLoggedIn();
                                  f.serverSends(Frame(4));
                                  f.ticks(2);
                              },
                              [](HeldBoxTest& f) { f.serverSends(Frame(4)); },
                              {QStringLiteral("有玩家退出，游戏结束！")},
                              QString(),
                              yx::EndCause::NoDealer,
                              true},
                      HeldBox{"ReloginRefused",
                              [](HeldBoxTest& f) {
                                  f.dropDuringAHand();
                                  f.seconds(4.1);
                                  f.sock.connectNow();
                                  f.ticks(4);
                                  f.serverSends(testserver::ReloginReply(0));
                                  f.ticks(2);
                              },
                              // The link goes again under the box: the reconnection must not try once more.
                              [](HeldBoxTest& f) { f.sock.dropNow(); },
                              {QStringLiteral("重连服务器失败，退出后请重新入座！")},
                              QString(),
                              yx::EndCause::ReloginRefused,
                              true},
                      HeldBox{"ReconnectionGivesUpOnASilentServer",
                              [](HeldBoxTest& f) {
                                  f.dropDuringAHand();
                                  f.seconds(60);
                              },
                              nullptr,
                              {kReconnectFailed},
                              QString(),
                              yx::EndCause::ReconnectFailed,
                              true},
                      HeldBox{"ReconnectionGivesUpOnARefusingServer",
                              [](HeldBoxTest& f) {
                                  f.dropDuringAHand();
                                  for (int k = 0; k < 16; ++k) f.at(4.3 + 3 * k, [&f] { f.sock.failNow(); });
                                  f.seconds(60);
                              },
                              [](HeldBoxTest& f) { f.sock.failNow(); },
                              {kReconnectFailed},
                              QString(),
                              yx::EndCause::ReconnectFailed,
                              true},
                      HeldBox{"SpectatorSeesAPlayerLeave",
                              [](HeldBoxTest& f) {
                                  f.watching();
                                  f.serverSends(Frame(21, 0, {}, "nobody"));
                                  f.ticks(2);
                              },
                              [](HeldBoxTest& f) { f.serverSends(Frame(21, 0, {}, "nobody")); },
                              {kWatchEnded},
                              QString(),
                              yx::EndCause::SpectatingEnded,
                              false},
                      HeldBox{"SpectatorSeesASeatLeave",
                              [](HeldBoxTest& f) {
                                  f.watching();
                                  f.serverSends(Frame(16, 14, {0, 0, 0, 1}));
                                  f.ticks(2);
                              },
                              [](HeldBoxTest& f) {
                                  f.serverSends(Frame(16, 14, {0, 0, 0, 1}));
                              },
                              {kWatchEnded},
                              QString(),
                              yx::EndCause::SpectatingEnded,
                              false},
                      HeldBox{"SpectatorClaimWithoutADiscard",
                              [](HeldBoxTest& f) {
                                  f.watching();
                                  f.serverSends(Frame(7, 2, {8, 0x11, 0x11, 0x11}));
                                  f.ticks(2);
                              },
                              [](HeldBoxTest& f) {
                                  f.serverSends(Frame(7, 2, {8, 0x11, 0x11, 0x11}));
                              },
                              {QStringLiteral("操作错误，请退出后重新游戏！"),
                               QStringLiteral("旁观时间已到，请重新加入游戏！")},
                              QString(),
                              yx::EndCause::RuntimeError,
                              true},
                      HeldBox{"ProxyRefusesTheGreeting",
                              [](HeldBoxTest& f) {
                                  f.proxyReplies(bytes({5, 0xFF}));
                              },
                              [](HeldBoxTest& f) {
                                  f.sock.deliver(bytes({5, 0xFF}));
                              },
                              {QStringLiteral("请求代理失败！")},
                              QString(),
                              std::nullopt,
                              true},
                      // A proxy that leaves the greeting unanswered: the step's own timer opens the box.
                      HeldBox{"ProxyLeavesAStepUnanswered",
                              [](HeldBoxTest& f) {
                                  f.proxyReplies({});
                                  f.seconds(yx::kConnectTimeout + 1);
                              },
                              [](HeldBoxTest& f) {
                                  f.sock.deliver(bytes({5, 0xFF}));
                                  f.sock.dropNow();
                              },
                              {QStringLiteral("请求代理失败！")},
                              QString(),
                              std::nullopt,
                              true},
                      // A proxy that hangs up in the middle of a step: the close event opens the box.
                      HeldBox{"ProxyHangsUpInAStep",
                              [](HeldBoxTest& f) {
                                  f.proxyReplies(bytes({5, 2}));
                                  f.sock.dropNow();
                              },
                              [](HeldBoxTest& f) {
                                  f.sock.deliver(bytes({1, 1}));
                                  f.sock.dropNow();
                              },
                              {QStringLiteral("代理服务器用户验证失败！")},
                              QString(),
                              std::nullopt,
                              true},
                      // A proxy that cannot be reached: the connection refused, or never made.
                      HeldBox{"ProxyRefusesTheConnection",
                              [](HeldBoxTest& f) {
                                  f.at(1.0, [&f] { f.sock.failNow(); });
                                  f.start(kProxyLine);
                              },
                              [](HeldBoxTest& f) { f.sock.failNow(); },
                              {QStringLiteral("请求代理失败！")},
                              QString(),
                              std::nullopt,
                              true},
                      HeldBox{"ProxyNeverTakesTheConnection",
                              [](HeldBoxTest& f) { f.start(kProxyLine); },
                              // It comes under the box at last, and speaks: nothing is judged.
                              [](HeldBoxTest& f) {
                                  if (f.sock.state() != platform::kSocketConnected) f.sock.connectNow();
                                  f.sock.deliver(bytes({5, 0}));
                              },
                              {QStringLiteral("请求代理失败！")},
                              QString(),
                              std::nullopt,
                              true},
                      HeldBox{"ProxyRefusesTheLogin",
                              [](HeldBoxTest& f) {
                                  f.proxyReplies(bytes({5, 2, 1, 1}));
                              },
                              [](HeldBoxTest& f) {
                                  f.sock.deliver(bytes({1, 1}));
                              },
                              {QStringLiteral("代理服务器用户验证失败！")},
                              QString(),
                              std::nullopt,
                              true},
                      HeldBox{"ProxyCannotReachTheServer",
                              [](HeldBoxTest& f) {
                                  f.proxyReplies(bytes({5, 0, 5, 1}));
                              },
                              [](HeldBoxTest& f) {
                                  f.sock.deliver(bytes({5, 1}));
                              },
                              {QStringLiteral("通过代理连接主站失败！")},
                              QString(),
                              std::nullopt,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace conntest
