// The windows over the table as a player meets them on a real X display (Xvfb), under openbox and with no
// window manager at all, at both scales: the program as a process, clicked with xdotool, its stacking read
// from the window manager's list (or, without one, from the X server's order of the root's children).
// However the player clicks the table, the chat line, the tool buttons or the exit window's 取消, no open
// side window goes below the table, and the exit window stays above the side windows opened after it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

#include "connection/exit_window.h"
#include "program_process.h"
#include "x_display.h"
#include "support/table_window.h"
#include "support/test_client.h"
#include "window/main_form.h"

namespace e2e {
namespace {

struct StackCase {
    QSize screen;
    bool windowManager;
};

void PrintTo(const StackCase& k, std::ostream* os) {
    *os << k.screen.width() << "x" << k.screen.height() << (k.windowManager ? " openbox" : " no window manager");
}

// Where the player clicks, in pixels of the table window, as the table lays itself out at this screen
// size (the program lays out its own window in the same way).
struct TablePoints {
    explicit TablePoints(QSize screen) : t(screen) {
        testing_support::StartTableWindow(t.c());
        yx::MainForm& f = t.c().form();
        auto onBoard = [&](QPointF at) { return f.Pic1->mapTo(&f.window, at.toPoint()); };
        for (int i = 0; i < 9; ++i) button[i] = onBoard(f.AnNiu[i].rect().center());
        phrases = onBoard(f.imgword1->rect().center());
        chatLine = f.Chat->widget()->mapTo(&f.window, f.Chat->widget()->rect().center());
        // The system message line: a part of the table that closes nothing.
        QWidget* message = f.Sysmsg[0].widget();
        table = message->mapTo(&f.window, message->rect().center());
        const QRectF cancel = yx::LoadExitWindow(t.c()).pbCancel->rect();
        exitCancel = (cancel.center() / platform::kTwipsPerPixel).toPoint();
    }
    testing_support::TestClient t;
    QPoint button[9], phrases, chatLine, table, exitCancel;
};

class SideWindowStacking : public ::testing::TestWithParam<StackCase> {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "xprop", "xwininfo"})
            if (!XDisplay::installed(tool)) GTEST_SKIP() << tool << " is not installed";
        if (GetParam().windowManager && !XDisplay::installed("openbox")) GTEST_SKIP() << "openbox is not installed";
        ASSERT_TRUE(p.copied());
        ASSERT_TRUE(display.start(GetParam().screen, GetParam().windowManager))
            << "no X display" << (GetParam().windowManager ? " with openbox" : "") << " could be started";
        QProcessEnvironment env = p.process.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display.name());
        p.process.setProcessEnvironment(env);
        // Connection kind 3: the table window without a connection.
        p.process.setArguments({QStringLiteral("player1$pw$127.0.0.1$5000$一号桌$3$$1080$$$0$$$")});
        p.process.start();
        ASSERT_TRUE(p.process.waitForStarted(10000));
        ASSERT_TRUE(waitUntil([&] { return !(tableId = windowNamed("tqkp")).isEmpty(); }))
            << p.process.readAllStandardError().toStdString();
    }
    // The program goes before its display does.
    void TearDown() override {
        if (p.process.state() == QProcess::NotRunning) return;
        p.process.terminate();
        if (!p.process.waitForFinished(5000)) p.process.kill();
        p.process.waitForFinished(5000);
    }

    // Runs an X tool on the display: what it wrote.
    QString x(const QStringList& command) const { return display.run(command); }
    // The shown window of the program with this title ("" when none is shown).
    QString windowNamed(const QString& title) const { return display.window(title); }
    bool shown(const QString& title) const { return !windowNamed(title).isEmpty(); }

    // The shown windows, lowest first, as their decimal ids.
    QStringList stacking() const {
        QStringList ids;
        if (GetParam().windowManager) {
            const QString list = x({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).section('#', 1);
            for (const QString& id : list.split(',', Qt::SkipEmptyParts)) ids << id.trimmed();
        } else {
            static const QRegularExpression child(QStringLiteral("^\\s+(0x[0-9a-f]+)"));
            for (const QString& line : x({"xwininfo", "-root", "-children"}).split('\n')) {
                const QRegularExpressionMatch m = child.match(line);
                if (m.hasMatch()) ids.prepend(m.captured(1));
            }
        }
        QStringList out;
        for (const QString& id : ids)
            if (x({"xwininfo", "-id", id}).contains(QStringLiteral("IsViewable"))) out << QString::number(id.toULongLong(nullptr, 0));
        return out;
    }
    QString nameOf(const QString& id) const {
        return x({"xprop", "-id", id, "_NET_WM_NAME"}).section('=', 1).trimmed();
    }

    // Every shown window of the program stands above the table, and the exit window, while shown, above
    // every other one.
    void expectAboveTheTable(const char* after) {
        SCOPED_TRACE(after);
        const QStringList order = stacking();
        QStringList names;
        for (const QString& id : order) names << nameOf(id);
        const std::string seen = names.join(' ').toStdString();
        EXPECT_EQ(order.indexOf(tableId), 0) << "lowest first: " << seen;
        const QString exit = windowNamed(QStringLiteral("退出"));
        if (!exit.isEmpty()) {
            EXPECT_EQ(order.last(), exit) << "above the exit window: " << seen;
        }
    }

    // A click at a point of a window (the table when none is named).
    void click(QPoint at, const QString& window = QString()) {
        x({"xdotool", "mousemove", "--window", window.isEmpty() ? tableId : window, QString::number(at.x()),
           QString::number(at.y()), "click", "1"});
    }
    // Clicks, then waits until the window with this title is shown (or hidden).
    bool clickUntil(QPoint at, const QString& title, bool toBeShown, const QString& window = QString()) {
        click(at, window);
        return waitUntil([&] { return shown(title) == toBeShown; });
    }

    Program p;
    XDisplay display;
    QString tableId;
};

