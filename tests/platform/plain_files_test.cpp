// Tests of plain files: reads that take only a regular file up to a limit and never block, and writes
// that never follow a planted link and never lose the old content on a full disk.
#include "platform/plain_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// What a read gives back, or "<blocked>" when it has not returned after two seconds (the thread is left
// behind, and the test fails instead of hanging).
std::string ReadWithin(const QString& path, qint64 maxBytes) {
    auto result = std::make_shared<std::promise<std::optional<QByteArray>>>();
    std::future<std::optional<QByteArray>> done = result->get_future();
    std::thread([result, path, maxBytes] { result->set_value(readRegularFile(path, maxBytes)); }).detach();
    if (done.wait_for(std::chrono::seconds(2)) != std::future_status::ready) return "<blocked>";
    const std::optional<QByteArray> bytes = done.get();
    return bytes ? "\"" + bytes->toStdString() + "\"" : "<nothing>";
}

TEST(ReadRegularFile, TakesOnlyARegularFileWithinTheLimit) {
    QTemporaryDir dir;
    auto file = [&](const char* name, const QByteArray& content) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    auto link = [&](const char* name, const QString& to) {
        EXPECT_EQ(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(dir.filePath(name)).constData()), 0);
        return dir.filePath(name);
    };
    auto fifo = [&](const char* name) {
        EXPECT_EQ(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600), 0);
        return dir.filePath(name);
    };
    // A FIFO that a writer holds open with bytes waiting: opening it would not block, reading would.
    const QString fed = fifo("fed");
    const int writer = ::open(QFile::encodeName(fed).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "abc", 3), 3);
    // A sparse file far past the limit: it would take a gigabyte to read.
    const QString huge = file("huge", "");
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 1ll << 30), 0);

    const struct {
        const char* what;
        QString path;
        qint64 limit;
        std::string read;
    } cases[] = {
        {"a file", file("a", "[s]\r\nk=v\r\n"), 100, "\"[s]\r\nk=v\r\n\""},
        {"an empty file", file("empty", ""), 100, "\"\""},
        {"a file of the limit's size", file("ten", "0123456789"), 10, "\"0123456789\""},
        {"a file one byte past the limit", file("eleven", "0123456789!"), 10, "<nothing>"},
        {"a sparse gigabyte", huge, 32 << 20, "<nothing>"},
        {"a link to a file", link("to-a", dir.filePath("a")), 100, "\"[s]\r\nk=v\r\n\""},
        {"no file", dir.filePath("missing"), 100, "<nothing>"},
        {"a dangling link", link("dangling", dir.filePath("missing")), 100, "<nothing>"},
        {"a folder", dir.path(), 100, "<nothing>"},
        {"a FIFO nobody writes", fifo("idle"), 100, "<nothing>"},
        {"a FIFO with bytes waiting", fed, 100, "<nothing>"},
        {"a link to /dev/zero", link("zero", "/dev/zero"), 32 << 20, "<nothing>"},
        {"an empty name", QString(), 100, "<nothing>"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadWithin(c.path, c.limit), c.read) << c.what;
    ::close(writer);
}

class FileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("info.wl");
    QString target = dir.filePath("target");

    static QByteArray read(const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    void plantLink(const QString& to) {
        ASSERT_EQ(symlink(QFile::encodeName(to).constData(), QFile::encodeName(path).constData()), 0);
    }
};

TEST_F(FileTest, WriteCreatesAndReplaces) {
    EXPECT_TRUE(writeFileNoFollow(path, "a long first content"));
    EXPECT_TRUE(writeFileNoFollow(path, "short"));
    EXPECT_EQ(read(path), QByteArray("short"));
    EXPECT_TRUE(writeFileNoFollow(path, QByteArray()));
    EXPECT_EQ(read(path), QByteArray());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"info.wl"});  // no helper file left
}

TEST_F(FileTest, WriteReplacesAPlantedLinkAndSparesItsTarget) {
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("precious");
    }
    plantLink(target);
    EXPECT_TRUE(writeFileNoFollow(path, "[juNum:1]"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(read(path), QByteArray("[juNum:1]"));
    EXPECT_EQ(read(target), QByteArray("precious"));

    // A dangling link is replaced as well, and nothing is made where it pointed.
    ASSERT_TRUE(deleteFile(path));
    plantLink(dir.filePath("made-by-nobody"));
    EXPECT_TRUE(writeFileNoFollow(path, "x"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("made-by-nobody")));
    EXPECT_EQ(read(path), QByteArray("x"));
}

TEST_F(FileTest, WriteRefusesWhatCannotHoldAFile) {
    EXPECT_FALSE(writeFileNoFollow(dir.path(), "x"));  // a folder
    EXPECT_FALSE(writeFileNoFollow(dir.filePath("no/such/place"), "x"));
    EXPECT_FALSE(writeFileNoFollow(QString(), "x"));
}

TEST_F(FileTest, DeleteRemovesFilesAndLinksOnly) {
    EXPECT_FALSE(fileExists(path));
    EXPECT_TRUE(deleteFile(path));  // nothing there: gone all the same
    ASSERT_TRUE(writeFileNoFollow(target, "keep"));
    plantLink(target);
    EXPECT_TRUE(fileExists(path));
    EXPECT_TRUE(deleteFile(path));
    EXPECT_FALSE(fileExists(path));
    EXPECT_EQ(read(target), QByteArray("keep"));
    plantLink(dir.filePath("nothing"));
    EXPECT_TRUE(fileExists(path));  // a dangling link is something to delete
    EXPECT_TRUE(deleteFile(path));
    EXPECT_TRUE(deleteFile(target));
    EXPECT_FALSE(fileExists(target));
    EXPECT_FALSE(deleteFile(dir.path()));  // a folder is no file
}

// Where the folder takes no new file (here: a name too long for the helper file's), the file is
// rewritten in place; on a disk without room (here: a file-size limit) the old content stays whole.
TEST_F(FileTest, InPlaceRewriteKeepsTheOldContentWhenThereIsNoRoom) {
    const QString name = dir.filePath(QString(250, QLatin1Char('r')));
    ASSERT_TRUE(writeFileNoFollow(name, "first"));
    EXPECT_EQ(read(name), QByteArray("first"));
    ASSERT_TRUE(writeFileNoFollow(name, "second, longer"));
    EXPECT_EQ(read(name), QByteArray("second, longer"));

    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeFileNoFollow(name, QByteArray(4096, 'x'));
    const int why = errno;
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, EFBIG);
    EXPECT_EQ(read(name), QByteArray("second, longer"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

}  // namespace
}  // namespace platform
