// The program as the lobby starts it, ended by a signal: SIGTERM (how the demo's lobby ends it) and
// SIGINT (Ctrl-C) take the window's unload, so the program quits normally, its link to the server is
// closed and its lobby endpoint is gone.
#include <QProcessEnvironment>
#include <csignal>

#include "e2e_fixture.h"

namespace e2e {
namespace {

class ProgramEnd : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEnd, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

bool waitFor(const std::function<bool()>& done, int realMs = 10000) {
    QElapsedTimer since;
    since.start();
    while (!done()) {
        if (since.elapsed() > realMs) return false;
        breathe();
    }
    return true;
}

TEST_P(ProgramEnd, ASignalEndsTheProgramThroughTheWindowsUnload) {
    PrivateRuntimeDir runtime;
    testserver::TestServer server;
    ASSERT_TRUE(server.listen());
    LobbyStandIn lobby;
    ASSERT_TRUE(lobby.start());

    // The program in a folder of its own (its single-instance lock and record file live there).
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("yunxiu-mahjong"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("YX_BINARY_DIR") + QStringLiteral("/yunxiu-mahjong"), program));
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.start(program, {QStringLiteral("player1$pw$127.0.0.1$%1$一号桌$0$$1080$$$0$$$").arg(server.port())});
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(waitFor([&] { return lobby.received().contains(kPosted0x303); })) << "the login was not accepted";
    auto link = platform::makeSocketLobbyLink();
    ASSERT_TRUE(waitFor([&] { return link->find(QStringLiteral("tqkp")); }));

    ::kill(static_cast<pid_t>(client.processId()), GetParam());
    ASSERT_TRUE(waitFor([&] { return client.state() == QProcess::NotRunning; }));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return !server.clientConnected(); }));
    EXPECT_FALSE(link->find(QStringLiteral("tqkp")));
}

}  // namespace
}  // namespace e2e
