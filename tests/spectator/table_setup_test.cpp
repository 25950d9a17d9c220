// The watched table's set-up from the four buffered player records.
#include <gtest/gtest.h>

#include "connection/dispatcher.h"
#include "connection/message_frame.h"
#include "platform/resources.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "server_frames.h"
#include "spectator/table_setup.h"
#include "support/test_client.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

namespace {

using testing_support::TestClient;
using testserver::Player;
using testserver::PlayerInfoFrame;

// Differs from the 500-odd ids of the other records, so exactly one record of a seated table
// carries it.
constexpr double kWatched = 900017;

// Account, nickname and coins are derived from the absolute seat, so a caption at any relative
// seat tells whose record landed there. Seat 2 gets a null title to cover the caption of a player
// without one, and gender alternates, 1 for even seats and 0 for odd ones.
Player Record(int seat, double id) {
    Player p;
    p.account = QByteArray("acct") + QByteArray::number(seat);
    p.nickname = QStringLiteral("棋手%1").arg(seat);
    p.title = seat == 2 ? QString() : QStringLiteral("云岫");
    p.coins = 1000 + seat;
    p.level = QStringLiteral("雀士");
    p.avatar = seat % 2 ? "w3" : "m10";
    p.gender = seat % 2 ? 0 : 1;
    p.playerId = id;
    return p;
}

struct Watching {
    TestClient t;
    yx::Client& c = t.c();
    // The watched player's id has to be in Players[0] before the first record arrives, since the
    // records themselves carry nothing but ids to tell him from the others.
    Watching() {
        t.sound.requireExistingFiles = false;
        testing_support::StartTableWindow(c);
        c.flags.IsSpectator = true;
        c.conn.Players[0].PlayerId = kWatched;
    }
    // The dispatcher is handed only the header, so the frame itself must already be in CurFrame
    // when it runs.
    void feed(const yx::MessageFrame& f) {
        c.conn.CurFrame = f;
        c.conn.RecvHeader = yx::ReadHeader(f);
        yx::RunGuarded(c, [&] { yx::DispatchServerMessage(c, c.conn.RecvHeader); });
    }
    // The four records of a table, the watched player at absolute seat w, arriving in seat order from
    // absolute seat `first` on.
    void seatTable(int w, int first) {
        // With w 2 and first 3 the bits arrive as 8, 1, 2, 4, so the watched player's record comes
        // last.
        for (int k = 0; k < 4; ++k) {
            const int a = (first + k) % 4;
            feed(PlayerInfoFrame(1 << a, Record(a, a == w ? kWatched : 500 + a)));
        }
    }
};

TEST(SpectatorSetup, PutsTheWatchedPlayerAtTheBottomWhereverHeSitsAndWhenHisRecordArrives) {
    for (int w = 0; w < 4; ++w)
        for (int first = 0; first < 4; ++first) {
            Watching s;
            ASSERT_FALSE(s.c.form().ZhiNan->visible());
            s.seatTable(w, first);
            // The compass turned to the watched player's seat.
            EXPECT_TRUE(s.c.form().ZhiNan->visible());
            EXPECT_EQ(s.c.form().ZhiNan->picture().image(),
                      platform::Picture::fromResource(platform::gifResourcePath(126 + w)).image());
            for (int r = 0; r < 4; ++r) {
                const int a = (w - r + 4) % 4;  // relative seat r holds absolute seat w - r
                SCOPED_TRACE(testing::Message() << "watched " << w << ", first " << first << ", seat " << r);
                EXPECT_EQ(s.c.table.Seats[r].SeatBit, 1 << a);
                EXPECT_EQ(s.c.table.Seats[r].Name, QStringLiteral("acct%1").arg(a));
                EXPECT_EQ(s.c.conn.Players[r].PlayerId, a == w ? kWatched : 500 + a);
                EXPECT_EQ(s.c.form().Nid[r].caption(),
                          (a == 2 ? QStringLiteral("[] ") : QStringLiteral("[云岫] ")) + QStringLiteral("棋手%1").arg(a));
                EXPECT_EQ(s.c.form().Cash[r].caption(), QStringLiteral("%1金币").arg(1000 + a));
                EXPECT_EQ(yx::Score(s.c).ID[r].caption(), QStringLiteral("棋手%1").arg(a));
                EXPECT_EQ(yx::Hero(s.c).ID[r].caption(), QStringLiteral("棋手%1").arg(a));
                // Every watched player has a voice of his sex.
                EXPECT_EQ(s.c.conn.Players[r].VoiceSet, QStringLiteral("27"));
                EXPECT_FALSE(s.c.conn.Players[r].VoiceId.isEmpty());
                EXPECT_EQ(s.c.conn.Players[r].VoiceSex, a % 2 ? 2 : 3);
            }
            EXPECT_FALSE(s.c.ended());
        }
}

TEST(SpectatorSetup, SkipsARecordWhoseSeatIsNotOneSeatAndIgnoresIt) {
    Watching s;
    // Bit 4 puts the watched player at absolute seat 2, so bit 8 (seat 3) belongs at relative seat
    // 3 and bit 2 (seat 1) at relative seat 1.
    s.feed(PlayerInfoFrame(4, Record(2, kWatched)));
    s.feed(PlayerInfoFrame(8, Record(3, 503)));
    s.feed(PlayerInfoFrame(7, Record(1, 501)));  // three seats at once
    // The id differs from the 501 of the rejected record, so Players[1] shows which of the two was
    // taken.
    s.feed(PlayerInfoFrame(2, Record(1, 502)));
    EXPECT_EQ(s.c.table.Seats[0].SeatBit, 4);
    EXPECT_EQ(s.c.table.Seats[3].SeatBit, 8);
    EXPECT_EQ(s.c.table.Seats[1].SeatBit, 2);
    EXPECT_EQ(s.c.conn.Players[1].PlayerId, 502);
    // Opposite is absolute seat 0, whose bit 1 is part of the mask 7; a zero here shows that the
    // mask was not split into its seats.
    EXPECT_EQ(s.c.table.Seats[2].SeatBit, 0);  // nobody placed opposite
    EXPECT_EQ(s.c.conn.Players[2].PlayerId, 0);
}

TEST(SpectatorSetup, TakesTheDealerAndTheWallPointersFromTheLatestSnapshot) {
    struct Case {
        int dealerBit, d0, d1, front, back;
    };
    // The watched player at absolute seat 2 (bit 4): bit 4 is relative seat 0, bit 8 relative seat 3.
    for (const Case k : {Case{4, 3, 4, 82, 80}, Case{8, 5, 2, 116, 114}, Case{0, 3, 4, 7, 9}}) {
        Watching s;
        // Start values that the case without a dealer must leave alone; it expects the same 7 and
        // 9 back.
        s.c.table.FrontDrawPos = 7;
        s.c.table.BackDrawPos = 9;
        s.c.table.Snapshot.ResumeDealer = k.dealerBit;
        s.c.table.Snapshot.ResumeDice[0] = k.d0;
        s.c.table.Snapshot.ResumeDice[1] = k.d1;
        s.seatTable(2, 0);
        EXPECT_EQ(s.c.table.FrontDrawPos, k.front);
        EXPECT_EQ(s.c.table.BackDrawPos, k.back);
        // The dealer is marked with -1, not 1. Bit 8 is absolute seat 3, so its mark belongs at (2
        // - 3 + 4) % 4 = 3.
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(s.c.table.Seats[r].Dealer, k.dealerBit && s.c.table.Seats[r].SeatBit == k.dealerBit ? -1 : 0);
    }
    // Whatever the dice bytes hold, the pointers stay on the wall.
    for (int d0 : {0, 6, 7, 255})
        for (int i = 0; i < 4; ++i) {
            // The second die is held at 255, the largest value of a byte, while the first runs
            // through ordinary and impossible throws.
            const int p = yx::SpectatorFrontPos(i, d0, 255);
            EXPECT_TRUE(p >= 0 && p < 136) << p;
        }
}

// Without the watched player's record nothing is placed and nobody is marked the dealer; the set-up
// still fills the labels and the spectator goes on.
TEST(SpectatorSetup, WithoutTheWatchedPlayersRecordNothingIsPlaced) {
    Watching s;
    s.c.table.FrontDrawPos = 7;
    s.c.table.Snapshot.ResumeDealer = 4;
    s.c.conn.Players[0].PlayerId = 12345;
    s.seatTable(2, 0);
    EXPECT_FALSE(s.c.ended());
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(s.c.table.Seats[r].SeatBit, 0) << r;
        EXPECT_EQ(s.c.table.Seats[r].Dealer, 0) << r;
    }
    EXPECT_EQ(s.c.table.FrontDrawPos, 7);
    EXPECT_FALSE(s.c.form().ZhiNan->visible());
}

TEST(SpectatorSetup, AFifthRecordEndsTheSpectator) {
    Watching s;
    s.seatTable(0, 0);
    EXPECT_FALSE(s.c.ended());
    // Bit 2 names a seat that is already filled. The check before this call ties the ending to the
    // fifth record alone.
    s.feed(PlayerInfoFrame(2, Record(1, 501)));
    EXPECT_TRUE(s.c.ended());
}

}  // namespace