INSTANTIATE_TEST_SUITE_P(BothScales, SideWindowStacking,
                         ::testing::Values(StackCase{{1280, 1024}, true}, StackCase{{800, 600}, true},
                                           StackCase{{1280, 1024}, false}, StackCase{{800, 600}, false}));

TEST_P(SideWindowStacking, NoSideWindowGoesBelowTheTable) {
    const TablePoints at(GetParam().screen);
    const QString hero = QStringLiteral("英雄榜"), talk = QStringLiteral("聊天"), settings = QStringLiteral("音效设置"),
                  board = QStringLiteral("战绩板"), exit = QStringLiteral("退出");
    // Each click whose effect cannot be seen is followed by one whose effect is waited for: the window
    // system has dealt with the first by then.
    ASSERT_TRUE(clickUntil(at.button[6], hero, true));
    click(at.chatLine);
    ASSERT_TRUE(clickUntil(at.button[1], talk, true));
    expectAboveTheTable("the history board, the chat line and the chat log");
    click(at.table);
    ASSERT_TRUE(clickUntil(at.button[3], settings, true));
    expectAboveTheTable("a click on the table and the sound settings");
    ASSERT_TRUE(clickUntil(at.button[8], exit, true));
    expectAboveTheTable("the exit window");
    // A result board opened while the exit window is up stays below it.
    ASSERT_TRUE(clickUntil(at.button[5], board, true));
    expectAboveTheTable("the result board after the exit window");
    click(at.chatLine);
    ASSERT_TRUE(clickUntil(at.exitCancel, exit, false, windowNamed(exit)));
    expectAboveTheTable("the chat line and 取消");
    // The boards and the chat log closed (on the small screen the history board covers the phrase
    // button), the phrase window opened (it has no title) and the exit window over it.
    ASSERT_TRUE(clickUntil(at.button[5], board, false));
    ASSERT_TRUE(clickUntil(at.button[1], talk, false));
    ASSERT_TRUE(clickUntil(at.button[6], hero, false));
    click(at.phrases);
    ASSERT_TRUE(clickUntil(at.button[8], exit, true));
    EXPECT_EQ(stacking().size(), 4) << "the table, the sound settings, the phrase window, the exit window";
    expectAboveTheTable("the phrase window and the exit window");
    ASSERT_TRUE(clickUntil(at.exitCancel, exit, false, windowNamed(exit)));
    click(at.table);
    ASSERT_TRUE(clickUntil(at.button[6], hero, true));
    expectAboveTheTable("the history board again");
}

}  // namespace
}  // namespace e2e
