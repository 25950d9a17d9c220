// Tests of the dispatcher's own replies: the login reply (accepted, refused, after a hand) and the
// re-login reply, and the ignored types.
#include <gtest/gtest.h>

#include "connection/login_replies.h"
#include "connection/message_types.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

using testserver::LoginReply;

// Feeds reply frames to a client whose login is still pending and checks the flags, the system
// messages, the lobby posts and whether the client ends. SetUp stops before any login reply, so
// each test supplies the first answer itself through reply. RefusedLogin reuses this set-up with a
// table of answer codes, while the web address test needs no client at all.
class LoginReplyTest : public ConnectionTest {
protected:
    void SetUp() override {
        startLoggedIn();
        t.lobby.received.clear();
    }
    // The frame only arrives with serverSends. The two ticks give the scheduler time to read and
    // dispatch it before the checks.
    void reply(const yx::MessageFrame& f) {
        serverSends(f);
        ticks(2);
    }
};

TEST_F(LoginReplyTest, AcceptedLoginShowsWelcomeTellsLobbyAndTakesTurnTime) {
    EXPECT_TRUE(c().flags.LoginPending);
    EXPECT_EQ(conn().LoginTurnSecs, 8) << "before any login";
    // The turn byte 0x1A is 26, but the turn time becomes 10, the value of its low four bits. The
    // 3 goes into AutoAfter unchanged.
    reply(LoginReply(1, 0x1A, 3));
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_FALSE(c().flags.LoginPending);
    EXPECT_EQ(sysmsg(0), QStringLiteral("连接服务器成功！"));
    EXPECT_EQ(sysmsg(1), QStringLiteral("欢迎进入云岫麻将 ") + yx::GameCentreHost);
    EXPECT_EQ(t.lobby.posted(), std::vector<std::uint32_t>{0x303});
    EXPECT_EQ(c().flags.TurnSecs, 10);
    EXPECT_EQ(conn().LoginTurnSecs, 10) << "kept for the end of away mode";
    EXPECT_EQ(conn().AutoAfter, 3);
    EXPECT_EQ(conn().HandNo, 0);
    EXPECT_TRUE(conn().FirstStart);
    EXPECT_TRUE(conn().TimerKeepAlive->enabled());
    EXPECT_FALSE(c().form().WebBrowser1->visible());
}

TEST_F(LoginReplyTest, RobotModeTurnTimeIsZero) {
    // The same turn byte gives 10 seconds for a human player, so the zero comes from the robot
    // flag alone.
    c().flags.RobotMode = true;
    reply(LoginReply(1, 0x1A));
    EXPECT_EQ(c().flags.TurnSecs, 0);
}

TEST_F(LoginReplyTest, AfterAHandTheFirstLoginActionsAreSkipped) {
    // HandStarted is what makes this reply count as one after a hand. The presets of 5 differ from
    // the 10 that the frame would bring, so an overwritten turn time would show.
    conn().HandStarted = 1;
    conn().HandNo = 4;
    conn().FirstStart = false;
    c().flags.TurnSecs = 5;
    conn().LoginTurnSecs = 5;
    reply(LoginReply(1, 0x1A, 3, "http://127.0.0.1:9/page"));
    EXPECT_TRUE(t.lobby.posted().empty());
    EXPECT_EQ(c().flags.TurnSecs, 5);
    EXPECT_EQ(conn().LoginTurnSecs, 5);
    EXPECT_EQ(conn().AutoAfter, 0);
    EXPECT_TRUE(conn().AdPageUrl.isEmpty());
    // The hand number, FirstStart and the keep-alive timer are reset by both kinds of login reply.
    // Only the lobby post, the turn time, AutoAfter and the page address belong to the first
    // login.
    EXPECT_EQ(conn().HandNo, 0);
    EXPECT_TRUE(conn().FirstStart);
    EXPECT_TRUE(conn().TimerKeepAlive->enabled());
}

TEST_F(LoginReplyTest, PageAddressIsUpToOneHundredBytes) {
    // Sends 120 bytes, 20 more than the field holds, and expects the first 100 to be kept.
    reply(LoginReply(1, 8, 0, QByteArray(120, 'h')));
    EXPECT_EQ(conn().AdPageUrl, QString(100, u'h'));
    EXPECT_FALSE(c().form().WebBrowser1->created());  // not a web address
}

