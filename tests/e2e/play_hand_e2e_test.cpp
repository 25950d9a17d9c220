// End to end, a whole hand at the demo table: the client against three robot seats over loopback, the
// player's discards, claims and passes made with the mouse on the real window, the others' melds, and
// the hand to its win or empty wall, with the table's invariants checked after every message and
// screenshots in the middle and at the end of the hand.
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>

#include "connection/frame_rings.h"
#include "demo_table.h"
#include "demo_fixture.h"
#include "mahjong_rules.h"
#include "support/screenshots.h"
#include "support/table_invariants.h"
#include "window/main_form.h"

namespace e2e {
namespace {

using testing_support::CheckTableInvariants;

struct Table {
    QSize screen;
    unsigned seed;
    int ownSeat;
    bool wins;  // false: nobody wins (the robots never, the player passes its wins): the wall runs out
    const char* name;
};
void PrintTo(const Table& t, std::ostream* os) { *os << t.name; }

class PlayHand : public AtDemoTable, public ::testing::WithParamInterface<Table> {
  protected:
    void SetUp() override {
        AtDemoTable::SetUp();
        os.screen = GetParam().screen;
        client = std::make_unique<yx::Client>(os);
        testserver::DemoTable::Options o;
        o.seed = GetParam().seed;
        o.rigged = true;
        o.robotsWin = GetParam().wins;
        openTable(o, GetParam().ownSeat);
    }

    void shot(const QString& name) {
        const QImage board = f().window.renderToImage();
        EXPECT_FALSE(board.isNull());
        EXPECT_TRUE(testing_support::SaveScreenshot(
            board, QStringLiteral("play_%1%2.png").arg(name, QString::fromLatin1(GetParam().name))));
    }

    // The player: takes a kong and a win when offered on the own turn, passes every offer on another
    // seat's discard (taking only a win), passes once on the own turn before discarding, and discards by
    // clicking the tile a robot would let go (the 7 of characters first, for the right-hand seat's pong).
    void play() {
        const yx::SharedFlags& g = c().flags;
        const yx::TableState& t = c().table;
        const bool ownTurn = g.MayDiscard && own().ConcealedCount % 3 == 2;
        for (int j = 0; j < f().Gang.count(); ++j)
            if (f().Gang[j].visible() && f().Gang[j].enabled()) {
                click(f().Gang[0]);
                ++kongsClicked;
                return;
            }
        if (f().Operation[5].visible() && g.ActionState == 0 && !g.ClaimAnswered) {
            if (t.OpState[4] == 2 && GetParam().wins) {
                click(f().Operation[4]);
                ++winsClicked;
            } else if (ownTurn && t.OpState[2] == 2 && (kongsClicked == 0 || GetParam().wins)) {
                click(f().Operation[2]);
                ++kongsClicked;
            } else if (ownTurn && !passedOwnTurn && kongsClicked > 0) {
                click(f().Operation[5]);
                passedOwnTurn = true;
            } else if (!ownTurn) {
                if (t.OpState[2] == 2) ++kongOffersPassed;
                click(f().Operation[5]);
                ++claimsPassed;
            } else {
                discard();
            }
            return;
        }
        if (ownTurn && g.ActionState != 3 && !f().Operation[2].visible()) discard();
    }
    void discard() {
        const std::vector<int> codes = ownTiles();
        int tile = testserver::ChooseDiscard(codes, c().table.WildTile);
        if (std::count(codes.begin(), codes.end(), 0x47) > 0 && discards == 0) tile = 0x47;
        const int before = own().ConcealedCount;
        if (clickOwnTile(tile) && own().ConcealedCount == before - 1) ++discards;
    }

    // The others' melds and laid-aside tiles on the table.
    int othersMelds() {
        int n = 0;
        for (int r = 1; r < 4; ++r)
            n += (c().table.Seats[r].MeldEnd - 4) / 3 + c().table.Seats[r].RedCount +
                 c().table.Seats[r].WildPileCount;
        return n;
    }

    int kongsClicked = 0, winsClicked = 0, claimsPassed = 0, kongOffersPassed = 0, discards = 0;
    bool passedOwnTurn = false;
};

INSTANTIATE_TEST_SUITE_P(DemoTable, PlayHand,
                         ::testing::Values(Table{{1280, 1024}, 11, 0, true, ""},
                                           Table{{800, 600}, 23, 2, true, "_small"},
                                           Table{{1280, 1024}, 5, 1, false, "_empty_wall"}));

TEST_P(PlayHand, AWholeHandWithTheMouse) {
    launch(commandLine());
    ASSERT_TRUE(lobbyGot(kPosted0x303));

    // Every dispatched message is followed by the check of the table, while a hand runs.
    testing_support::InvariantWatch watch(c());
    bool middleShot = false;
    auto ended = [&] { return events.filter(QRegularExpression(QStringLiteral("^(win|drawn)"))).size() > 0; };
    const bool finished = runUntil(
        [&] {
            if (c().ended()) return true;
            watch.step();
            if (c().flags.HandRunning) play();
            if (!middleShot && discards >= 4 && othersMelds() > 0) {
                middleShot = true;
                shot(QStringLiteral("middle"));
            }
            return ended() && !c().flags.HandRunning && yx::ReceiveRingWaiting(c()) == 0;
        },
        60000);
    ASSERT_TRUE(finished) << "events: " << events.join(QStringLiteral("; ")).toStdString();
    ASSERT_FALSE(c().ended());
    shot(QStringLiteral("end"));

    EXPECT_EQ(testing_support::Describe(watch.problems), "");
    EXPECT_GT(watch.checked, 60) << "messages checked";
    EXPECT_EQ(events.last().startsWith(QStringLiteral("drawn")), !GetParam().wins)
        << events.last().toStdString();
    EXPECT_GE(kongsClicked, 1) << "the concealed kong of the opening";
    EXPECT_GE(kongOffersPassed, 1) << "the kong of the left seat's 5 of bamboo was passed";
    EXPECT_TRUE(passedOwnTurn);
    EXPECT_GE(discards, 3);
    EXPECT_GE(othersMelds(), 2) << "the pong, the kongs and the red dragon of the robots";
    EXPECT_TRUE(middleShot);

    // The server's hand of the client and the client's own run hold the same tiles.
    std::vector<int> mine;
    for (int i = own().FirstConcealed; i < own().FirstConcealed + own().ConcealedCount; ++i)
        mine.push_back(own().Slot[i].Tile);
    std::vector<int> theirs = table->hand(GetParam().ownSeat);
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    EXPECT_EQ(mine, theirs);

    // The ready countdown after the hand readies the client, and the next hand starts.
    EXPECT_TRUE(runUntil(
        [&] {
            return !events.filter(QRegularExpression(QStringLiteral("^hand 2"))).isEmpty() || c().ended();
        },
        60000))
        << events.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
}  // namespace e2e
