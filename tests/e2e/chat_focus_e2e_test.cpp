// The program on an X display under a window manager (Xvfb and openbox, driven by xdotool): a line typed
// into the chat line and entered just as the hand's result board opens, or as the player card opens
// under the mouse, is sent at once. A window manager gives the keyboard to a window that opens unless
// the window asks it not to, and the Enter would fall on that window.
#include <gtest/gtest.h>

#include "connection/message_types.h"
#include "demo_table.h"
#include "program_process.h"
#include "x_display.h"

namespace e2e {
namespace {

TEST(ChatLineUnderAWindowManager, EnterAsTheResultBoardOrThePlayerCardOpensSendsTheLine) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (!XDisplay::installed(tool)) GTEST_SKIP() << tool << " is not installed";
    XDisplay display;
    ASSERT_TRUE(display.start({1280, 1024}, true)) << "Xvfb or openbox did not start";

    Program p;
    ASSERT_TRUE(p.copied());
    testserver::TestServer server;
    ASSERT_TRUE(server.listen());
    LobbyStandIn lobby;
    ASSERT_TRUE(lobby.start());
    testserver::DemoTable::Options o;
    o.paceMs = 60;
    o.startDelayMs = 100;
    o.seed = 2;
    testserver::DemoTable table(server, o);
    QStringList events;
    table.onEvent = [&events](const QString& e) { events << e; };

    QProcessEnvironment env = p.process.processEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.name());
    p.process.setProcessEnvironment(env);
    // A robot plays every turn by itself, so the hand runs to its end while the line waits.
    p.process.setArguments({QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$")
                                .arg(server.port())});
    p.process.start();
    ASSERT_TRUE(p.process.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] {
        return events.size() > 0 && !display.window(QStringLiteral("tqkp")).isEmpty();
    })) << p.process.readAllStandardError().toStdString();

    // The chat line lies at (312, 732) of the board, which starts 8 pixels in and 20 down.
    const QString tableWindow = display.window(QStringLiteral("tqkp"));
    display.run({"xdotool", "mousemove", "--window", tableWindow, "440", "768", "click", "1"});
    display.run({"xdotool", "type", "--delay", "20", "hello"});
    ASSERT_TRUE(server.receivedOfType(yx::MsgChat).empty());

    ASSERT_TRUE(waitUntil([&] { return !display.window(QStringLiteral("战绩板")).isEmpty(); }, 120000))
        << "no result board; events: " << events.join(QStringLiteral("; ")).toStdString();
    display.run({"xdotool", "key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return !server.receivedOfType(yx::MsgChat).empty(); }, 1500))
        << "the Enter went to " << display.run({"xdotool", "getwindowfocus", "getwindowname"}).toStdString();

    // So does the player card that a mouse passing over a portrait opens, here the opposite player's, at
    // (350, 15) of the board.
    waitUntil([] { return false; }, 1000);  // the chat gate opens again
    display.run({"xdotool", "mousemove", "--window", tableWindow, "390", "60"});
    ASSERT_TRUE(waitUntil([&] { return !display.window(QStringLiteral("玩家信息")).isEmpty(); }, 5000));
    display.run({"xdotool", "type", "--delay", "20", "again"});
    display.run({"xdotool", "key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return server.receivedOfType(yx::MsgChat).size() == 2; }, 1500))
        << "the Enter went to " << display.run({"xdotool", "getwindowfocus", "getwindowname"}).toStdString();
    EXPECT_EQ(p.process.state(), QProcess::Running);
}

}  // namespace
}  // namespace e2e
