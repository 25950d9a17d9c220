// The program as the lobby starts it, ended by a signal: SIGTERM (how the demo's lobby ends it) and
// SIGINT (Ctrl-C) take the window's unload, so the program quits normally, its link to the server is
// closed and its lobby endpoint is gone.
#include <csignal>

#include "program_process.h"

namespace e2e {
namespace {

class ProgramEnd : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEnd, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

TEST_P(ProgramEnd, ASignalEndsTheProgramThroughTheWindowsUnload) {
    Program p;  // first: its runtime folder is the one the lobby stand-in listens in
    ASSERT_TRUE(p.copied());
    testserver::TestServer server;
    ASSERT_TRUE(server.listen());
    LobbyStandIn lobby;
    ASSERT_TRUE(lobby.start());

    QProcess& client = p.process;
    client.setProcessChannelMode(QProcess::ForwardedChannels);
    client.setArguments({QStringLiteral("player1$pw$127.0.0.1$%1$一号桌$0$$1080$$$0$$$").arg(server.port())});
    client.start();
    ASSERT_TRUE(client.waitForStarted(5000));
    ASSERT_TRUE(waitUntil([&] { return lobby.received().contains(kPosted0x303); })) << "the login was not accepted";
    auto link = platform::makeSocketLobbyLink();
    ASSERT_TRUE(waitUntil([&] { return link->find(QStringLiteral("tqkp")); }));

    ::kill(static_cast<pid_t>(client.processId()), GetParam());
    ASSERT_TRUE(waitUntil([&] { return client.state() == QProcess::NotRunning; }));
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(waitUntil([&] { return !server.clientConnected(); }));
    EXPECT_FALSE(link->find(QStringLiteral("tqkp")));
}

}  // namespace
}  // namespace e2e
