// End to end, robot mode at the demo table: the client launched as the lobby launches a robot plays
// whole hands by itself against three robot seats, through the results, the ready message and the
// next deal, with the table's invariants checked after every message of a hand.
#include <QRegularExpression>

#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "demo_table.h"
#include "e2e_fixture.h"
#include "support/table_invariants.h"

namespace e2e {
namespace {

using testing_support::CheckTableInvariants;

struct RobotTable {
    unsigned seed;
    int ownSeat;
    bool robotsWin;  // false: only the client can win; other hands run until the wall is empty
    const char* name;
};
void PrintTo(const RobotTable& t, std::ostream* os) { *os << t.name; }

// A robot launch: field 11 set, the lobby window's title and the client window's caption.
QString robotCommandLine(quint16 port) {
    return QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(port);
}

class RobotAtDemoTable : public EndToEnd, public ::testing::WithParamInterface<RobotTable> {
  protected:
    void SetUp() override {
        EndToEnd::SetUp();
        sound.requireExistingFiles = false;
        server.ownSeat = GetParam().ownSeat;
        testserver::DemoTable::Options o;
        o.seed = GetParam().seed;
        o.paceMs = 0;
        o.startDelayMs = 50;
        o.robotsWin = GetParam().robotsWin;
        table = std::make_unique<testserver::DemoTable>(server, o);
        table->onEvent = [this](const QString& e) { events << e; };
    }
    void TearDown() override {
        table.reset();
        EndToEnd::TearDown();
    }

    int handEnds() const { return events.filter(QRegularExpression(QStringLiteral("^(win|drawn)"))).size(); }
    int readyMessages() const {
        int n = 0;
        for (const yx::MessageFrame& f : server.receivedOfType(yx::MsgSeatStatus))
            if ((yx::FrameParam(f, 3) & 0xFF) == 1) ++n;
        return n;
    }
    std::string state() {
        const yx::SharedFlags& g = c().flags;
        return "events: " + events.join(QStringLiteral("; ")).toStdString() +
               "\nHandRunning=" + std::to_string(g.HandRunning) + " ActionState=" + std::to_string(g.ActionState) +
               " ClaimAnswered=" + std::to_string(g.ClaimAnswered) + " MayDiscard=" + std::to_string(g.MayDiscard) +
               " own tiles=" + std::to_string(c().table.Seats[0].ConcealedCount) +
               " ready messages=" + std::to_string(readyMessages()) + " ended=" + std::to_string(c().ended()) +
               " own seat bit=" + std::to_string(c().table.Seats[0].SeatBit) + " name=" +
               c().table.Seats[0].Name.toStdString();
    }

    std::unique_ptr<testserver::DemoTable> table;
    QStringList events;
};

INSTANTIATE_TEST_SUITE_P(Seeds, RobotAtDemoTable,
                         ::testing::Values(RobotTable{3, 0, true, "seed3_seat0"},
                                           RobotTable{17, 1, true, "seed17_seat1"},
                                           RobotTable{29, 2, true, "seed29_seat2"},
                                           RobotTable{41, 3, false, "seed41_seat3_robots_never_win"}));

TEST_P(RobotAtDemoTable, PlaysHandAfterHandWithoutAStall) {
    launch(robotCommandLine(server.port()));
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    ASSERT_TRUE(c().flags.RobotMode);
    EXPECT_EQ(c().form().window.caption(), QStringLiteral("tqkp"));

    // One scheduler tick of virtual time per step during a hand, so the check runs after each dispatched
    // message; the ready countdown runs in whole seconds. Each time the countdown is armed, the hand's
    // settlement has run.
    testing_support::InvariantWatch watch(c());
    int settled = 0;
    bool countdownOn = false;
    QElapsedTimer since;
    since.start();
    auto nextHandDealt = [&] {
        return events.filter(QRegularExpression(QStringLiteral("^hand 3,"))).size() > 0;
    };
    while (!nextHandDealt() && !c().ended() && since.elapsed() < 20000) {
        const bool waitingForReady = !c().flags.HandRunning && c().conn.TickFlag[yx::BlockReadyCountdown];
        clock.advance(waitingForReady ? 1.0 : 0.05);
        breathe();
        watch.step();
        const bool on = c().conn.TickFlag[yx::BlockReadyCountdown];
        if (on && !countdownOn) {
            ++settled;
            EXPECT_FALSE(c().flags.HandRunning);
            long long sum = 0;
            for (int r = 0; r < 4; ++r) sum += c().table.Seats[r].HandCoins;
            EXPECT_EQ(sum, 0) << "the coin results of hand " << settled;
        }
        countdownOn = on;
    }
    ASSERT_TRUE(nextHandDealt()) << state();
    ASSERT_FALSE(c().ended()) << state();

    EXPECT_EQ(testing_support::Describe(watch.problems), "");
    EXPECT_GE(handEnds(), 2) << state();
    EXPECT_GE(settled, 2) << state();
    EXPECT_GE(readyMessages(), 2) << state();
    EXPECT_GT(watch.checked, 100) << "messages checked";
    // The client played its own turns: it sent discards of its own.
    EXPECT_GE(server.receivedOfType(yx::MsgDiscard).size(), 2u);
}

// A robot launch with empty lobby-title and caption fields: no lobby window is named, and the client's
// own window, which then has no caption either, is never taken for it. It logs in and plays its turns.
class RobotWithoutTitles : public RobotAtDemoTable {};
INSTANTIATE_TEST_SUITE_P(Seed, RobotWithoutTitles, ::testing::Values(RobotTable{3, 0, true, "seed3_seat0"}));

TEST_P(RobotWithoutTitles, LogsInAndPlays) {
    launch(QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$$$").arg(server.port()));
    ASSERT_TRUE(c().flags.RobotMode);
    EXPECT_TRUE(c().conn.LobbyTitle.isEmpty());
    ASSERT_TRUE(runUntil([&] { return server.receivedOfType(yx::MsgDiscard).size() >= 2 || c().ended(); }))
        << state();
    EXPECT_FALSE(c().ended()) << state();
    EXPECT_TRUE(c().flags.LoginOk);
    EXPECT_EQ(server.receivedOfType(yx::MsgLogin).size(), 1u) << "one login, never repeated";
}

}  // namespace
}  // namespace e2e
