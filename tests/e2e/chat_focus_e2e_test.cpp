// The program on an X display under a window manager (Xvfb and openbox, driven by xdotool): a line typed
// into the chat line and entered just as the hand's result board opens, or as the player card opens
// under the mouse, is sent at once. A window manager gives the keyboard to a window that opens unless
// the window asks it not to, and the Enter would fall on that window.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <memory>

#include "connection/message_types.h"
#include "demo_table.h"
#include "program_process.h"

namespace e2e {
namespace {

// An X server of its own on a free display, with openbox managing its windows.
class ManagedDisplay {
public:
    bool start() {
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        xvfb_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        xvfb_.start();
        if (!xvfb_.waitForStarted(5000)) return false;
        QByteArray out;
        if (!waitUntil([&] { return (out += xvfb_.readAllStandardOutput()).contains('\n'); }, 10000)) return false;
        name = QStringLiteral(":") + QString::fromLatin1(out.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        // openbox keeps its log and session files in a home of the test's own.
        env.insert(QStringLiteral("HOME"), home_.path());
        for (const char* v : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) env.remove(QString::fromLatin1(v));
        wm_.setProcessEnvironment(env);
        wm_.start(QStringLiteral("openbox"), {});
        // The window manager is up once it has named its check window on the root window.
        return wm_.waitForStarted(5000) && waitUntil([&] {
                   return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                       .contains(QStringLiteral("window id"));
               });
    }
    ~ManagedDisplay() {
        for (QProcess* p : {&wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) p->kill();
            p->waitForFinished(3000);
        }
    }
    // Runs a tool on the display: its output, trimmed.
    QString run(const QString& tool, const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        p.setProcessEnvironment(env);
        p.start(tool, args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString xdotool(const QStringList& args) const { return run(QStringLiteral("xdotool"), args); }
    // The first shown window with this title, or "".
    QString window(const QString& title) const {
        return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QStringLiteral("^") + title + QStringLiteral("$")})
            .section(QLatin1Char('\n'), 0, 0);
    }

    QString name;

private:
    QTemporaryDir home_;
    QProcess xvfb_, wm_;
};

TEST(ChatLineUnderAWindowManager, EnterAsTheResultBoardOrThePlayerCardOpensSendsTheLine) {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    ManagedDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb or openbox did not start";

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
    env.insert(QStringLiteral("DISPLAY"), display.name);
    p.process.setProcessEnvironment(env);
    // A robot plays every turn by itself, so the hand runs to its end while the line waits.
    p.process.setArguments({QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$")
                                .arg(server.port())});
    p.process.start();
    ASSERT_TRUE(p.process.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return events.size() > 0 && !display.window(QStringLiteral("tqkp")).isEmpty(); }))
        << p.process.readAllStandardError().toStdString();

    // The chat line lies at (312, 732) of the board, which starts 8 pixels in and 20 down.
    const QString tableWindow = display.window(QStringLiteral("tqkp"));
    display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), tableWindow, QStringLiteral("440"),
                     QStringLiteral("768"), QStringLiteral("click"), QStringLiteral("1")});
    display.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("hello")});
    ASSERT_TRUE(server.receivedOfType(yx::MsgChat).empty());

    ASSERT_TRUE(waitUntil([&] { return !display.window(QStringLiteral("战绩板")).isEmpty(); }, 120000))
        << "no result board; events: " << events.join(QStringLiteral("; ")).toStdString();
    display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return !server.receivedOfType(yx::MsgChat).empty(); }, 1500))
        << "the Enter went to " << display.xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}).toStdString();

    // So does the player card that a mouse passing over a portrait opens, here the opposite player's, at
    // (350, 15) of the board.
    waitUntil([] { return false; }, 1000);  // the chat gate opens again
    display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), tableWindow, QStringLiteral("390"),
                     QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return !display.window(QStringLiteral("玩家信息")).isEmpty(); }, 5000));
    display.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("again")});
    display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    EXPECT_TRUE(waitUntil([&] { return server.receivedOfType(yx::MsgChat).size() == 2; }, 1500))
        << "the Enter went to " << display.xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")}).toStdString();
    EXPECT_EQ(p.process.state(), QProcess::Running);
}

}  // namespace
}  // namespace e2e
