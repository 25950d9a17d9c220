// End to end, a long evening in robot mode at the demo table under virtual time: hand after hand with a
// chat line every five seconds, the client's heap stays level once its bounded caches are full, both the
// blocks in use and the pages resident, and the chat log stays within its hundred lines.
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <malloc.h>

#include "connection/scheduler.h"
#include "demo_table.h"
#include "e2e_fixture.h"
#include "results/chat_log.h"

namespace e2e {
namespace {

// The allocator's heap as it stands: the pages of it resident and the bytes of its blocks in use, in MB
// (resident -1 where /proc cannot tell).
struct Heap {
    double residentMb = -1, inUseMb = 0;
};

Heap heapNow() {
    Heap h;
    h.inUseMb = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly)) return h;
    static const QRegularExpression mapping(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    bool inHeap = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (mapping.match(QString::fromLatin1(line)).hasMatch()) inHeap = line.endsWith("[heap]");
        else if (inHeap && line.startsWith("Rss:"))
            h.residentMb = line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return h;
}

class LongEvening : public EndToEnd {
  protected:
    void SetUp() override {
        EndToEnd::SetUp();
        sound.requireExistingFiles = false;
        server.keepReceived = false;  // only the client is to grow, if anything does
        testserver::DemoTable::Options o;
        o.seed = 11;
        o.paceMs = 0;
        o.startDelayMs = 50;
        table = std::make_unique<testserver::DemoTable>(server, o);
    }
    void TearDown() override {
        table.reset();
        EndToEnd::TearDown();
    }

    std::unique_ptr<testserver::DemoTable> table;
};

TEST_F(LongEvening, TheHeapStaysLevelHandAfterHand) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory on purpose";
#endif
    if (heapNow().residentMb < 0) GTEST_SKIP() << "no heap in /proc/self/smaps";
    launch(QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(server.port()));
    ASSERT_TRUE(lobbyGot(kPosted0x303));

    // Readings as hands 141 to 150 and 211 to 220 start, each the lowest of its ten (a reading as a hand
    // starts may still hold some of the hand before): by hand 140 the decoded and scaled pictures fill
    // their budgets and the chat log has been emptied when full many times over, however busy the
    // machine; the seventy hands after it are some forty-five minutes of play at the demo's fastest
    // pace, with about seven hundred chat lines.
    constexpr int kLevelHand = 150, kLastHand = 220, kHandsRead = 10;
    double inUseAtLevel = 1e9, inUseAtLast = 1e9, residentFreeAtLast = 1e9;
    int started = 0, chatLines = 0, mostChatEntries = 0;
    bool handRunning = false;
    double nextChat = clock.seconds() + 5;
    QElapsedTimer since;
    since.start();
    while (started < kLastHand && !c().ended() && since.elapsed() < 240000) {
        const bool waitingForReady = !c().flags.HandRunning && c().conn.TickFlag[yx::BlockReadyCountdown];
        clock.advance(waitingForReady ? 1.0 : 0.05);
        QCoreApplication::processEvents();
        sound.log.clear();
        if (c().flags.HandRunning && !handRunning) {
            ++started;
            const Heap h = heapNow();
            if (started > kLevelHand - kHandsRead && started <= kLevelHand) inUseAtLevel = std::min(inUseAtLevel, h.inUseMb);
            if (started > kLastHand - kHandsRead) {
                inUseAtLast = std::min(inUseAtLast, h.inUseMb);
                residentFreeAtLast = std::min(residentFreeAtLast, h.residentMb - h.inUseMb);
            }
        }
        handRunning = c().flags.HandRunning;
        if (clock.seconds() >= nextChat && server.clientConnected()) {
            server.sendFrame(testserver::Chat(4, QStringLiteral("robot2说道: 第%1句，大家好，快点出牌吧！").arg(++chatLines)));
            nextChat += 5;
        }
        mostChatEntries = std::max(mostChatEntries, yx::Talk(c()).Text1->count());
    }
    ASSERT_EQ(started, kLastHand) << "hands started; the client " << (c().ended() ? "ended" : "stalled");
    EXPECT_GT(chatLines, 500);
    EXPECT_LE(mostChatEntries, 101);
    // The blocks in use stay level: the pictures, the chat log and the table take in no more.
    EXPECT_LT(inUseAtLast - inUseAtLevel, 0.5) << "MB in use at hand " << kLevelHand << ": " << inUseAtLevel
                                                << ", at hand " << kLastHand << ": " << inUseAtLast;
    // And the heap holds no more pages than its blocks take up: freed pages kept resident had come to
    // 2.5 to 2.8 MB by hand 220, more with every hand; given back as each hand starts, they stay under a
    // fifth of a megabyte.
    EXPECT_LT(residentFreeAtLast, 1.0) << "MB resident beyond the blocks in use at hand " << kLastHand;
}

}  // namespace
}  // namespace e2e
