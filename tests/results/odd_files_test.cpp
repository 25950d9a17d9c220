// Files the client reads that are no plain files: a FIFO, a folder, a link to /dev/zero or a file far
// past its bound as the hand record, the phrase file or a sound file read as a missing file, at once
// and without taking the file into memory. And a damaged record just within the bound, millions of
// tiny lines, reopens a hand and takes the next one quickly and in memory of the order of the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/free_memory.h"
#include "platform/wav_file.h"
#include "results/hand_record.h"
#include "results/quick_phrases.h"
#include "results/result_window.h"
#include "support/test_client.h"

namespace {

// Runs work on this thread; a work that blocks ends the whole test program with a line saying what hung,
// rather than leaving it stuck.
void WithinSeconds(int seconds, const std::string& what, const std::function<void()>& work) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(seconds), [&] { return done; })) {
            std::fprintf(stderr, "blocked: %s\n", what.c_str());
            std::_Exit(2);
        }
    });
    work();
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_one();
    watchdog.join();
}

// The most memory this process has held so far, in MB.
long PeakMb() {
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

enum class Odd { FifoNobodyWrites, FifoWithBytesWaiting, Folder, LinkToDevZero, SparseGigabyte };

struct OddFile {
    Odd kind;
    const char* name;
};
void PrintTo(const OddFile& o, std::ostream* os) { *os << o.name; }

class OddFiles : public ::testing::TestWithParam<OddFile> {
  protected:
    // Puts the odd file at path; a FIFO with bytes waiting gets a writer that holds it open.
    void plant(const QString& path) {
        const QByteArray p = QFile::encodeName(path);
        QFile::remove(path);
        switch (GetParam().kind) {
        case Odd::FifoNobodyWrites:
            ASSERT_EQ(::mkfifo(p.constData(), 0600), 0);
            break;
        case Odd::FifoWithBytesWaiting:
            ASSERT_EQ(::mkfifo(p.constData(), 0600), 0);
            writer = ::open(p.constData(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, "[juNum:1]\r\n", 11), 11);
            break;
        case Odd::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Odd::LinkToDevZero:
            ASSERT_EQ(::symlink("/dev/zero", p.constData()), 0);
            break;
        case Odd::SparseGigabyte: {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            ASSERT_EQ(::truncate(p.constData(), 1ll << 30), 0);
            break;
        }
        }
    }
    void TearDown() override {
        if (writer >= 0) ::close(writer);
    }

    testing_support::TestClient t;
    yx::Client& c = t.c();
    int writer = -1;
};

INSTANTIATE_TEST_SUITE_P(Kinds, OddFiles,
                         ::testing::Values(OddFile{Odd::FifoNobodyWrites, "fifo_nobody_writes"},
                                           OddFile{Odd::FifoWithBytesWaiting, "fifo_with_bytes_waiting"},
                                           OddFile{Odd::Folder, "folder"},
                                           OddFile{Odd::LinkToDevZero, "link_to_dev_zero"},
                                           OddFile{Odd::SparseGigabyte, "sparse_gigabyte"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OddFiles, ReadAsMissingAtOnceAndWithinTheirBound) {
    const long before = PeakMb();

    // The hand record: the chosen hand has no record, so its board shows no other hand's lines.
    plant(yx::HandRecordPath(c));
    yx::ScoreForm& board = yx::Score(c);
    for (int i = 0; i < 8; ++i) board.State[i].addItem(QStringLiteral("an earlier hand"));
    WithinSeconds(5, "loading the record", [&] { yx::LoadResultRecord(c, 1); });
    for (int i = 0; i < 8; ++i) EXPECT_EQ(board.State[i].count(), 0) << "list " << i;

    // The phrase file: no phrases, as without the file.
    plant(yx::QuickPhrasePath(c));
    WithinSeconds(5, "reading the phrases", [&] {
        EXPECT_EQ(yx::huifu(c).List1->count(), 0);
        EXPECT_EQ(yx::huifu(c).List2->count(), 0);
    });

    // A sound file: no sound.
    QTemporaryDir music;
    const QString sound = music.filePath(QStringLiteral("majiang.wav"));
    plant(sound);
    WithinSeconds(5, "reading a sound", [&] { EXPECT_FALSE(platform::readWavFile(sound).has_value()); });

    // Nothing was taken into memory past the bounds (tens of MB), let alone the gigabyte or /dev/zero.
    EXPECT_LT(PeakMb() - before, 100);
}

// The process's resident memory and its peak since the last reset, in MB; the peak is reset where the
// system lets it be (else it is the peak of the whole run so far).
double StatusMb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

enum class Damage { TinySectionsBefore, TinyKeysInTheHand, LinesWithoutKeysInTheHand };

struct DamagedRecord {
    Damage kind;
    const char* name;
};
void PrintTo(const DamagedRecord& d, std::ostream* os) { *os << d.name; }

class DamagedRecords : public ::testing::TestWithParam<DamagedRecord> {
  protected:
    // Large blocks as the program keeps them, so that what is freed is seen to go.
    void SetUp() override { platform::keepLargeBlocksOffTheHeap(); }
    testing_support::TestClient t;
    yx::Client& c = t.c();
};

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRecords,
                         ::testing::Values(DamagedRecord{Damage::TinySectionsBefore, "tiny_sections_before"},
                                           DamagedRecord{Damage::TinyKeysInTheHand, "tiny_keys_in_the_hand"},
                                           DamagedRecord{Damage::LinesWithoutKeysInTheHand,
                                                         "lines_without_keys_in_the_hand"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DamagedRecords, HandsReopenAndRecordQuicklyAndInMemoryOfTheOrderOfTheFile) {
    // About 31 MB of 2.8 million lines of 11 bytes, and hand 1's section with a list of 10000 entries
    // that the record lacks: every lookup of the load is made.
    constexpr int kLines = 2'800'000;
    const Damage kind = GetParam().kind;
    {
        QFile f(yx::HandRecordPath(c));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray chunk;
        if (kind != Damage::TinySectionsBefore) chunk += "[juNum:1]\r\ncount( 0 )=10000\r\n";
        for (int i = 0; i < kLines; ++i) {
            const QByteArray n = QByteArray::number(1000000 + i);
            chunk += kind == Damage::TinySectionsBefore ? "[" + n + "]\r\n"
                     : kind == Damage::TinyKeysInTheHand ? "k" + n + "=\r\n"
                                                          : "-" + n + "-\r\n";
            if (chunk.size() > (1 << 20)) {
                ASSERT_EQ(f.write(chunk), chunk.size());
                chunk.clear();
            }
        }
        if (kind == Damage::TinySectionsBefore) chunk += "[juNum:1]\r\ncount( 0 )=10000\r\n";
        chunk += "count( 1 )=1\r\ncount( 1 )( 0 )=found\r\n";
        ASSERT_EQ(f.write(chunk), chunk.size());
        ASSERT_LT(f.size(), 32 * 1024 * 1024);
    }
    const double fileMb = static_cast<double>(QFileInfo(yx::HandRecordPath(c)).size()) / (1024 * 1024);
    yx::ScoreForm& board = yx::Score(c);
    // Reopening the hand, and recording the next one into the same file, each held to the same bounds.
    const auto within = [&](const char* what, const std::function<void()>& work) {
        const double before = StatusMb("VmRSS:");
        ResetPeak();
        QElapsedTimer took;
        took.start();
        work();
        const qint64 ms = took.elapsed();
        const double peak = StatusMb("VmHWM:") - before, kept = StatusMb("VmRSS:") - before;
        std::printf("%s, %s: %.1f MB file, %lld ms, peak %+.1f MB, kept %+.1f MB\n", GetParam().name, what, fileMb,
                    static_cast<long long>(ms), peak, kept);
        // The address sanitizer keeps freed memory on purpose, pads every block and runs slower.
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(peak, 3 * fileMb) << what << " took far more memory than the file";
        EXPECT_LT(kept, 16) << what << " kept what it read";
        EXPECT_LT(ms, 500) << what << " held the window up";
#endif
    };
    within("reopening hand 1", [&] { yx::LoadResultRecord(c, 1); });
    // The hand as the record holds it: 10000 blank entries, then the entry found past the damage.
    ASSERT_EQ(board.State[0].count(), 10000);
    EXPECT_EQ(board.State[0].item(9999), QStringLiteral(" "));
    ASSERT_EQ(board.State[1].count(), 1);
    EXPECT_EQ(board.State[1].item(0), QStringLiteral("found"));

    // A full board: every key of the hand is its own write into the document.
    for (int i = 0; i < 8; ++i) {
        board.State[i].clear();
        for (int j = 0; j < 12; ++j) board.State[i].addItem(QStringLiteral("hand two %1.%2").arg(i).arg(j));
    }
    within("recording hand 2", [&] { yx::SaveResultRecord(c, 2); });
    yx::LoadResultRecord(c, 2);
    EXPECT_EQ(board.State[7].count(), 12);
    EXPECT_EQ(board.State[7].item(11), QStringLiteral("hand two 7.11"));
    yx::LoadResultRecord(c, 1);
    EXPECT_EQ(board.State[1].count(), 1) << "hand 1 is kept as it was";
}

}  // namespace
