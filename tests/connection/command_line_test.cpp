// Tests of the command line: the player, spectator and robot forms, empty and bad lines, long fields,
// the login frame it fills and the state start-up leaves.
#include <gtest/gtest.h>

#include "connection/command_line.h"
#include "connection/message_types.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

using yx::LeadingNumber;
using yx::WholeNumber;

// Each test gets a fresh client on a fake socket. start() runs Form_Load under RunGuarded, so a
// line that ends the program leaves a state to read through ended() and endDetail() instead of
// stopping the test run. Connecting to the fake socket just counts the call, so the tests below
// see the client as it waits for its server.
class CommandLineTest : public ConnectionTest {};

TEST_F(CommandLineTest, PlayerLineStartsDirectlyConnectedPlayerMode) {
    // The blanks around the line must be trimmed before it is split. Counted from 1, field 6 is
    // the connection kind 0, field 8 is 1080, field 11 is the robot flag 0, and fields 12 and 13
    // are someLobby and caption.
    start(QStringLiteral("  player1$secret$127.0.0.1$5000$一号桌$0$$1080$$$0$someLobby$caption$  "));
    ASSERT_FALSE(c().ended());
    EXPECT_FALSE(c().flags.IsSpectator);
    EXPECT_FALSE(c().flags.RobotMode);
    EXPECT_EQ(c().flags.TurnSecs, 8);
    EXPECT_EQ(c().table.Seats[0].Name, QStringLiteral("player1"));
    EXPECT_EQ(conn().ServerHost.Addr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(conn().ServerHost.Port, 5000);
    EXPECT_EQ(conn().ConnectMode, 0);
    EXPECT_EQ(conn().LobbyTitle, QStringLiteral("闻洛山庄"));  // field 12 counts only in robot mode
    // Field 13 is ignored here just as field 12 is: the line says "caption", yet the window keeps
    // its default title, and the lobby is told that same title.
    EXPECT_EQ(c().form().window.caption(), QStringLiteral("tqkp"));
    EXPECT_EQ(c().form().Location->caption(), QStringLiteral("一号桌"));
    EXPECT_EQ(sysmsg(0), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(sock.connects, 1);
    EXPECT_EQ(sock.remoteHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(sock.remotePort, 5000);
    EXPECT_TRUE(conn().TickFlag[2]);
    EXPECT_EQ(t.lobby.ownTitle, QStringLiteral("tqkp"));
}

TEST_F(CommandLineTest, LoginFrameCarriesNameAndVerificationText) {
    start();
    const yx::MessageFrame& f = conn().LoginFrame;
    EXPECT_EQ(f[2], 0);
    EXPECT_EQ(f[3], yx::MsgLogin);
    // The explicit lengths 8 and 7 bring the zero after each text into the comparison; without
    // them QByteArray would stop at the terminator and not check it.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[16]), 8), QByteArray("player1\0", 8));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&f[32]), 7), QByteArray("secret\0", 7));
    // Samples of the bytes around the two texts: a stray write before byte 16 or behind the short
    // verification text would show up here.
    for (int i : {0, 1, 4, 5, 6, 7, 8, 15, 260, 261, 271}) EXPECT_EQ(f[i], 0) << i;
}

TEST_F(CommandLineTest, SpectatorLineWatchesThePlayerId) {
    // Same number of separators as a short player line; what differs is the end. A line that
    // closes with $ is read as a player's, and one that ends in a bare sixth value is a
    // spectator's, with that value as the id of the player to watch.
    start(QStringLiteral("watcher$secret$127.0.0.1$5000$二号桌$123456789"));
    ASSERT_FALSE(c().ended());
    EXPECT_TRUE(c().flags.IsSpectator);
    EXPECT_EQ(conn().Players[0].PlayerId, 123456789.0);
    EXPECT_EQ(conn().ConnectMode, 0);
    EXPECT_FALSE(conn().RobotLaunch);
    EXPECT_EQ(conn().LobbyTitle, QStringLiteral("闻洛山庄"));
    EXPECT_EQ(sock.connects, 1);
}

TEST_F(CommandLineTest, RobotLineTakesLobbyTitleCaptionAndOneSecondTurns) {
    // Field 11 is 1 here, which brings fields 12 and 13 into force as lobby title and window
    // caption and cuts the turn time from 8 seconds to 1.
    start(QStringLiteral("bot$s$127.0.0.1$5000$r$0$$1080$$$1$机器人大厅$robotwin$"));
    ASSERT_FALSE(c().ended());
    EXPECT_TRUE(c().flags.RobotMode);
    EXPECT_EQ(c().flags.TurnSecs, 1);
    EXPECT_EQ(conn().LobbyTitle, QStringLiteral("机器人大厅"));
    EXPECT_EQ(c().form().window.caption(), QStringLiteral("robotwin"));
    EXPECT_EQ(t.lobby.ownTitle, QStringLiteral("robotwin"));
}

TEST(CommandLineNumbers, RobotFlagIsTheLeadingNumberExactlyOne) {
    // Text after the number is dropped and an exponent is understood, so " 1abc" and "1e0" both
    // give 1. The comparison is with exactly 1: "1.5" is not cut down to it.
    for (const char* yes : {"1", "01", "1.0", " 1abc", "1e0"}) EXPECT_EQ(LeadingNumber(QString::fromLatin1(yes)), 1.0) << yes;
    for (const char* no : {"2", "0", "", "abc", "-1", "1.5"}) EXPECT_NE(LeadingNumber(QString::fromLatin1(no)), 1.0) << no;
}

TEST(CommandLineNumbers, PortsAreOneTo65535) {
    // Both bounds are inclusive and outer blanks are allowed. Unlike LeadingNumber, the whole text
    // must be a plain integer, so "12.5" and "1e3" give no value, and 99999999999 is refused
    // instead of wrapping into the range.
    EXPECT_EQ(WholeNumber(QStringLiteral("40000"), 1, 65535), 40000);
    EXPECT_EQ(WholeNumber(QStringLiteral(" 65535 "), 1, 65535), 65535);
    for (const char* bad : {"0", "-5", "65536", "abc", "", "12.5", "1e3", "99999999999"})
        EXPECT_FALSE(WholeNumber(QString::fromLatin1(bad), 1, 65535)) << bad;
}

// Lines that end the program: the error exit restores the lobby without a message; the empty line
// shows its message and leaves the lobby alone.
struct BadLine {
    // Becomes the suffix of the generated test name, so it must be unique in the table and consist
    // of letters, digits and underscores.
    const char* name;
    QString line;
    // Selects the exit: true for the message box with an untouched lobby, false for the silent end
    // that restores the lobby window.
    bool message;
    const char* reason = nullptr;  // what the end names on standard error, where a row checks it
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const BadLine& b, std::ostream* os) { *os << b.name; }

class BadCommandLine : public ConnectionTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadCommandLine, EndsThroughItsExit) {
    start(GetParam().line);
    EXPECT_TRUE(c().ended());
    // Holds for both exits: the line is judged before the socket is touched.
    EXPECT_EQ(sock.connects, 0);
    if (GetParam().message) {
        EXPECT_EQ(t.boxes.shown, QStringList{QStringLiteral("本游戏需从游戏大厅中启动！")});
        EXPECT_EQ(t.boxes.titles, QStringList{QStringLiteral("警告")});
        EXPECT_TRUE(t.lobby.received.empty());
    } else {
        EXPECT_TRUE(t.boxes.shown.isEmpty());
        ASSERT_FALSE(t.lobby.received.empty());
        // Looks at the last message, so the restore has to be the final thing the lobby receives.
        EXPECT_EQ(t.lobby.received.back().message.message, platform::kWmSysCommand);
        EXPECT_EQ(t.lobby.received.back().message.wParam, platform::kScRestore);
    }
    if (GetParam().reason) {
        EXPECT_NE(c().endDetail().find(GetParam().reason), std::string::npos) << c().endDetail();
    }
}

// Both lengths would reach byte 272 of the login frame, one past the last byte that
// LongestFieldsFitTheFrame fills: the name starts at 16 (16 + 257 - 1) and the text at 32 (32 +
// 241 - 1).
const QString kLongName = QString(257, u'n');
const QString kLongText = QString(241, u't');

// Most rows spoil one field of an otherwise complete line. The rows with a reason leave fields
// out, and the reason shows which check fails first: a missing room label is not an error by
// itself, so the end names the connection kind behind it. In a$b$h$12345 the last value does not
// pass for the port, although 12345 lies in the port range.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(BadLine{"empty", QStringLiteral("   "), true},
                      BadLine{"port40000ok_but_kind_bad", QStringLiteral("a$b$h$40000$r$x$$1080$$$0$$$"), false},
                      BadLine{"portAbc", QStringLiteral("a$b$h$abc$r$0$$1080$$$0$$$"), false},
                      BadLine{"portEmpty", QStringLiteral("a$b$h$$r$0$$1080$$$0$$$"), false},
                      BadLine{"portZero", QStringLiteral("a$b$h$0$r$0$$1080$$$0$$$"), false},
                      BadLine{"port70000", QStringLiteral("a$b$h$70000$r$0$$1080$$$0$$$"), false},
                      BadLine{"kindEmpty", QStringLiteral("a$b$h$5000$r$$$1080$$$0$$$"), false},
                      BadLine{"proxyPortEmpty", QStringLiteral("a$b$h$5000$r$0$$$$$0$$$"), false},
                      BadLine{"nameTooLong", kLongName + QStringLiteral("$b$h$5000$r$0$$1080$$$0$$$"), false},
                      BadLine{"textTooLong", QStringLiteral("a$") + kLongText + QStringLiteral("$h$5000$r$0$$1080$$$0$$$"), false},
                      BadLine{"doubleByteName", QStringLiteral("玩家$b$h$5000$r$0$$1080$$$0$$$"), false},
                      BadLine{"proxyUserTooLong", QStringLiteral("a$b$h$5000$r$5$p$1080$") + QString(256, u'u') + QStringLiteral("$$0$$$"), false},
                      BadLine{"proxyPasswordTooLong", QStringLiteral("a$b$h$5000$r$5$p$1080$u$") + QString(256, u'p') + QStringLiteral("$0$$$"), false},
                      BadLine{"spectatorIdNotNumber", QStringLiteral("a$b$h$5000$r$12x"), false},
                      // A field the form needs and the line lacks fails as an empty one.
                      BadLine{"playerWithoutPort", QStringLiteral("a$b$"), false, "port"},
                      BadLine{"playerWithoutKind", QStringLiteral("p$v$127.0.0.1$27100$x$"), false, "connection kind"},
                      BadLine{"playerWithoutRoomLabel", QStringLiteral("p$v$127.0.0.1$27100$"), false, "connection kind"},
                      BadLine{"spectatorWithoutFields", QStringLiteral("garbage"), false, "port"},
                      BadLine{"spectatorWithoutPort", QStringLiteral("a$b$h$12345"), false, "port"},
                      BadLine{"spectatorWithoutRoomLabel", QStringLiteral("a$b$h$5000$12345"), false, "player id"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shortest lines of each form, and lines that stop after the fields their form needs, still start.
struct ShortLine {
    const char* name;
    QString line;
    bool spectator;
    // Expected calls of connectToHost: 1 for a direct connection, 0 for a kind that starts without
    // connecting.
    int connects;
};

void PrintTo(const ShortLine& s, std::ostream* os) { *os << s.name; }

class ShortCommandLine : public ConnectionTest, public ::testing::WithParamInterface<ShortLine> {};

TEST_P(ShortCommandLine, StartsInItsForm) {
    start(GetParam().line);
    ASSERT_FALSE(c().ended()) << c().endDetail();
    EXPECT_EQ(c().flags.IsSpectator, GetParam().spectator);
    EXPECT_EQ(sock.connects, GetParam().connects);
    EXPECT_EQ(conn().ServerHost.Port, 5000);
}

// A line may stop before the proxy port, even right after a proxy address. That differs from
// proxyPortEmpty above, where later fields follow and the empty port is an error. Empty name, text
// and room label are accepted for a spectator.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShortCommandLine,
    ::testing::Values(ShortLine{"sixFields", QStringLiteral("a$b$127.0.0.1$5000$r$0$"), false, 1},
                      ShortLine{"sixFieldsTrailingSpace", QStringLiteral("a$b$127.0.0.1$5000$r$0$ "), false, 1},
                      ShortLine{"proxyAddressWithoutPort", QStringLiteral("a$b$127.0.0.1$5000$r$0$10.0.0.1$"), false, 1},
                      ShortLine{"otherKind", QStringLiteral("a$b$127.0.0.1$5000$r$3$"), false, 0},
                      ShortLine{"spectator", QStringLiteral("w$s$127.0.0.1$5000$r$77"), true, 1},
                      ShortLine{"spectatorEmptyFields", QStringLiteral("$$127.0.0.1$5000$$77"), true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, LongNameRunsIntoTheVerificationText) {
    const QString name = QStringLiteral("abcdefghijklmnopqrstuvwxyz");  // 26 characters, 16 reserved
    start(name + QStringLiteral("$XY$127.0.0.1$5000$r$0$$1080$$$0$$$"));
    ASSERT_FALSE(c().ended());
    const yx::MessageFrame& f = conn().LoginFrame;
    // The name fills bytes 16 to 41, so its 16th letter, p, is the last one in front of the text.
    // The text is written after the name and without a zero behind it: X and Y replace q and r,
    // and s survives at 34.
    EXPECT_EQ(f[31], 'p');
    EXPECT_EQ(f[32], 'X');  // the text overwrites the name from byte 32
    EXPECT_EQ(f[33], 'Y');
    EXPECT_EQ(f[34], 's');  // the rest of the name stays
    EXPECT_EQ(f[41], 'z');
}

TEST_F(CommandLineTest, LongestFieldsFitTheFrame) {
    start(QStringLiteral("a$") + QString(240, u't') + QStringLiteral("$127.0.0.1$5000$r$0$$1080$$$0$$$"));
    ASSERT_FALSE(c().ended());
    // 240 characters from byte 32 end at 32 + 240 - 1 = 271; one more is the textTooLong row.
    EXPECT_EQ(conn().LoginFrame[271], 't');
}

TEST_F(CommandLineTest, OtherConnectionKindMakesNoConnection) {
    // Kind 3 passes the checks, so the client starts and shows its connecting line, but neither
    // the socket nor tick block 2 is set going. Five virtual seconds give the scheduler 100 ticks
    // to prove that nothing follows later.
    start(QStringLiteral("a$b$127.0.0.1$5000$r$3$$1080$$$0$$$"));
    ASSERT_FALSE(c().ended());
    EXPECT_EQ(sock.connects, 0);
    EXPECT_FALSE(conn().TickFlag[2]);
    seconds(5);
    EXPECT_EQ(sysmsg(0), QStringLiteral("正在连接服务器..."));
    EXPECT_TRUE(sock.sent.isEmpty());
}

TEST_F(CommandLineTest, RoomLabelFontShrinksForLongLabels) {
    start(QStringLiteral("a$b$127.0.0.1$5000$0123456789$3$$1080$$$0$$$"));
    const double ten = c().form().Location->font().pointSize;
    // The label is set during start-up, so the 11-character case needs a second client. It has its
    // own socket, because start() and sock belong to the fixture's client.
    testing_support::TestClient other;
    FakeSocket otherSocket;
    other.os.socket = &otherSocket;
    yx::RunGuarded(other.c(), [&] { yx::Form_Load(other.c(), QStringLiteral("a$b$127.0.0.1$5000$0123456789X$3$$1080$$$0$$$")); });
    ASSERT_FALSE(other.c().ended());
    EXPECT_EQ(other.c().form().Location->caption(), QStringLiteral("0123456789X"));
    // The limit lies between 10 and 11 characters: 0123456789 keeps the full size and 0123456789X
    // loses two points.
    EXPECT_EQ(other.c().form().Location->font().pointSize, ten - 2);
}

class SmallScreenStart : public ConnectionTest {
protected:
    SmallScreenStart() : ConnectionTest({800, 600}) {}
};

TEST_F(SmallScreenStart, RoomLabelIsTenPointsOrEight) {
    start(QStringLiteral("a$b$127.0.0.1$5000$0123456789$3$$1080$$$0$$$"));
    // The horizontal scale is measured against a width of 1024: 800 / 1024 = 0.78125.
    EXPECT_FLOAT_EQ(c().flags.ScaleX, 0.78125f);
    EXPECT_EQ(c().form().Location->font().pointSize, 10);
    testing_support::TestClient other({800, 600});
    FakeSocket otherSocket;
    other.os.socket = &otherSocket;
    yx::RunGuarded(other.c(), [&] { yx::Form_Load(other.c(), QStringLiteral("a$b$127.0.0.1$5000$0123456789X$3$$1080$$$0$$$")); });
    EXPECT_EQ(other.c().form().Location->font().pointSize, 8);
}

TEST_F(CommandLineTest, SecondCopyIsRefused) {
    start();
    ASSERT_FALSE(c().ended());
    testing_support::TestClient second;
    // The program folder is what makes this a second copy. Other tests run two clients side by
    // side without sharing it, and both start.
    second.os.programFolder = t.os.programFolder;
    FakeSocket secondSocket;
    second.os.socket = &secondSocket;
    yx::RunGuarded(second.c(), [&] { yx::Form_Load(second.c(), kPlayerLine); });
    EXPECT_TRUE(second.c().ended());
    EXPECT_EQ(second.boxes.shown, QStringList{QStringLiteral("云岫麻将游戏已经运行！")});
    EXPECT_EQ(second.boxes.titles, QStringList{QStringLiteral("警告")});
    EXPECT_EQ(secondSocket.connects, 0);
    // The refusal must not disturb the copy that is already running.
    EXPECT_FALSE(c().ended());
}

}  // namespace
}  // namespace conntest
