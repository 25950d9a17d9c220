// Tests of the lobby stand-in program through the real link: what it logs, answers, posts and sends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "platform/lobby_link.h"
#include "runtime_dir.h"
#include "wait_until.h"

namespace platform {
namespace {

using yxtest::waitUntil;

// Tries the directory named by YX_BINARY_DIR first, then the parent of the test binary's own
// directory. A candidate that is missing or not executable is passed over, and an empty result
// makes SetUp skip the test.
QString standInProgram() {
    QStringList candidates;
    const QString built = qEnvironmentVariable("YX_BINARY_DIR");
    if (!built.isEmpty()) candidates << built + "/lobby-standin";
    candidates << QCoreApplication::applicationDirPath() + "/../lobby-standin";
    for (const QString& p : candidates)
        if (QFileInfo(p).isExecutable()) return p;
    return {};
}

// The test itself listens as "tqkp" and plays the other end of the link, while the program runs as
// a child process. Messages land in got and the program's printed lines in out; both fill only
// while this thread's event loop runs, which the waits take care of.
class LobbyStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = standInProgram();
        if (program.isEmpty()) GTEST_SKIP() << "lobby-standin is not built";
        ASSERT_TRUE(me->listen("tqkp", [this](const WindowMessage& m) {
            got.push_back(m);
            return 0x400u;
        }));
        // Connected before any test starts the program, so its first line cannot be missed.
        QObject::connect(&standIn, &QProcess::readyReadStandardOutput,
                         [this] { out += QString::fromUtf8(standIn.readAllStandardOutput()); });
    }
    // Also runs after a failed assertion or a skip, so the program may be running or may never
    // have started. It gets three seconds to end on SIGTERM before it is killed.
    void TearDown() override {
        if (standIn.state() != QProcess::NotRunning) {
            standIn.terminate();
            if (!standIn.waitForFinished(3000)) standIn.kill();
            standIn.waitForFinished();
        }
    }
    // Compares whole lines against everything printed so far, so a line that came before the call
    // counts too, and a repeated line cannot be told from its first occurrence.
    bool saw(const QString& line) {
        return waitUntil([&] { return out.split('\n').contains(line); });
    }

    // Declared first so that it exists before the link is made and outlives both the link and the
    // process.
    yxtest::ScopedRuntimeDir runtime;
    QString program;
    std::unique_ptr<LobbyLink> me = makeSocketLobbyLink();
    std::vector<WindowMessage> got;
    QProcess standIn;
    QString out;
};

TEST_F(LobbyStandInTest, LogsAnswersPostsAndSends) {
    const QString lobby = QString::fromUtf8("闻洛山庄");
    const QString log = runtime.path() + "/lobby.log";
    standIn.start(program, {"--answer", "0x400", "--log", log, "--post", "tqkp", "0x303"});
    ASSERT_TRUE(saw(QString::fromUtf8("listening 闻洛山庄"))) << out.toStdString();
    ASSERT_TRUE(waitUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got[0], (WindowMessage{0x303, 0, 0, 0}));

    EXPECT_TRUE(me->post(lobby, 0x16));
    EXPECT_TRUE(saw("recv 0x0016 0 0 posted"));
    EXPECT_EQ(me->send(lobby, kWmSysCommand, kScRestore), 0x400u);
    EXPECT_TRUE(saw("recv 0x0112 0xf120 0 sent"));

    // The sent 0x465 is answered by this fixture's own handler, hence "answer 0x400"; it arrives
    // with kind 1, the posted 0x467 with kind 0.
    standIn.write("send tqkp 0x465\npost tqkp 0x467 1 0x2\nfind nobody\n");
    EXPECT_TRUE(saw("answer 0x400"));
    EXPECT_TRUE(saw("posted tqkp 0x0467"));
    EXPECT_TRUE(saw("not found nobody"));
    ASSERT_TRUE(waitUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got[1], (WindowMessage{0x465, 0, 0, 1}));
    EXPECT_EQ(got[2], (WindowMessage{0x467, 1, 2, 0}));

    standIn.write("quit\n");
    ASSERT_TRUE(waitUntil([&] { return standIn.state() == QProcess::NotRunning; }));
    EXPECT_EQ(standIn.exitCode(), 0);
    EXPECT_FALSE(me->find(lobby));  // the endpoint went with it
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log holds only what the program received: its own sends, posts and answers are absent.
    EXPECT_EQ(f.readAll(), QByteArray("recv 0x0016 0 0 posted\nrecv 0x0112 0xf120 0 sent\n"));
}

// The demo's lobby ends the client after a leave: the client restores the lobby window, the lobby asks
// for its status, and the 0x400 that says no hand runs brings it SIGTERM. A second stand-in plays the
// client, so the signal ends that program (cleanly: it quits on SIGTERM).
TEST_F(LobbyStandInTest, DemoLobbyEndsTheClientThatAnswersNoHandAfterALeave) {
    me->stopListening();
    standIn.start(program, {"--demo"});
    ASSERT_TRUE(saw(QString::fromUtf8("listening 闻洛山庄"))) << out.toStdString();
    QProcess client;
    QString clientOut;
    QObject::connect(&client, &QProcess::readyReadStandardOutput,
                     [&] { clientOut += QString::fromUtf8(client.readAllStandardOutput()); });
    auto clientSaw = [&](const QString& line) {
        return waitUntil([&] { return clientOut.split('\n').contains(line); });
    };
    client.start(program, {"--title", "tqkp"});
    ASSERT_TRUE(clientSaw("listening tqkp"));

    // Before any leave a 0x400 ends nothing.
    client.write(QString::fromUtf8("post 闻洛山庄 0x400\n").toUtf8());
    ASSERT_TRUE(saw("recv 0x0400 0 0 posted"));
    EXPECT_FALSE(client.waitForFinished(300));

    client.write(QString::fromUtf8("send 闻洛山庄 0x112 0xf120\n").toUtf8());
    EXPECT_TRUE(clientSaw("answer 0"));
    EXPECT_TRUE(clientSaw("recv 0x0465 0 0 posted")) << clientOut.toStdString();
    client.write(QString::fromUtf8("post 闻洛山庄 0x400\n").toUtf8());
    // The process id goes into the expected line before the wait begins, because QProcess reports
    // 0 once the process has ended.
    EXPECT_TRUE(saw(QStringLiteral("ended client %1").arg(client.processId())));
    ASSERT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }));
    // Death by an unhandled SIGTERM would show as CrashExit.
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_EQ(standIn.state(), QProcess::Running);
}

// SetUp already holds "tqkp", so the program ends by itself with code 1.
TEST_F(LobbyStandInTest, RefusesATakenTitle) {
    standIn.start(program, {"--title", "tqkp"});
    ASSERT_TRUE(standIn.waitForFinished(5000));
    EXPECT_EQ(standIn.exitCode(), 1);
}

}  // namespace
}  // namespace platform
