// Tests of how the program ends: the cause each end names, which ends are faults (status 1), and that
// an error exit without a lobby window still names its own cause; the public command line.
#include <gtest/gtest.h>

#include "connection/command_line.h"
#include "connection/dispatcher.h"
#include "connection/program_start.h"
#include "connection_fixture.h"
#include "platform/program_env.h"

namespace conntest {
namespace {

// Provokes each way the program can stop here and checks the recorded cause, the exit status and
// the message built from them. Normal ends, such as closing the window or starting a second copy,
// give status 0, while faults give 1. The fault cases are rows of a table: each row holds an
// action that runs on a logged-in client and the cause it must leave behind. The last tests cover
// the text that may be shown of the command line and the overwriting of the argument memory.
class ProgramEndTest : public ConnectionTest {
protected:
    void expectEnd(yx::EndCause cause, int status) {
        // A failed ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(c().ended());
        EXPECT_EQ(c().endCause(), cause) << yx::EndMessage(c().endCause(), c().endDetail());
        EXPECT_EQ(yx::ExitStatus(c().endCause()), status);
        const std::string line = yx::EndMessage(c().endCause(), c().endDetail());
        // The message must fit on one line and must not repeat the verification text or the proxy
        // password, which the bad command line below gives as "secret" and "pw9".
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(line.find("secret"), std::string::npos);
        EXPECT_EQ(line.find("pw9"), std::string::npos);
    }
};

TEST_F(ProgramEndTest, ClosingTheWindowIsANormalEnd) {
    start();
    yx::RunGuarded(c(), [&] { yx::Form_Unload(c()); });
    expectEnd(yx::EndCause::Unloaded, 0);
}

TEST_F(ProgramEndTest, ASecondCopyEndsNormallyWithOrWithoutALobbyWindow) {
    for (bool lobby : {true, false}) {
        // Each pass gets a new client with its own folder, so a lock or an end from the first pass
        // cannot affect the second.
        testing_support::TestClient other;
        other.os.socket = &sock;
        platform::SingleInstance first(other.folder.path(), QString());
        // The lock must be held before Form_Load runs, because the client under test has to be the
        // second copy.
        ASSERT_TRUE(first.acquire());
        if (!lobby) other.lobby.windows.clear();
        yx::RunGuarded(other.c(), [&] { yx::Form_Load(other.c(), kPlayerLine); });
        ASSERT_TRUE(other.c().ended());
        EXPECT_EQ(other.c().endCause(), yx::EndCause::AlreadyRunning);
        EXPECT_EQ(yx::ExitStatus(other.c().endCause()), 0);
    }
}

// A program folder that takes no lock (a regular file stands where it would be): the copy holding the
// lock in the user's folder for that folder refuses the next one, with the same box.
TEST_F(ProgramEndTest, ASecondCopyFromAFolderThatTakesNoLockIsRefusedWithItsBox) {
    testing_support::TestClient other;
    other.os.socket = &sock;
    QFile blocker(other.folder.filePath("program"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    other.os.programFolder = blocker.fileName() + "/folder";
    other.os.userFolder = other.folder.filePath("state/yunxiu-mahjong/key");
    platform::SingleInstance first(other.os.programFolder, other.os.userFolder);
    // This succeeds although nothing can be created below a regular file, so the lock that refuses
    // the next copy is the one in the user's folder.
    ASSERT_TRUE(first.acquire());
    yx::RunGuarded(other.c(), [&] { yx::Form_Load(other.c(), kPlayerLine); });
    ASSERT_TRUE(other.c().ended());
    EXPECT_EQ(other.c().endCause(), yx::EndCause::AlreadyRunning);
    EXPECT_EQ(other.boxes.shown, QStringList{QStringLiteral("云岫麻将游戏已经运行！")});
    EXPECT_EQ(other.boxes.titles, QStringList{QStringLiteral("警告")});
}

TEST_F(ProgramEndTest, ABadCommandLineIsAFaultThatNamesItsCauseButNoSecret) {
    t.lobby.windows.clear();  // the error exit finds no lobby window: the cause is still the start-up's
    // The fourth field, the port, is "abc" and not a number, so start-up fails and the detail has
    // to mention the port.
    start(QStringLiteral("player1$secret$127.0.0.1$abc$一号桌$5$127.0.0.1$1080$u$pw9$0$$$"));
    expectEnd(yx::EndCause::StartUpError, 1);
    EXPECT_NE(c().endDetail().find("port"), std::string::npos);
}

// Declared ahead because the two types need each other: Fault holds a function taking this class,
// and the class takes Fault as its test parameter.
class ProgramFaultTest;

struct Fault {
    const char* name;
    std::function<void(ProgramFaultTest&)> run;
    yx::EndCause cause;
};

// GoogleTest finds this by argument type and prints the row's name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

// The actions in the table are plain lambdas, not members, so the fixture members they use are
// made public here.
class ProgramFaultTest : public ProgramEndTest, public ::testing::WithParamInterface<Fault> {
public:
    using ConnectionTest::serverSends;
    using ConnectionTest::sock;
    using ConnectionTest::t;
    using ConnectionTest::ticks;
};

TEST_P(ProgramFaultTest, EndsWithStatusOneAndItsCause) {
    startLoggedIn();
    GetParam().run(*this);
    expectEnd(GetParam().cause, 1);
}

// The ring-full row needs no tick: delivering kRingSize bytes at once ends the program during the
// delivery itself. The other rows tick, since their frame or lost link is noticed by the
// scheduler.
INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramFaultTest,
    ::testing::Values(
        Fault{"RefusedLogin",
              [](ProgramFaultTest& f) {
                  f.serverSends(testserver::LoginReply(2));
                  f.ticks(2);
              },
              yx::EndCause::LoginRefused},
        Fault{"HandStartWithoutADealer",
              [](ProgramFaultTest& f) {
                  // The bare frame carries no parameters, so this hand start names no dealer.
                  f.serverSends(testserver::Frame(4));
                  f.ticks(2);
              },
              yx::EndCause::NoDealer},
        Fault{"LinkLostWithoutALobbyWindow",
              [](ProgramFaultTest& f) {
                  // Removed before the drop, because with a lobby window present a link lost
                  // outside a hand only leaves the table.
                  f.t.lobby.windows.clear();
                  f.sock.dropNow();
                  f.ticks(2);
              },
              yx::EndCause::LobbyGone},
        Fault{"ReceiveRingFull", [](ProgramFaultTest& f) { f.sock.deliver(QByteArray(yx::kRingSize, '\0')); },
              yx::EndCause::ReceiveRingFull}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PublicCommandLine, LeavesOutTheVerificationTextAndTheProxyPassword) {
    // The second and tenth fields are emptied but their separators stay, so every other field
    // keeps its position.
    EXPECT_EQ(yx::PublicCommandLine("player1$secret$10.1.2.3$5000$一号桌$5$127.0.0.1$1080$user$pw9$0$$$"),
              QByteArray("player1$$10.1.2.3$5000$一号桌$5$127.0.0.1$1080$user$$0$$$"));
    // The short form has six fields and no proxy part, so only the second is emptied.
    EXPECT_EQ(yx::PublicCommandLine("player1$secret$10.1.2.3$5000$一号桌$77"),
              QByteArray("player1$$10.1.2.3$5000$一号桌$77"));
    // With no separator to close the second field, everything after the first "$" is dropped.
    EXPECT_EQ(yx::PublicCommandLine("player1$secret without end"), QByteArray("player1$"));
    EXPECT_EQ(yx::PublicCommandLine(""), QByteArray());
}

TEST(ArgumentMemory, IsOverwrittenInPlaceAndKeepsItsSize) {
    // The strings lie end to end as in a real argument area: "one$two" starts at 5, "three" at 13,
    // and with the closing zero the array has 20 bytes.
    char area[] = "prog\0one$two\0three\0";
    char* argv[] = {area, area + 5, area + 13};
    // The ten new characters fill bytes 5 to 14, running over the old boundary at 12. Bytes 15 to
    // 17 still held "ree" and must become zero, or part of the old argument would remain readable.
    platform::overwriteArguments(3, argv, "one$$three");
    EXPECT_EQ(QByteArray(area, sizeof area), QByteArray("prog\0one$$three\0\0\0\0", sizeof area));
    EXPECT_STREQ(argv[1], "one$$three");  // what a reader of the whole area sees first
    EXPECT_EQ(platform::argumentBytes(2, argv), QByteArray("one$$three"));
}

}  // namespace
}  // namespace conntest
