// Tests of the program's surroundings: command line, folder, screen, and the single-instance lock held
// by a live or a dead process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/program_env.h"
#include "runtime_dir.h"

namespace platform {
namespace {

TEST(JoinCommandLine, JoinsTheArgumentsAfterTheProgram) {
    const struct {
        QStringList args;
        QString line;
    } cases[] = {
        {{}, ""},
        {{"prog"}, ""},
        {{"prog", "zs$pw$127.0.0.1$4000$房间$0$"}, "zs$pw$127.0.0.1$4000$房间$0$"},
        {{"prog", "a$b", "c  d$", ""}, "a$b c  d$ "},
    };
    for (const auto& c : cases) EXPECT_EQ(joinCommandLine(c.args), c.line) << c.args.join('|').toStdString();
}

TEST(ProgramFolder, IsTheExecutablesFolder) {
    EXPECT_EQ(programFolder(), QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath());
    EXPECT_FALSE(programFolder().endsWith('/'));
}

TEST(ScreenSize, ComesFromThePrimaryScreen) { EXPECT_FALSE(screenSize().isEmpty()); }

TEST(LayeredWindows, AreNeverUsed) { EXPECT_FALSE(layeredWindowsSupported()); }

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString lockPath() const { return dir.filePath("yunxiu-mahjong.lock"); }
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilReleased) {
    SingleInstance first(dir.path(), QString()), second(dir.path(), QString());
    EXPECT_TRUE(first.acquire());
    EXPECT_TRUE(first.acquire());  // asking again keeps it
    EXPECT_TRUE(QFile::exists(lockPath()));
    EXPECT_FALSE(second.acquire());
    first.release();
    EXPECT_FALSE(QFile::exists(lockPath()));
    EXPECT_TRUE(second.acquire());
}

// A program folder that takes no lock file (a regular file stands where it would be, so that not even
// root can make one): the lock is in the user's folder for it, made private, and a copy from another
// login session (another runtime directory) meets it there.
TEST_F(SingleInstanceTest, AFolderThatTakesNoLockHoldsItInTheUsersFolderForIt) {
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString folder = blocker.fileName() + "/program", user = dir.filePath("state/yunxiu-mahjong/key");
    SingleInstance first(folder, user), second(folder, user);
    SingleInstance elsewhere(blocker.fileName() + "/other", dir.filePath("state/yunxiu-mahjong/other"));
    {
        yxtest::ScopedRuntimeDir session;
        ASSERT_TRUE(first.acquire());
    }
    EXPECT_EQ(first.lockPath(), user + "/yunxiu-mahjong.lock");
    EXPECT_TRUE(QFile::exists(first.lockPath()));
    EXPECT_EQ(QFileInfo(user).permissions() & 0x0077, 0) << "a private folder";
    yxtest::ScopedRuntimeDir anotherSession;
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(elsewhere.acquire()) << "another program folder has a lock of its own";
    EXPECT_NE(elsewhere.lockPath(), first.lockPath());
    const QString held = first.lockPath();
    first.release();
    EXPECT_FALSE(QFile::exists(held));
    EXPECT_TRUE(second.acquire());
    EXPECT_EQ(second.lockPath(), held);
}

TEST_F(SingleInstanceTest, WhereNoLockCanBeMadeAtAllTheProgramRuns) {
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // No user folder can be made, or the user has none.
    for (const QString& user : {blocker.fileName() + "/state", QString()}) {
        SingleInstance nowhere(dir.filePath("no/such/folder"), user);
        EXPECT_TRUE(nowhere.acquire());
        EXPECT_EQ(nowhere.lockPath(), QString());
    }
}

// Another process holds a lock file written the way this program writes it; once that process is
// gone, the lock is stale and taken over.
TEST_F(SingleInstanceTest, LockOfALiveProcessHoldsAndADeadOnesIsTakenOver) {
    // The lock file's own format, learnt from a lock taken and dropped here.
    QByteArray tail;
    {
        QLockFile probe(lockPath());
        ASSERT_TRUE(probe.tryLock(0));
        QFile f(lockPath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        tail = all.mid(all.indexOf('\n'));
    }
    ASSERT_FALSE(QFile::exists(lockPath()));

    int go[2], ready[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(ready), 0);
    const QByteArray path = QFile::encodeName(lockPath());
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls in the child: wait for the file, lock it as a holder does, then wait.
        char c;
        close(go[1]);
        if (read(go[0], &c, 1) != 1) _exit(1);
        const int fd = open(path.constData(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0 || fcntl(fd, F_SETLK, &fl) != 0) _exit(2);
        if (write(ready[1], "k", 1) != 1) _exit(3);
        while (read(go[0], &c, 1) > 0) {
        }
        _exit(0);
    }
    ASSERT_GT(child, 0);
    close(go[0]);
    close(ready[1]);
    {
        QFile f(lockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(child) + tail);
    }
    char c;
    ASSERT_EQ(write(go[1], "g", 1), 1);
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    SingleInstance me(dir.path(), QString());
    EXPECT_FALSE(me.acquire());

    close(go[1]);  // the holder ends
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    EXPECT_TRUE(QFile::exists(lockPath()));  // left behind by the dead holder
    EXPECT_TRUE(me.acquire());
}

}  // namespace
}  // namespace platform
