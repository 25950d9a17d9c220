// End to end, from the seat list to the first claim offer: the seat-wind draw and the compass after the
// records, the walls, dice and pointers of a hand start, the wild tile in its frame and on the wall, and
// a claim offer with its buttons and countdown; screenshots of the board at those moments.
#include <QDir>
#include <QImage>

#include "connection/message_types.h"
#include "e2e_fixture.h"
#include "hand_frames.h"
#include "platform/resources.h"
#include "support/screenshots.h"
#include "table/wall.h"

namespace e2e {
namespace {

using testserver::ClaimOffer;
using testserver::HandStart;
using testserver::WildTile;

class HandStartEndToEnd : public EndToEnd, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        EndToEnd::SetUp();
        sound.requireExistingFiles = false;
        // Every blocking sleep first paints; the moments inside the animations are taken there.
        flush = clock.beforeBlockingSleep;
        clock.beforeBlockingSleep = [this] {
            if (flush) flush();
            if (duringSleep) duringSleep();
        };
    }
    // The window as the player sees it, saved as hand_start_<name>.png among the screenshots, from the
    // run with the client at seat 1.
    void shot(const QString& name) {
        if (GetParam() != 1) return;
        const QImage window = c().form().window.renderToImage();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(testing_support::SaveScreenshot(window, QStringLiteral("hand_start_%1.png").arg(name)));
    }
    QImage picture(const QString& entry) const {
        return platform::Picture::fromResource(platform::gifResourcePath(entry.toInt())).image();
    }

    std::function<void()> flush;
    std::function<void()> duringSleep;
};

TEST_P(HandStartEndToEnd, SeatsHandStartWildTileAndClaimOffer) {
    const int own = GetParam();
    server.ownSeat = own;
    int windSleeps = 0;
    duringSleep = [&] {
        // The seat-wind draw: the second pause shows the wind turned up.
        if (c().conn.SeriesCount != 5 || !c().form().MJ_Image[0].visible() || ++windSleeps != 2) return;
        // Four standing tiles in the middle of the board, one of them showing the own wind.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c().form().MJ_Image[i].rect(), QRectF(440 + 36 * i, 334, 36, 50)) << i;
        shot("seat_wind");
    };
    launch(commandLine());
    ASSERT_TRUE(lobbyGot(kPosted0x303));

    // After the seat list and the four records: the seat winds were drawn and the compass shows.
    ASSERT_TRUE(runUntil([&] { return c().conn.SeriesCount == 5; }));
    yx::MainForm& f = c().form();
    EXPECT_EQ(windSleeps, 2);
    EXPECT_EQ(c().table.Seats[0].SeatBit, 1 << own);
    for (int j = 0; j < 4; ++j) {
        const QByteArray account =
            (own - j + 4) % 4 == own
                ? QByteArray("player1")
                : server.others.value(((own - j + 4) % 4) - ((own - j + 4) % 4 > own ? 1 : 0));
        EXPECT_EQ(c().table.Seats[j].Name, QString::fromLatin1(account)) << j;
        EXPECT_EQ(c().table.Seats[j].SeatBit, 1 << ((own - j + 4) % 4)) << j;
        EXPECT_EQ(f.Nid[j].caption(), QStringLiteral("[云岫] ") + QString::fromLatin1(account)) << j;
    }
    EXPECT_TRUE(f.ZhiNan->visible());
    EXPECT_EQ(f.ZhiNan->picture().image(), picture(c().win.PicCompass[own]));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.MJ_Image[i].visible()) << "the draw hides its tiles again";
    shot("compass");

    // The hand start: the dealer at absolute seat 0.
    const int dealer = (own - 0 + 4) % 4;
    bool diceShot = false;
    duringSleep = [&] {
        if (!diceShot && f.Sai_Image[0].visible()) {
            diceShot = true;
            shot("dice");
        }
    };
    server.sendFrame(HandStart(1, {1, 1, 3, 4}, 2, 3));
    ASSERT_TRUE(lobbyGot(QStringLiteral("0x0467 posted")));
    ASSERT_TRUE(runUntil([&] { return c().table.Seats[dealer].Dealer == -1 && f.Host->visible(); }));
    EXPECT_TRUE(diceShot);
    const int front = yx::HandStartFrontPos(dealer, 1, 1, 3, 4);
    EXPECT_EQ(c().table.FrontDrawPos, front);
    EXPECT_EQ(c().table.BackDrawPos, (front + 134) % 136);
    EXPECT_TRUE(c().flags.HandRunning);
    EXPECT_EQ(c().conn.HandNo, 1);
    for (int p = 0; p < 136; ++p) ASSERT_TRUE(f.MJ_Image[p].visible()) << p;
    EXPECT_FALSE(f.Sai_Image[0].visible());
    EXPECT_TRUE(f.ZhiNan->visible());
    shot("walls");

    // The wild tile 4 characters with its indicator 3 characters.
    server.sendFrame(WildTile(0x44, 0x43));
    ASSERT_TRUE(runUntil([&] { return c().table.WildKnown && f.WL_Image->visible(); }));
    const int indicator = yx::IndicatorPosFor((front + 134) % 136, 2, 3);
    EXPECT_EQ(c().table.IndicatorPos, indicator);
    EXPECT_EQ(f.WL_Image->picture().image(), picture(c().win.PicTile[144 + 9 * 2 + 4 - 1]));
    EXPECT_EQ(f.MJ_Image[indicator].picture().image(),
              picture(c().win.PicTile[36 * (indicator / 34) + 9 * 2 + 3 - 1]));
    EXPECT_TRUE(f.MJ_Image[indicator].visible());
    EXPECT_EQ(c().table.SeenCount[2][3], 1);
    shot("wild");

    // A claim offer of a kong, a win and a pass: those buttons light and the countdown starts.
    server.sendFrame(ClaimOffer(1 << own, 0x91));
    ASSERT_TRUE(runUntil([&] { return c().conn.TickFlag[6]; }));
    for (int b : {2, 4, 5}) {
        EXPECT_TRUE(f.Operation[b].visible()) << b;
        EXPECT_TRUE(f.Operation[b].enabled()) << b;
        EXPECT_EQ(f.Operation[b].picture().image(), picture(c().win.PicOp[3 * b + 1])) << b;
    }
    EXPECT_TRUE(f.Operation[3].visible());
    EXPECT_FALSE(f.Operation[3].enabled());
    EXPECT_FALSE(f.Operation[0].visible());
    EXPECT_FALSE(f.Operation[1].visible());
    const int turn = c().flags.TurnSecs;
    EXPECT_EQ(f.Number->caption(), QString::number(turn));
    EXPECT_TRUE(f.Number->visible() && f.Time_Img->visible());
    shot("claim");
    const double t0 = clock.seconds();
    ASSERT_TRUE(runUntil([&] { return f.Number->caption() == QString::number(turn - 1); }));
    EXPECT_NEAR(clock.seconds() - t0, 1.0, 0.1) << "the countdown ticks once a second";
    EXPECT_FALSE(c().ended());
}

INSTANTIATE_TEST_SUITE_P(EveryOwnSeat, HandStartEndToEnd, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace e2e