TEST(WebPageAddress, OnlyHttpAndHttpsAreOpened) {
    // The last address shows that the scheme is compared without regard to case.
    for (const char* yes : {"http://game.example/ad", "https://game.example:8443/a?b=c", "HTTP://X.EXAMPLE/"})
        EXPECT_TRUE(yx::IsWebPageAddress(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.example/", "http://", "data:text/html,x",
                           "game.example/ad"})
        EXPECT_FALSE(yx::IsWebPageAddress(QString::fromLatin1(no))) << no;
}

// Pairs an answer code in the login reply with the system message the player must see, given in
// UTF-8.
struct Refusal {
    int answer;
    const char* line;
};

class RefusedLogin : public LoginReplyTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLogin, TellsTheLobbyRestoresItAndEnds) {
    reply(LoginReply(GetParam().answer));
    EXPECT_TRUE(c().ended());
    EXPECT_EQ(sysmsg(0), QString::fromUtf8(GetParam().line));
    // Order matters here: the lobby hears 0x16 before its window is restored. The player is told
    // by the system message alone, with no box.
    ASSERT_EQ(t.lobby.received.size(), 2u);
    EXPECT_EQ(t.lobby.received[0].message, (platform::WindowMessage{0x16, 0, 0, 0}));
    EXPECT_EQ(t.lobby.received[1].message, (platform::WindowMessage{platform::kWmSysCommand, platform::kScRestore, 0, 1}));
    EXPECT_TRUE(t.boxes.shown.isEmpty());
}

// Answer 2 has a text of its own, while 0 and 3 share one.
INSTANTIATE_TEST_SUITE_P(Answers, RefusedLogin,
                         ::testing::Values(Refusal{2, "启动游戏失败，请重新在大厅就座后进入游戏！"},
                                           Refusal{0, "验证错误，请重新登陆游戏！"},
                                           Refusal{3, "验证错误，请重新登陆游戏！"}));

TEST_F(LoginReplyTest, AcceptedReloginKeepsTokenAndPendingLogin) {
    // The reply frame does not carry these two values, so finding them afterwards shows that an
    // accepted re-login leaves the stored token alone.
    conn().LinkToken[0] = 0x11;
    conn().LinkToken[1] = 0x22;
    reply(testserver::ReloginReply(1));
    EXPECT_EQ(sysmsg(0), QStringLiteral("正在重连服务器，请等待...！"));
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_TRUE(conn().Reconnected);
    // The login is still pending from SetUp. Unlike an accepted first login, an accepted re-login
    // does not finish it.
    EXPECT_TRUE(c().flags.LoginPending);
    EXPECT_EQ(conn().LinkToken[0], 0x11);
    EXPECT_EQ(conn().LinkToken[1], 0x22);
    EXPECT_FALSE(c().ended());
}

TEST_F(LoginReplyTest, RefusedReloginShowsAMessageRestoresTheLobbyAndEnds) {
    // A refused re-login is reported in a message box with an empty title, where a refused login
    // uses the system message line.
    reply(testserver::ReloginReply(0));
    EXPECT_TRUE(c().ended());
    EXPECT_EQ(t.boxes.shown, QStringList{QStringLiteral("重连服务器失败，退出后请重新入座！")});
    EXPECT_EQ(t.boxes.titles, QStringList{QString()});
    ASSERT_FALSE(t.lobby.received.empty());
    EXPECT_EQ(t.lobby.received.back().message.wParam, platform::kScRestore);
}

TEST_F(LoginReplyTest, TypesWithoutHandlerChangeNothingButTheToken) {
    const bool pending = c().flags.LoginPending;
    // The type doubles as the first token byte, so the token changes from round to round and
    // proves that each frame was read, although nothing else reacts to it.
    for (int type : {0, 8, 10, 13, 24, 28, 30, 39, 42, 255}) {
        // A body full of ones gives a wrongly chosen handler something to act on, which the checks
        // after the loop would notice.
        yx::MessageFrame f = testserver::Frame(type, 15, {1, 1, 1, 1}, QByteArray(40, '\x01'));
        yx::SetFrameToken(f, static_cast<std::uint8_t>(type), 1);
        reply(f);
        EXPECT_EQ(conn().LinkToken[0], type);
    }
    EXPECT_FALSE(c().ended());
    EXPECT_EQ(c().flags.LoginPending, pending);
    EXPECT_TRUE(t.lobby.received.empty());
}

}  // namespace
}  // namespace conntest
