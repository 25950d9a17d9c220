// Tests of the seat events and the closed game: departures, the dealer's wind, seats short of coins,
// the server's closing text, and the two buttons of the game-over notice.
#include "connection/seat_events.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "connection/game_over_window.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "connection_fixture.h"
#include "platform/lobby_link.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "support/table_window.h"

namespace conntest {
namespace {

using testserver::Frame;
using testserver::Player;
using testserver::PlayerInfoFrame;
using testserver::SeatName;

// Feeds seat-status and game-closed frames to a client seated at a full table and checks what each
// does to the seats, the notice window, the link and the lobby. In a seat-status frame the seat
// value is a set of bits and the sub-code chooses its meaning: 1 lists the seats that remain, 2
// names the dealer, and 3 or more lists the seats with enough coins. The fixture first replays a
// login and four arrivals, so absolute seats are already mapped to positions around the own seat.
// The last tests press the two buttons of the notice, which either keep the table or leave it.
constexpr double kTw = platform::kTwipsPerPixel;

// A logged-in player at absolute seat 2 (seat bit 4) with A, B and D at seats 0, 1 and 3: seen from the
// own seat, A sits at position 2, B at 1 and D at 3.
class SeatEvents : public ConnectionTest {
  protected:
    void SetUp() override {
        t.sound.requireExistingFiles = false;
        startLoggedIn();
        receive(testserver::LoginReply(1));
        const QList<QByteArray> names = {"A", "B", "player1", "D"};
        for (int a = 0; a < 4; ++a) receive(SeatName(1 << a, names[a]));
        // The own record is sent with 15 instead of its seat bit 4; the other three carry their
        // own bit.
        for (int a = 0; a < 4; ++a) receive(PlayerInfoFrame(a == 2 ? 15 : 1 << a, player(names[a])));
        // Guards the mapping that the expected positions in all the tests below rest on.
        ASSERT_EQ(c().table.Seats[0].SeatBit, 4);
        ASSERT_EQ(c().table.Seats[2].Name, QStringLiteral("A"));
        c().conn.OthersSeated = 3;  // as after the newcomers of a table
        // A running hand and two armed blocks give each event something to stop, so a test can
        // tell what it ended and what it left alone.
        c().flags.HandRunning = true;
        yx::ArmBlock(c(), yx::BlockReadyCountdown);
        yx::ArmBlock(c(), yx::BlockLinkCheck);
        t.lobby.received.clear();
    }
    // The nickname differs from the account ("A" becomes "a君"), so a text built from the wrong one
    // of the two is noticed.
    static Player player(const QByteArray& account) {
        Player p;
        p.account = account;
        p.nickname = QString::fromLatin1(account).toLower() + QStringLiteral("君");
        p.coins = 1000;
        return p;
    }
    // Two ticks are what a single frame needs from arrival to dispatch.
    void receive(const yx::MessageFrame& f) {
        serverSends(f);
        ticks(2);
    }
    // A seat event; returns the seconds the client slept (blocked) meanwhile.
    double seatEvent(int subCode, int seat) {
        // Takes the difference in slept time, so only blocking during this event counts and not
        // the ticks themselves.
        const double before = t.clock.sleptSeconds();
        receive(Frame(yx::MsgSeatStatus, seat, {0, 0, 0, subCode}));
        return t.clock.sleptSeconds() - before;
    }
    bool noticeShows(const QString& text) {
        return testing_support::GameOverWindowVisible(c()) && conn().frmOtherExit->Label1->caption() == text;
    }
    // Searches the whole list, because other messages may come before or after the restore.
    bool lobbyRestored() const {
        for (const auto& r : t.lobby.received)
            if (r.message.kind == 1 && r.message.wParam == platform::kScRestore) return true;
        return false;
    }
};

struct LeftCase {
    int seat;  // the seats that remain
    int position;
    const char* nickname;
};
void PrintTo(const LeftCase& k, std::ostream* os) { *os << "remaining seats " << k.seat; }
class SeatLeft : public SeatEvents, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(SeatLeft, AnotherSeatLeavingClearsItsPositionAndShowsTheNotice) {
    const LeftCase& k = GetParam();
    const QString nickname = QString::fromUtf8(k.nickname);
    // Goes to the next day before setting the time, so the clock never moves backwards. The single
    // digits show that minutes and seconds are written without leading zeros.
    t.clock.advance(24 * 3600 + 9 * 3600 + 5 * 60 + 7.25 - t.clock.timeOfDay());  // 9:05:07
    // The client blocks for two seconds while it shows the departure.
    EXPECT_NEAR(seatEvent(1, k.seat), 2.0, 1e-6);
    EXPECT_EQ(sysmsg(0), nickname + QStringLiteral("退出了游戏！ 9:5:7"));
    EXPECT_TRUE(c().table.Seats[k.position].Name.isEmpty());
    EXPECT_TRUE(c().form().Nid[k.position].caption().isEmpty());
    // Three others were seated, and one departure leaves two.
    EXPECT_EQ(conn().OthersSeated, 2);
    EXPECT_TRUE(yx::Hero(c()).window.isVisible());
    EXPECT_TRUE(noticeShows(QStringLiteral("玩家") + nickname + QStringLiteral("退出了游戏！游戏结束！")));
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_FALSE(conn().TickFlag[yx::BlockReadyCountdown]);
    EXPECT_TRUE(conn().TickFlag[yx::BlockLinkCheck]) << "a departure keeps the link";
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
    EXPECT_FALSE(c().ended());
}
// The seat that left is the highest bit missing from the set. 14 lacks 1, which is A at position
// 2; 13 lacks 2, which is B at position 1. 3 lacks both 4 and 8, and 0 lacks every bit, yet in
// both cases only D with bit 8 is taken as gone, although the own bit 4 is missing too.
INSTANTIATE_TEST_SUITE_P(Seats, SeatLeft,
                         ::testing::Values(LeftCase{14, 2, "a君"},  // seat bit 1 missing
                                           LeftCase{13, 1, "b君"},
                                           LeftCase{0, 3, "d君"},  // the highest missing bit leaves
                                           LeftCase{3, 3, "d君"}));

TEST_F(SeatEvents, FullSetAndSubCodeZeroAreIgnored) {
    // With 15 no bit is missing, so nobody has left; in the next call a seat is missing, but
    // sub-code 0 gives the set no meaning.
    seatEvent(1, 15);
    seatEvent(0, 14);
    EXPECT_TRUE(c().flags.HandRunning);
    EXPECT_TRUE(conn().TickFlag[yx::BlockReadyCountdown]);
    EXPECT_EQ(conn().OthersSeated, 3);
    EXPECT_FALSE(testing_support::GameOverWindowVisible(c()));
}

class OwnSeatLeft : public SeatEvents, public ::testing::WithParamInterface<bool> {};

// 11 is 8 + 2 + 1, so the missing bit is the own seat. The client then closes the link and ends
// without the two-second pause, and a spectator of that seat is treated the same way.
TEST_P(OwnSeatLeft, EndsAtOnceWithoutNoticeOrLobby) {
    c().flags.IsSpectator = GetParam();
    EXPECT_NEAR(seatEvent(1, 11), 0.0, 1e-9);  // seat bit 4 missing
    EXPECT_TRUE(c().ended());
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    EXPECT_FALSE(t.lobby.listening()) << "the main window was unloaded";
    EXPECT_FALSE(testing_support::GameOverWindowVisible(c()));
    EXPECT_FALSE(lobbyRestored());
    EXPECT_TRUE(t.boxes.shown.isEmpty());
}
INSTANTIATE_TEST_SUITE_P(PlayerOrSpectator, OwnSeatLeft, ::testing::Bool());

class SpectatorEnd : public SeatEvents, public ::testing::WithParamInterface<int> {};

TEST_P(SpectatorEnd, EndsAfterTheNoticeOfADepartureOrShortage) {
    c().flags.IsSpectator = true;
    // Empties the list so that the comparison below accepts exactly one message box.
    t.boxes.shown.clear();
    // 14 lacks the bit of A, so somebody other than the watched seat leaves or is short of coins.
    // Sub-code 200 stands for the open range from 3 upwards.
    seatEvent(GetParam(), 14);
    EXPECT_TRUE(testing_support::GameOverWindowVisible(c()));
    EXPECT_EQ(t.boxes.shown, QStringList{QStringLiteral("有用户退出，旁观结束！")});
    EXPECT_TRUE(c().ended());
}
INSTANTIATE_TEST_SUITE_P(SubCodes, SpectatorEnd, ::testing::Values(1, 3, 200));

// Combined or empty sets still produce a wind: 3 shows the same as 2, and 0 the same as 1. They
// equal no single seat bit, though, so no position is marked as dealer.
TEST_F(SeatEvents, DealerWindNamesTheWindAndMarksTheFirstMatchingPosition) {
    struct Case {
        int seat;
        QString wind;
        int dealer;  // position marked, -1 none
    };
    const Case cases[] = {
        {8, QStringLiteral("东"), 3}, {1, QStringLiteral("北"), 2},  {2, QStringLiteral("西"), 1},
        {4, QStringLiteral("南"), 0}, {3, QStringLiteral("西"), -1}, {0, QStringLiteral("北"), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        // Clears the mark of the previous case, which would otherwise be mistaken for this one's.
        for (int i = 0; i < 4; ++i) c().table.Seats[i].Dealer = 0;
        // Unlike a departure, the wind is shown without blocking.
        EXPECT_EQ(seatEvent(2, k.seat), 0.0);
        EXPECT_EQ(c().form().Zhuang->caption(), k.wind);
        // The mark is -1, not 1.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c().table.Seats[i].Dealer, i == k.dealer ? -1 : 0) << i;
    }
    EXPECT_TRUE(c().flags.HandRunning) << "the wind changes nothing else";
    EXPECT_FALSE(testing_support::GameOverWindowVisible(c()));
}

// Each row pairs a seat set with the status line, the notice and the positions expected to be
// emptied.
struct ShortCase {
    int seat;  // the seats with enough coins
    const char* status;
    const char* notice;
    std::vector<int> cleared;
};
void PrintTo(const ShortCase& k, std::ostream* os) { *os << "seats with enough coins " << k.seat; }
class ShortOfCoins : public SeatEvents, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortOfCoins, NamesThePlayersClearsTheirPositionsAndClosesTheLink) {
    const ShortCase& k = GetParam();
    // Any value other than 0 will do; it makes the reset checked below visible.
    conn().HandNo = 3;
    const int closes = sock.closes;
    // The four sets 15, 11, 8 and 7 give the sub-codes 3, 4, 6 and 5, so different codes are shown
    // to act alike.
    EXPECT_NEAR(seatEvent(3 + k.seat % 5, k.seat), 2.0, 1e-6);  // any sub-code from 3 on
    EXPECT_EQ(sysmsg(0), QString::fromUtf8(k.status));
    // Starts at 1 because position 0 is the own seat, which is not among the positions listed as
    // cleared.
    for (int i = 1; i <= 3; ++i) {
        const bool cleared = std::find(k.cleared.begin(), k.cleared.end(), i) != k.cleared.end();
        EXPECT_EQ(c().table.Seats[i].Name.isEmpty(), cleared) << i;
    }
    // Only the others who are cleared lower the count; the own shortage does not.
    EXPECT_EQ(conn().OthersSeated, 3 - static_cast<int>(k.cleared.size()));
    EXPECT_TRUE(noticeShows(QString::fromUtf8(k.notice)));
    EXPECT_TRUE(yx::Score(c()).window.isVisible());
    EXPECT_EQ(conn().HandNo, 0);
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_FALSE(conn().TickFlag[yx::BlockReadyCountdown]);
    // A shortage stops the link check and closes the socket, whereas a departure keeps both.
    EXPECT_FALSE(conn().TickFlag[yx::BlockLinkCheck]);
    EXPECT_EQ(sock.closes, closes + 1);
    EXPECT_FALSE(c().ended());
}
// With 8 only D has enough, so A, B and the own player are named in seat order and positions 2 and
// 1 are emptied. The status line uses the own nickname or account text "player1", while the notice
// addresses the player directly. With 15 nobody is short, yet the game still ends and the texts
// carry no name.
INSTANTIATE_TEST_SUITE_P(
    Sets, ShortOfCoins,
    ::testing::Values(
        ShortCase{15, "玩家金币不够，退出游戏！", "的金币不够，退出游戏！游戏结束！", {}},
        ShortCase{11, "玩家，player1金币不够，退出游戏！", "您的金币不够，退出游戏！游戏结束！", {}},
        ShortCase{8,
                  "玩家a君，b君，player1金币不够，退出游戏！",
                  "玩家a君，b君以及您的金币不够，退出游戏！游戏结束！",
                  {2, 1}},
        ShortCase{7, "玩家d君金币不够，退出游戏！", "玩家d君的金币不够，退出游戏！游戏结束！", {3}}));

struct ClosedCase {
    QByteArray payload;
    QString text;
};
class ClosedGame : public SeatEvents, public ::testing::WithParamInterface<int> {};

TEST_P(ClosedGame, ShowsTheServersTextAndKeepsTheSocket) {
    // The text has room for 200 bytes. The first case fills it without a terminator; in the second
    // a zero byte ends the text, so "tail" is not shown.
    const ClosedCase cases[] = {
        {QByteArray(200, 'x'), QString(200, QLatin1Char('x'))},
        {QByteArray("\xd3\xce\xcf\xb7\xd2\xd1\xb9\xd8\xb1\xd5") + QByteArray(1, '\0') + "tail",
         QStringLiteral("游戏已关闭")},
        // A lead byte in the last text byte takes the byte after it.
        {QByteArray(199, 'y') + "\xd6\xd0", QString(199, QLatin1Char('y')) + QStringLiteral("中")},
    };
    const ClosedCase& k = cases[GetParam()];
    // The portraits must be there beforehand, or finding them gone afterwards would prove nothing.
    for (int i = 0; i < 4; ++i) ASSERT_FALSE(c().form().Tou[i].picture().isNull());
    const double before = t.clock.sleptSeconds();
    receive(Frame(yx::MsgGameClosed, 0, {}, k.payload));
    EXPECT_NEAR(t.clock.sleptSeconds() - before, 2.0, 1e-6);
    EXPECT_TRUE(noticeShows(k.text));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(c().form().Tou[i].picture().isNull()) << i;
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_FALSE(conn().TickFlag[yx::BlockReadyCountdown]);
    EXPECT_FALSE(conn().TickFlag[yx::BlockLinkCheck]);
    // The server's closing text leaves the connection open; closing it is left to the buttons of
    // the notice.
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
}
INSTANTIATE_TEST_SUITE_P(Texts, ClosedGame, ::testing::Range(0, 3));

TEST_F(SeatEvents, NoticeIsATopmostWindowCentredOverTheTable) {
    receive(Frame(yx::MsgGameClosed, 0, {}, "bye"));
    ASSERT_TRUE(conn().frmOtherExit);
    yx::GameOverWindow& w = *conn().frmOtherExit;
    const platform::Form& main = c().form().window;
    EXPECT_EQ(w.window.caption(), QStringLiteral("退出"));
    EXPECT_TRUE(w.window.topmost());
    EXPECT_DOUBLE_EQ(w.window.widthTwips(), 319 * kTw);
    // Half of the width difference is added to the table's left edge, which centres the notice
    // over the table and not over the screen.
    EXPECT_DOUBLE_EQ(w.window.leftTwips(), main.leftTwips() + (main.widthTwips() - 319 * kTw) / 2);
    EXPECT_DOUBLE_EQ(w.window.topTwips(), main.topTwips() + (main.heightTwips() - 180 * kTw) / 2);
    for (const platform::Image* b : {w.imgOK, w.imgCancel}) {
        EXPECT_EQ(b->width(), 70 * kTw);
        EXPECT_EQ(b->height(), 30 * kTw);
        EXPECT_FALSE(b->picture().isNull());
    }
    EXPECT_FALSE(w.window.backgroundPicture().isNull());
}

TEST_F(SeatEvents, StayingKeepsTheTableUntilTheNextPlayerRecord) {
    receive(Frame(yx::MsgGameClosed, 0, {}, "bye"));
    // The closing frame has already stopped the link check and the hand. Both are set again so
    // that the checks below show the effect of the click itself.
    yx::ArmBlock(c(), yx::BlockLinkCheck);
    c().flags.HandRunning = true;
    yx::RunGuarded(c(), [&] { yx::frmOtherExit_imgCancel_Click(c()); });
    EXPECT_FALSE(testing_support::GameOverWindowVisible(c()));
    EXPECT_TRUE(conn().GameClosed);
    EXPECT_FALSE(c().flags.HandRunning);
    EXPECT_FALSE(conn().TickFlag[yx::BlockLinkCheck]);
    EXPECT_EQ(c().table.Seats[2].Name, QStringLiteral("A"));
    EXPECT_EQ(sock.state(), platform::kSocketConnected);
    // A player record marks the table as in use again and so lifts the closed state, even for a
    // player who was already seated.
    receive(PlayerInfoFrame(2, player("B")));
    EXPECT_FALSE(conn().GameClosed);
    EXPECT_FALSE(c().ended());
}

class BackToLobby : public SeatEvents, public ::testing::WithParamInterface<bool> {};

TEST_P(BackToLobby, LeavesTheTableOrEndsWithoutALobby) {
    const bool lobby = GetParam();
    if (!lobby) t.lobby.windows.clear();
    receive(Frame(yx::MsgGameClosed, 0, {}, "bye"));
    // Set by hand so that the reset made on leaving can be seen.
    conn().TableCleared = true;
    yx::RunGuarded(c(), [&] { yx::frmOtherExit_imgOK_Click(c()); });
    EXPECT_FALSE(testing_support::GameOverWindowVisible(c()));
    EXPECT_FALSE(conn().TableCleared);
    EXPECT_EQ(sock.state(), platform::kSocketClosed);
    EXPECT_TRUE(c().table.Seats[2].Name.isEmpty());
    // The table is left in both cases; the lobby decides whether it is restored or the program
    // ends.
    EXPECT_EQ(c().ended(), !lobby);
    EXPECT_EQ(lobbyRestored(), lobby);
}
INSTANTIATE_TEST_SUITE_P(LobbyOrNone, BackToLobby, ::testing::Bool());

}  // namespace
}  // namespace conntest
