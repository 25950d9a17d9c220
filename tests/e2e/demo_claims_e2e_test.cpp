// End to end at the demo table as it deals for a new user (no scripted opening): the player's client,
// driven only through the board, the claim buttons and the chat box, gets the kongs and the win that the
// demo offers, takes a kong through the kong choice pictures, sees the claim bar unlit on a turn with
// nothing to claim, gets its chat line back, and after a won hand every seat's level text is shown.
#include <QRegularExpression>
#include <algorithm>

#include "connection/frame_rings.h"
#include "connection/scheduler.h"
#include "demo_table.h"
#include "demo_fixture.h"
#include "mahjong_rules.h"
#include "results/chat_log.h"
#include "support/screenshots.h"
#include "support/table_invariants.h"
#include "window/chat_line.h"
#include "window/main_form.h"

namespace e2e {
namespace {

class DemoClaims : public AtDemoTable {
  protected:
    void SetUp() override {
        AtDemoTable::SetUp();
        testserver::DemoTable::Options o;
        o.seed = 5;
        openTable(o, 2);
    }

    int visibleKongChoices() {
        int n = 0;
        for (int j = 0; j < f().Gang.count(); ++j) n += f().Gang[j].visible() && f().Gang[j].enabled();
        return n;
    }

    // The player: picks the first of several kongs, claims every win and kong offered, passes the other
    // offers and discards the tile a robot would let go.
    void play() {
        const yx::SharedFlags& g = c().flags;
        const yx::TableState& t = c().table;
        const bool ownTurn = g.MayDiscard && own().ConcealedCount % 3 == 2;
        if (const int choices = visibleKongChoices(); choices > 0) {
            if (choices >= 2) ++kongChoicesTaken;
            click(f().Gang[0]);
            return;
        }
        const bool barShown = f().Operation[5].visible();
        if (barShown && ownTurn && !f().Operation[2].enabled() && !f().Operation[4].enabled() &&
            !f().Operation[5].enabled())
            unlitBarSeen = true;
        if (barShown && g.ActionState == 0 && !g.ClaimAnswered) {
            if (t.OpState[4] == 2) {
                click(f().Operation[4]);
                ++winsClicked;
                return;
            }
            if (t.OpState[2] == 2) {
                click(f().Operation[2]);
                ++kongsClicked;
                return;
            }
            if (!ownTurn && t.OpState[5] == 2) {
                click(f().Operation[5]);
                return;
            }
        }
        if (ownTurn && g.ActionState != 3 && !f().Operation[4].enabled()) discard();
    }
    void discard() { clickOwnTile(testserver::ChooseDiscard(ownTiles(), c().table.WildTile)); }

    bool chatLogHas(const QString& line) {
        const platform::ListBox& log = *yx::Talk(c()).Text1;
        for (int i = 0; i < log.count(); ++i)
            if (log.item(i).contains(line)) return true;
        return false;
    }

    int kongChoicesTaken = 0, kongsClicked = 0, winsClicked = 0;
    bool unlitBarSeen = false;
};

TEST_F(DemoClaims, KongsThroughTheChoicePicturesAWinAndChatComeBack) {
    launch(commandLine());
    ASSERT_TRUE(lobbyGot(kPosted0x303));
    testing_support::InvariantWatch watch(c());
    const QString ownWin = QStringLiteral("win %1").arg(server.ownSeat);
    bool spoke = false, levelsChecked = false;
    const bool done = runUntil(
        [&] {
            if (c().ended()) return true;
            watch.step();
            // Between hands the ready countdown runs in whole seconds.
            if (!c().flags.HandRunning && c().conn.TickFlag[yx::BlockReadyCountdown]) clock.advance(0.5);
            if (c().flags.HandRunning) {
                play();
                if (!spoke && own().ConcealedCount >= 13) {
                    spoke = true;
                    f().Chat->setText(QStringLiteral("大家好"));
                    f().Chat->onKeyPress(13);
                }
            }
            if (!levelsChecked && events.contains(ownWin) && !c().flags.HandRunning &&
                yx::ReceiveRingWaiting(c()) == 0) {
                levelsChecked = true;
                for (int r = 0; r < 4; ++r)
                    EXPECT_EQ(f().Level[r].caption(), testserver::TestServer::seatLevel((server.ownSeat - r + 4) % 4));
                EXPECT_TRUE(testing_support::SaveScreenshot(f().window.renderToImage(), QStringLiteral("demo_win.png")));
            }
            return kongChoicesTaken > 0 && levelsChecked && chatLogHas(QStringLiteral("你说道: 大家好"));
        },
        120000);
    const std::string story = events.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(done) << story << "\nkong choices " << kongChoicesTaken << ", kongs " << kongsClicked << ", wins "
                      << winsClicked;
    ASSERT_FALSE(c().ended()) << story;
    EXPECT_EQ(testing_support::Describe(watch.problems), "");
    EXPECT_GE(kongsClicked, 1);
    EXPECT_GE(winsClicked, 1);
    EXPECT_TRUE(unlitBarSeen) << "a turn with nothing to claim shows the claim bar unlit";
    EXPECT_TRUE(events.filter(QStringLiteral("does not hold")).isEmpty()) << story;
}

}  // namespace
}  // namespace e2e
