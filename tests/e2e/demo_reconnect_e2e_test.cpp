// End to end at the demo table: the table drops the link in the middle of a hand, the robot-mode client
// logs in again by itself and gets the hand as it stands, and the hand is played to its end and the
// next one begins; the table's invariants hold after every message, and screenshots show the board just
// before the drop and after the snapshot, at both scales.
#include <QRegularExpression>

#include "connection/frame_rings.h"
#include "connection/reconnect_window.h"
#include "demo_fixture.h"
#include "support/screenshots.h"
#include "support/table_invariants.h"

namespace e2e {
namespace {

struct Scale {
    QSize screen;
    const char* name;
};
void PrintTo(const Scale& s, std::ostream* os) { *os << s.name; }

class DemoReconnect : public AtDemoTable, public ::testing::WithParamInterface<Scale> {
  protected:
    void SetUp() override {
        AtDemoTable::SetUp();
        os.screen = GetParam().screen;
        client = std::make_unique<yx::Client>(os);
        testserver::DemoTable::Options o;
        o.seed = 7;
        o.dropAfterDiscards = 9;
        openTable(o, 1);
    }
    void shot(const QString& name) {
        EXPECT_TRUE(testing_support::SaveScreenshot(
            c().form().window.renderToImage(), QStringLiteral("reconnect_%1_%2.png").arg(name, GetParam().name)));
    }
    int handEnds() const { return events.filter(QRegularExpression(QStringLiteral("^(win|drawn)"))).size(); }
};

TEST_P(DemoReconnect, TheClientComesBackIntoTheSameHandAndPlaysItOut) {
    launch(QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(server.port()));
    testing_support::InvariantWatch watch(c());
    // The board as the drop left it: the reconnection under way and every frame before it handled.
    std::vector<int> before;
    ASSERT_TRUE(runUntil([&] {
        watch.step();
        if (before.empty() && yx::Reconnecting(c()) && yx::ReceiveRingWaiting(c()) < yx::kFrameSize) {
            for (int r = 0; r < 4; ++r) before.push_back(testing_support::PileLength(c(), r));
            shot("before_drop");
        }
        return c().table.Snapshot.SnapshotLaid || handEnds() > 0 || c().ended();
    }, 60000)) << events.join(u';').toStdString();
    ASSERT_TRUE(c().table.Snapshot.SnapshotLaid) << events.join(u';').toStdString();
    EXPECT_EQ(server.connectionCount(), 2);
    EXPECT_TRUE(events.contains(QStringLiteral("snapshot sent")));
    EXPECT_EQ(testing_support::Describe(testing_support::CheckTableInvariants(c())), "");
    // Each pile as long as before, one of them longer by a discard that was still in the centre.
    ASSERT_EQ(before.size(), 4u);
    int grown = 0;
    for (int r = 0; r < 4; ++r) {
        const int after = testing_support::PileLength(c(), r);
        EXPECT_GE(after, before[static_cast<std::size_t>(r)]) << r;
        grown += after - before[static_cast<std::size_t>(r)];
    }
    EXPECT_LE(grown, 1);
    shot("after_snapshot");
    ASSERT_TRUE(runUntil([&] {
        watch.step();
        return table->handsPlayed() >= 2 || c().ended();
    }, 60000)) << events.join(u';').toStdString();
    EXPECT_FALSE(c().ended());
    EXPECT_GE(watch.checked, 10);
    EXPECT_EQ(watch.problems, std::vector<std::string>{});
    EXPECT_FALSE(c().conn.frmReconnect->loaded);
}

INSTANTIATE_TEST_SUITE_P(BothScales, DemoReconnect,
                         ::testing::Values(Scale{{1280, 1024}, "large"}, Scale{{800, 600}, "small"}));

}  // namespace
}  // namespace e2e
