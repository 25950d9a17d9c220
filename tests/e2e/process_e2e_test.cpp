// The program as a process: what other users can read of its command line while it runs, and the exit
// status and standard-error line of an end caused by a fault.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "program_process.h"

namespace e2e {
namespace {

TEST(Process, OtherUsersSeeNeitherTheVerificationTextNorTheProxyPassword) {
    Program p;
    ASSERT_TRUE(p.copied());
    // Connection kind 3: the client starts, shows its window and makes no connection, so it keeps running.
    const QString line = QStringLiteral("player1$Verify-7781$127.0.0.1$5000$一号桌$3$127.0.0.1$1080$puser$Pass-9931$0$$$");
    p.process.setArguments({line});
    p.process.start();
    ASSERT_TRUE(p.process.waitForStarted(10000));
    QElapsedTimer since;
    since.start();
    // Until the program has read its command line /proc shows the line as started (or, before the
    // program runs, the parent's own): wait for the public form to appear.
    QByteArray seen = p.cmdline();
    while (!seen.contains("player1$$127.0.0.1$5000$") && since.elapsed() < 20000) {
        QThread::msleep(20);
        seen = p.cmdline();
    }
    ASSERT_EQ(p.process.state(), QProcess::Running) << p.process.readAllStandardError().toStdString();
    EXPECT_FALSE(seen.contains("Verify-7781"));
    EXPECT_FALSE(seen.contains("Pass-9931"));
    EXPECT_TRUE(seen.contains("player1$$127.0.0.1$5000$"));
    EXPECT_TRUE(seen.contains("$puser$$0$$$"));
}

TEST(Process, AFaultEndsWithStatusOneAndOneLineNamingItsCause) {
    Program p;
    ASSERT_TRUE(p.copied());
    // A port that is no number: the start-up error exit, with no lobby window to restore.
    p.process.setArguments({QStringLiteral("player1$Verify-7781$127.0.0.1$port$一号桌$0$$1080$$Pass-9931$0$$$")});
    p.process.start();
    ASSERT_TRUE(p.process.waitForFinished(30000));
    EXPECT_EQ(p.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.process.exitCode(), 1);
    const QByteArray err = p.process.readAllStandardError();
    EXPECT_EQ(err.count("yunxiu-mahjong: "), 1) << err.toStdString();
    EXPECT_TRUE(err.contains("yunxiu-mahjong: start-up failed: port")) << err.toStdString();
    EXPECT_FALSE(err.contains("Verify-7781"));
    EXPECT_FALSE(err.contains("Pass-9931"));
}

// A line without a field its form needs ends at once through the same exit, naming what is missing.
TEST(Process, ALineThatLacksAFieldOfItsFormEndsWithinASecond) {
    const struct {
        QString line;
        const char* cause;
    } rows[] = {
        {QStringLiteral("a$b$"), "start-up failed: port"},
        {QStringLiteral("p$v$127.0.0.1$27100$x$"), "start-up failed: connection kind"},
        {QStringLiteral("garbage"), "start-up failed: port"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line.toStdString());
        Program p;
        ASSERT_TRUE(p.copied());
        p.process.setArguments({row.line});
        QElapsedTimer since;
        since.start();
        p.process.start();
        ASSERT_TRUE(p.process.waitForFinished(10000));
        EXPECT_LT(since.elapsed(), 1000);
        EXPECT_EQ(p.process.exitCode(), 1);
        const QByteArray err = p.process.readAllStandardError();
        EXPECT_TRUE(err.contains(row.cause)) << err.toStdString();
    }
}

}  // namespace
}  // namespace e2e
