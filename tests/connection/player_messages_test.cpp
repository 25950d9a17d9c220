// The seat list and the player messages: seat bits and names for every own seat, the player records
// with their portraits and labels, newcomers, departures, ready signs, the table resets and the voices.
#include "connection/player_messages.h"

#include <gtest/gtest.h>

#include <QSet>

#include "connection/dispatcher.h"
#include "connection/frame_rings.h"
#include "platform/random_source.h"
#include "platform/resources.h"
#include "results/history_window.h"
#include "results/result_window.h"
#include "server_frames.h"
#include "support/test_client.h"
#include "window/main_form.h"
#include "window/start_up.h"
#include "support/table_window.h"

namespace {

using testing_support::TestClient;
using testserver::Frame;
using testserver::Player;
using testserver::PlayerInfoFrame;
using testserver::SeatName;
using yx::MessageFrame;

// Passes server frames through the real receive path and checks what the table, the result boards
// and the player state make of them. A table normally fills in two series: four seat names, which
// fix the seat bits by position, then four player records, which are placed by those bits.
// Position 0 is the own player, and the fourth record closes the series. The other tests start
// from that full table or from a partly filled one and send newcomers, departures, ready signs or
// a spectator's records. Time comes from the test clock, which also seeds the voice draw.
constexpr std::uint32_t kSysCommand = 0x112;
// These are the Windows system command codes, which arrive as the wParam of the message above.
constexpr std::uint32_t kMinimize = 0xF020;
constexpr std::uint32_t kRestore = 0xF120;

// Starts a table window with the own name "C" and offers helpers to send frames and to build
// player records.
class PlayerMessages : public ::testing::Test {
  protected:
    PlayerMessages() {
        // Lets sounds be requested although their files are not present in a test run.
        t.sound.requireExistingFiles = false;
        testing_support::StartTableWindow(c);
        // The client finds its own seat by comparing this name with the seat list, so it has to be
        // set before any seat name arrives.
        c.table.Seats[0].Name = QStringLiteral("C");
    }
    // A frame as the reader and the dispatcher take it from the link.
    void receive(const MessageFrame& f) {
        // Same three steps as on a live link: bytes into the receive ring, one message out of it,
        // then dispatch by its header. A handler may end the client, and RunGuarded lets the test
        // carry on and look at ended().
        yx::RunGuarded(c, [&] {
            yx::ReceiveBytes(c, yx::FrameBytes(f));
            yx::ReadServerMessage(c);
            yx::DispatchServerMessage(c, c.conn.RecvHeader);
        });
    }
    static Player player(const QByteArray& account, int gender = 1, const QByteArray& avatar = "m1") {
        Player p;
        p.account = account;
        // Account "B" becomes nickname "b君", so a check can tell which of the two was used.
        p.nickname = QString::fromLatin1(account).toLower() + QStringLiteral("君");
        p.title = QStringLiteral("侠客");
        p.avatar = avatar;
        p.gender = gender;
        p.coins = 2500;
        p.level = QStringLiteral("新手");
        return p;
    }
    // Four seat names for absolute seats 0-3, then the four records (the own one with seat value 15).
    void seatTable(const QList<QByteArray>& names, const QByteArray& own) {
        // Names go first because records are placed by the seat bits that the names establish.
        // Absolute seats 0 to 3 have the bits 1, 2, 4 and 8.
        for (int a = 0; a < 4; ++a) receive(SeatName(1 << a, names[a]));
        for (int a = 0; a < 4; ++a)
            receive(PlayerInfoFrame(names[a] == own ? 15 : 1 << a, player(names[a], a % 2)));
    }
    // Keeps only messages of kind 1 with the system command code, so plain posts to the lobby do
    // not disturb the comparison.
    std::vector<std::uint32_t> sentSysCommands() const {
        std::vector<std::uint32_t> out;
        for (const auto& r : t.lobby.received)
            if (r.message.kind == 1 && r.message.message == kSysCommand) out.push_back(r.message.wParam);
        return out;
    }
    // Looks the picture up through PicAvatar, the same table of resource numbers that belongs to
    // the client, so that images can be compared directly.
    QImage portrait(int n) const {
        return platform::Picture::fromResource(platform::gifResourcePath(c.win.PicAvatar[n].toInt())).image();
    }

    // The order of these three members matters: c refers into t and f into c, and C++ initialises
    // members in the order of declaration.
    TestClient t;
    yx::Client& c = t.c();
    yx::MainForm& f = c.form();
};

// Expected result for one own seat. Both arrays are indexed by position, with the own player at 0.
struct OwnSeatCase {
    QByteArray own;
    int bits[4];
    const char* names[4];
};

class SeatListMapping : public PlayerMessages, public ::testing::WithParamInterface<OwnSeatCase> {};

TEST_P(SeatListMapping, BitsNamesAndPositions) {
    const OwnSeatCase& k = GetParam();
    // Replaces the "C" from the constructor before the first seat name arrives.
    c.table.Seats[0].Name = QString::fromLatin1(k.own);
    seatTable({"A", "B", "C", "D"}, k.own);
    ASSERT_FALSE(c.ended());
    // Positions step down through the seat bits and wrap from 1 to 8. With C as own player (bit
    // 4), position 1 is B (2), position 2 is A (1) and position 3 is D (8).
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(c.table.Seats[j].SeatBit, k.bits[j]);
        EXPECT_EQ(c.table.Seats[j].Name, QString::fromLatin1(k.names[j]));
        // Each record lands at the position of its seat.
        const QString nick = QString::fromLatin1(k.names[j]).toLower() + QStringLiteral("君");
        EXPECT_EQ(c.conn.Players[j].Nickname, nick);
        EXPECT_EQ(f.Nid[j].caption(), QStringLiteral("[侠客] ") + nick);
        EXPECT_EQ(f.Cash[j].caption(), QStringLiteral("2500金币"));
        EXPECT_EQ(f.Level[j].caption(), QStringLiteral("新手"));
        EXPECT_EQ(yx::Score(c).ID[j].caption(), nick);
        EXPECT_EQ(yx::Hero(c).ID[j].caption(), nick);
        // All four records use avatar "m1", which is portrait 0.
        EXPECT_EQ(f.Tou[j].picture().image(), portrait(0));
    }
    // The series end: seat winds (1 s), the compass of the own seat, the result buttons, the voices.
    EXPECT_NEAR(t.clock.sleptSeconds(), 1.0, 1e-9);
    // The compass picture depends on the absolute seat: own player C has index 2 and so gets
    // resource 128.
    const int ownIndex = k.own[0] - 'A';
    EXPECT_EQ(f.ZhiNan->picture().image(),
              platform::Picture::fromResource(platform::gifResourcePath(126 + ownIndex)).image());
    EXPECT_TRUE(f.ZhiNan->visible());
    EXPECT_FALSE(c.win.ButtonOff[2]);
    EXPECT_FALSE(c.win.ButtonOff[5]);
    EXPECT_FALSE(c.win.ButtonOff[6]);
    // A finished series leaves 5, not 4: the count stands at 3 after three records, and the fourth
    // moves it on to the closing value.
    EXPECT_EQ(c.conn.SeriesCount, 5);
    EXPECT_FALSE(c.conn.AwaitInfos);
    // The records were built with genders 0 and 1 only, so the draw at the end of the series gives
    // a voice set to all four.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(c.conn.Players[j].VoiceSet, QStringLiteral("27"));
}

// One row per possible own seat. The rows hold the same four players, rotated so that the own one
// comes first.
INSTANTIATE_TEST_SUITE_P(EveryOwnSeat, SeatListMapping,
                         ::testing::Values(OwnSeatCase{"A", {1, 8, 4, 2}, {"A", "D", "C", "B"}},
                                           OwnSeatCase{"B", {2, 1, 8, 4}, {"B", "A", "D", "C"}},
                                           OwnSeatCase{"C", {4, 2, 1, 8}, {"C", "B", "A", "D"}},
                                           OwnSeatCase{"D", {8, 4, 2, 1}, {"D", "C", "B", "A"}}));

TEST_F(PlayerMessages, SeatListTakesTheHigherOfTwoOwnEntriesAndStartsANewHistory) {
    // Leftovers of an earlier table: a running total, a hand number and a history entry, all of
    // which a new seat list must remove.
    c.results.RunningTotal[2] = 500;
    c.conn.HandNo = 7;
    yx::Hero(c).Num->addItem(QStringLiteral("1"));
    // SeriesCount runs from 0 to 3 while the names arrive, giving the bits 1, 2, 4 and 8. "C"
    // therefore stands at bits 2 and 8, and 8 wins. Position 1 is then bit 4, which is "Y".
    for (const char* n : {"X", "C", "Y", "C"}) receive(SeatName(1 << (c.conn.SeriesCount), n));
    EXPECT_EQ(c.table.Seats[0].SeatBit, 8);
    EXPECT_EQ(c.table.Seats[1].Name, QStringLiteral("Y"));
    EXPECT_EQ(c.results.RunningTotal[2], 0);
    EXPECT_EQ(c.conn.HandNo, 0);
    EXPECT_EQ(yx::Hero(c).Num->count(), 0);
    // The button stays off while the player records are still awaited. The end of their series
    // turns it on again.
    EXPECT_TRUE(c.win.ButtonOff[2]);
}

TEST(PortraitNumber, AvatarCodes) {
    struct Case {
        const char* code;
        int portrait;
    };
    // "m" codes start at portrait 0 and "w" codes at 10, with the number counted from one: "m10"
    // is 9 and "w3" is 10 + 3 - 1 = 12. "w12" gives the same portrait as "w1", and "w0" comes out
    // as 9. Where the number is missing, has three digits or contains a letter, the result is 0.
    const Case cases[] = {{"m1", 0},  {"m10", 9}, {"w3", 12},  {"m12", 0}, {"w12", 10},
                          {"w0", 9},  {"m9", 8},  {"w10", 19}, {"m0", 0},  {"mx", 0},
                          {"w1x", 0}, {"m", 0},   {"w123", 0}, {"", 0}};
    for (const Case& k : cases)
        EXPECT_EQ(yx::PortraitNumber(QString::fromLatin1(k.code)), k.portrait) << k.code;
}

TEST_F(PlayerMessages, RecordShowsThePortraitOfItsCodeOnTableAndBoards) {
    seatTable({"A", "B", "C", "D"}, "C");
    Player p = player("B", 0, "w3");
    // Seat bit 2 is B, who sits at position 1 when C is the own player. The new code must reach
    // the table and both boards.
    receive(PlayerInfoFrame(2, p));
    EXPECT_EQ(f.Tou[1].picture().image(), portrait(12));
    EXPECT_EQ(yx::Score(c).Tou[1].picture().image(), portrait(12));
    EXPECT_EQ(yx::Hero(c).Tou[1].picture().image(), portrait(12));
    receive(PlayerInfoFrame(2, player("B", 1, "m0")));  // no portrait -1: the first one
    EXPECT_EQ(f.Tou[1].picture().image(), portrait(0));
    EXPECT_FALSE(c.ended());
}

TEST_F(PlayerMessages, OwnSeatBitFillsNothingButCountsAndOddSeatValuesAreIgnored) {
    for (int a = 0; a < 4; ++a) receive(SeatName(1 << a, QByteArray(1, char('A' + a))));
    // Seat value 15 marks the own record, which fills position 0. The result is kept to prove that
    // the frames below leave it unchanged.
    receive(PlayerInfoFrame(15, player("C")));
    const yx::PlayerInfo own = c.conn.Players[0];
    receive(PlayerInfoFrame(3, player("Q")));  // two bits: no seat
    EXPECT_EQ(c.conn.Players[0], own);
    EXPECT_EQ(c.table.Seats[0].Name, QStringLiteral("C"));
    receive(PlayerInfoFrame(4, player("Z")));  // the own seat bit: the series counts it
    EXPECT_EQ(c.conn.Players[0], own);
    // Three records so far, with the values 15, 3 and 4. The count includes the two that filled
    // nothing.
    EXPECT_EQ(c.conn.SeriesCount, 3);
    receive(PlayerInfoFrame(1, player("A")));
    EXPECT_EQ(c.conn.SeriesCount, 5) << "the fourth record ends the series";
    // The own bit is 4, so bit 1 lies two steps down, at position 2.
    EXPECT_EQ(c.conn.Players[2].Account, QStringLiteral("A"));
}

TEST_F(PlayerMessages, NewcomersFillFreePositionsAndTheThirdStartsTheTable) {
    // No seat list is sent here, so the own seat bit is set by hand and positions 1 to 3 start
    // free.
    c.table.Seats[0].SeatBit = 1;
    f.window.minimize();
    // Seat value 0 marks a newcomer, who takes the lowest free position instead of one derived
    // from a seat bit.
    receive(PlayerInfoFrame(0, player("N1")));
    EXPECT_EQ(c.table.Seats[1].Name, QStringLiteral("N1"));
    EXPECT_EQ(c.conn.OthersSeated, 1);
    // A second record with the same account must not take another position or raise the count.
    receive(PlayerInfoFrame(0, player("N1")));  // already shown
    EXPECT_EQ(c.conn.OthersSeated, 1);
    receive(PlayerInfoFrame(0, player("N2")));
    EXPECT_EQ(c.table.Seats[2].Name, QStringLiteral("N2"));
    EXPECT_TRUE(sentSysCommands().empty());
    // The third newcomer completes the table. That brings the client window back, minimises the
    // lobby, clears the table and announces the start.
    receive(PlayerInfoFrame(0, player("N3")));
    EXPECT_EQ(c.table.Seats[3].Name, QStringLiteral("N3"));
    EXPECT_EQ(c.conn.OthersSeated, 3);
    EXPECT_FALSE(f.window.minimized());
    // Once by the restored window's resize handler, once by the newcomer handling itself.
    EXPECT_EQ(sentSysCommands(), (std::vector<std::uint32_t>{kMinimize, kMinimize}));
    EXPECT_TRUE(c.conn.TableCleared);
    EXPECT_EQ(f.Sysmsg[0].item(0), QStringLiteral("游戏将在15秒内开始"));

    // No free position is left: a fourth newcomer is ignored; the table is not cleared again.
    const unsigned long long epoch = c.epoch();
    receive(PlayerInfoFrame(0, player("N4")));
    EXPECT_EQ(c.conn.OthersSeated, 3);
    for (int j = 1; j <= 3; ++j) EXPECT_NE(c.table.Seats[j].Name, QStringLiteral("N4"));
    EXPECT_EQ(c.table.Seats[0].Name, QStringLiteral("C"));
    EXPECT_EQ(c.epoch(), epoch);
}

TEST_F(PlayerMessages, DepartureClearsThePositionWithATimedLine) {
    seatTable({"A", "B", "C", "D"}, "C");
    c.conn.OthersSeated = 3;
    c.conn.TableCleared = true;
    c.conn.TickFlag[7] = true;
    c.conn.Players[1].VoiceId = QStringLiteral("30");
    f.OK[1].setVisible(true);
    // Moves the clock to 12:03:09.5. The line below shows "12:3:9", without leading zeros and
    // without the half second.
    t.clock.advance(12 * 3600 + 3 * 60 + 9.5 - t.clock.timeOfDay());  // 12:03:09
    receive(Frame(21, 0, {}, "B"));
    EXPECT_EQ(f.Sysmsg[0].item(0), QStringLiteral("b君退出了游戏 12:3:9"));
    EXPECT_TRUE(c.table.Seats[1].Name.isEmpty());
    EXPECT_TRUE(f.Nid[1].caption().isEmpty());
    EXPECT_TRUE(f.Cash[1].caption().isEmpty());
    EXPECT_TRUE(f.Level[1].caption().isEmpty());
    EXPECT_TRUE(f.Tou[1].picture().isNull());
    EXPECT_FALSE(f.OK[1].visible());
    // Only the displayed data is wiped. Account, title and voice id outlive the departure, so an
    // entry in Players does not prove that someone sits there. The seat name does.
    const yx::PlayerInfo& p = c.conn.Players[1];
    EXPECT_TRUE(p.Nickname.isEmpty() && p.Avatar.isEmpty() && p.LevelText.isEmpty());
    EXPECT_EQ(p.Coins, 0);
    EXPECT_EQ(p.Account, QStringLiteral("B"));
    EXPECT_EQ(p.Title, QStringLiteral("侠客"));
    EXPECT_EQ(p.VoiceId, QStringLiteral("30"));
    EXPECT_EQ(c.conn.OthersSeated, 2);
    EXPECT_FALSE(c.conn.TableCleared);
    EXPECT_FALSE(c.conn.TickFlag[7]);

    // An empty name clears nobody; the own name ends the program at once.
    receive(Frame(21, 0, {}, ""));
    EXPECT_EQ(c.conn.OthersSeated, 2);
    EXPECT_FALSE(c.ended());
    receive(Frame(21, 0, {}, "C"));
    EXPECT_TRUE(c.ended());
    EXPECT_TRUE(sentSysCommands().empty()) << "no lobby restore";
    EXPECT_TRUE(t.boxes.shown.isEmpty());
}

TEST_F(PlayerMessages, SpectatorEndsWithAMessageWhenAnyoneLeaves) {
    c.flags.IsSpectator = true;
    // The name matches no seat, and the client still ends: a spectator stops watching whoever
    // leaves.
    receive(Frame(21, 0, {}, "nobody"));
    EXPECT_EQ(t.boxes.shown, QStringList{QStringLiteral("有用户退出，旁观结束！")});
    EXPECT_TRUE(c.ended());
}

TEST_F(PlayerMessages, ReadySignsAndTheAllReadyReset) {
    seatTable({"A", "B", "C", "D"}, "C");
    receive(Frame(23, 0, {0, 0, 0, 1}, "B"));
    EXPECT_TRUE(f.OK[1].visible());
    receive(Frame(23, 0, {0, 0, 0, 1}, "nobody"));
    // A ready value of 0 must not raise the sign, even though A is seated.
    receive(Frame(23, 0, {0, 0, 0, 0}, "A"));  // not ready: no sign
    EXPECT_FALSE(f.OK[2].visible());
    receive(Frame(23, 0, {0, 0, 0, 1}, "A"));
    receive(Frame(23, 0, {0, 0, 0, 1}, "D"));
    // All three other signs are up at this point. HandStarted is still unset, and that alone holds
    // the reset back.
    EXPECT_FALSE(c.conn.TableCleared) << "before the first hand the three signs clear nothing";

    c.conn.HandStarted = 1;
    c.conn.SeriesCount = 2;
    // Even a frame that reports "not ready" leads to the reset, since the three signs from before
    // are up and a hand has now been played.
    receive(Frame(23, 0, {0, 0, 0, 0}, "A"));
    EXPECT_TRUE(c.conn.TableCleared);
    EXPECT_EQ(c.conn.SeriesCount, 0);
    // After the reset, button 2 shows the picture listed under entry 6 of PicButton.
    EXPECT_EQ(f.AnNiu[2].picture().image(),
              platform::Picture::fromResource(platform::gifResourcePath(c.win.PicButton[6].toInt())).image());
}

TEST_F(PlayerMessages, ReadyFlagOfARecordShowsTheSign) {
    c.table.Seats[0].SeatBit = 1;
    Player p = player("B");
    p.ready = true;
    // With own bit 1, the step down wraps round to 8, which makes this seat position 1. The record
    // also fills in the name, with no seat list before it.
    receive(PlayerInfoFrame(8, p));  // the seat on the right
    EXPECT_TRUE(f.OK[1].visible());
    EXPECT_EQ(c.table.Seats[1].Name, QStringLiteral("B"));
}

TEST_F(PlayerMessages, VoicesPerSexAndTheirCopies) {
    // Two players of gender 0, one of gender 1 and one with a value that belongs to neither.
    const int genders[4] = {0, 0, 1, 2};
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 4; ++i) {
            c.conn.Players[i].Gender = static_cast<std::uint8_t>(genders[i]);
            // Marker values: where they survive the draw, the voice was left untouched.
            c.conn.Players[i].VoiceSet = QStringLiteral("99");
            c.conn.Players[i].VoiceId = QStringLiteral("77");
        }
        // The draw is seeded from the time of day, so moving the clock gives each round a
        // different one.
        t.clock.advance(0.137);
        yx::DrawPlayerVoices(c);
        const QSet<QString> ids{"10", "20", "30", "40"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.conn.Players[i].VoiceSet, QStringLiteral("27"));
            EXPECT_TRUE(ids.contains(c.conn.Players[i].VoiceId));
        }
        // Gender 0 gives VoiceSex 2, and gender 1 gives 3. The odd gender value at position 3 also
        // ends with 3, although its voice set and id are kept.
        EXPECT_EQ(c.conn.Players[0].VoiceSex, 2);
        EXPECT_EQ(c.conn.Players[2].VoiceSex, 3);
        // Another gender value keeps the record's voice.
        EXPECT_EQ(c.conn.Players[3].VoiceSet, QStringLiteral("99"));
        EXPECT_EQ(c.conn.Players[3].VoiceId, QStringLiteral("77"));
        EXPECT_EQ(c.conn.Players[3].VoiceSex, 3);
        // The results keep a copy of the ids, including the one that was not drawn.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.results.SavedVoiceId[i], c.conn.Players[i].VoiceId);
    }
}

// Two players of one sex never get one voice number in a draw: when the draw repeats a number the
// first free one is taken. The expected voices follow the same random stream, with that rule.
TEST_F(PlayerMessages, OneSexNeverSharesAVoiceNumberInADraw) {
    // Six voice numbers share four ids: numbers 4 and 5 repeat "10" and "20". Uniqueness applies
    // to the number, so two players of one sex can still end up with the same id.
    static const char* const kId[6] = {"10", "20", "30", "40", "10", "20"};
    const int genders[4] = {0, 1, 0, 1};
    int repeats = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 4; ++i) c.conn.Players[i].Gender = static_cast<std::uint8_t>(genders[i]);
        t.clock.advance(0.311);
        platform::RandomSource twin;
        // Seeded after the clock has moved and before DrawPlayerVoices runs, so both streams start
        // from the same time and yield the same values.
        twin.seed(t.clock.timeOfDay());
        bool used[2][6] = {};
        QString expected[4];
        bool repeated = false;
        // Positions must be visited in this order, with one value taken for each, or the twin
        // stream falls out of step with the client's.
        for (int i = 0; i < 4; ++i) {
            const int choices = genders[i] == 0 ? 6 : 5;
            // Gender 0 chooses among six numbers, gender 1 among five. A value of 0.5 gives 3 (id
            // "40") for the first and 2.5, cut to 2 (id "30"), for the second.
            int k = static_cast<int>(twin.unit() * choices);
            if (used[genders[i]][k]) {
                repeated = true;
                // On a repeat no new random value is taken. If number 3 comes up twice for one
                // gender, the second player gets number 0.
                for (int j = 0; j < choices; ++j)
                    if (!used[genders[i]][j]) {
                        k = j;
                        break;
                    }
            }
            used[genders[i]][k] = true;
            expected[i] = QString::fromLatin1(kId[k]);
        }
        repeats += repeated;
        yx::DrawPlayerVoices(c);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.conn.Players[i].VoiceId, expected[i]) << round << " " << i;
    }
    // Guards the test itself: without a single repeat in 40 rounds, the rule for repeats would not
    // have been exercised.
    EXPECT_GT(repeats, 0) << "some draw repeated a number";
}

// After a hand, a player record that finds the other three ready signs shown clears the table.
TEST_F(PlayerMessages, ARecordAfterAllReadyClearsTheTable) {
    seatTable({"A", "B", "C", "D"}, "C");
    // The series before ended without a hand. Setting this flag and raising the signs by hand
    // creates the state after a hand with everyone ready.
    c.conn.HandStarted = 1;
    c.conn.TableCleared = false;
    for (int r = 1; r <= 3; ++r) f.OK[r].setVisible(true);
    const unsigned long long epoch = c.epoch();
    // An ordinary record, without a ready flag of its own, is enough to set off the check.
    receive(PlayerInfoFrame(2, player("B")));
    EXPECT_TRUE(c.conn.TableCleared);
    EXPECT_GT(c.epoch(), epoch) << "the table was reset";
}

// The end of the record series enables the result buttons, which a new table had disabled.
TEST_F(PlayerMessages, TheSeriesEndEnablesTheResultButtons) {
    // Both buttons are switched off by hand, so that finding them on later can only be the work of
    // the series end.
    c.win.ButtonOff[5] = true;
    c.win.ButtonOff[6] = true;
    for (int a = 0; a < 4; ++a) receive(SeatName(1 << a, QByteArray(1, char('A' + a))));
    // Three of the four records, with the own one sent as 15. The buttons must still be off after
    // these.
    for (int a = 0; a < 3; ++a) receive(PlayerInfoFrame(a == 2 ? 15 : 1 << a, player(QByteArray(1, char('A' + a)))));
    EXPECT_TRUE(c.win.ButtonOff[5]);
    receive(PlayerInfoFrame(8, player("D")));
    EXPECT_FALSE(c.win.ButtonOff[5]);
    EXPECT_FALSE(c.win.ButtonOff[6]);
}

// A record that fills no position still counts: the series ends with the fourth record all the same.
TEST_F(PlayerMessages, AnUnplaceableFourthRecordStillEndsTheSeries) {
    for (int a = 0; a < 4; ++a) receive(SeatName(1 << a, QByteArray(1, char('A' + a))));
    receive(PlayerInfoFrame(15, player("C")));
    receive(PlayerInfoFrame(1, player("A")));
    receive(PlayerInfoFrame(2, player("B")));
    // This record cannot be placed, yet it is the fourth, and the series must not wait for
    // another.
    receive(PlayerInfoFrame(3, player("Q")));  // two seat bits: no position
    EXPECT_EQ(c.conn.SeriesCount, 5);
    EXPECT_FALSE(c.conn.AwaitInfos);
    EXPECT_TRUE(f.ZhiNan->visible()) << "the seat winds were drawn";
}

// A newcomer after a departure takes the free position, never a seated player's, and the count of
// others shown is the number of filled positions, so the table full brings the window forward.
TEST_F(PlayerMessages, ANewcomerTakesTheFreePositionAfterADeparture) {
    seatTable({"A", "B", "C", "D"}, "C");  // positions 1-3: B, A, D
    EXPECT_EQ(c.conn.OthersSeated, 0) << "seat-list records are no newcomers";
    receive(Frame(21, 0, {}, "D"));
    // The count stood at 0 before D left. It is taken from the filled positions, so it becomes 2
    // instead of dropping below zero.
    EXPECT_EQ(c.conn.OthersSeated, 2);
    f.window.minimize();
    // Earlier messages are dropped so that the check below sees only what the newcomer's arrival
    // sends.
    t.lobby.received.clear();
    receive(PlayerInfoFrame(0, player("N")));
    EXPECT_EQ(c.table.Seats[3].Name, QStringLiteral("N"));
    EXPECT_EQ(c.table.Seats[1].Name, QStringLiteral("B"));
    EXPECT_EQ(c.conn.Players[1].Nickname, QStringLiteral("b君"));
    EXPECT_EQ(c.conn.OthersSeated, 3);
    EXPECT_FALSE(f.window.minimized()) << "the full table comes forward";
    EXPECT_FALSE(sentSysCommands().empty());
    // Departures never take the count below zero.
    for (const char* who : {"A", "B", "N", "N"}) receive(Frame(21, 0, {}, who));
    EXPECT_EQ(c.conn.OthersSeated, 0);
    receive(PlayerInfoFrame(0, player("M")));
    // With positions 1 to 3 all free again, the lowest one is taken.
    EXPECT_EQ(c.table.Seats[1].Name, QStringLiteral("M"));
    EXPECT_EQ(c.conn.OthersSeated, 1);
}

TEST_F(PlayerMessages, SpectatorKeepsFourRecordsAndAFifthEndsTheProgram) {
    c.flags.IsSpectator = true;
    // A spectator recognises the watched player by this id, not by name or by seat value 15.
    c.conn.Players[0].PlayerId = 77;
    // A, B and C arrive with the bits 2, 4 and 8. Until the fourth record is there, they are only
    // stored as raw frames.
    for (int a = 0; a < 3; ++a) receive(PlayerInfoFrame(1 << (a + 1), player(QByteArray(1, char('A' + a)))));
    EXPECT_TRUE(c.table.Seats[1].Name.isEmpty()) << "the first three are only kept";
    // Byte 3 holds the message type, so 20 in the third slot shows that the third record was
    // stored there.
    EXPECT_EQ(c.conn.WatchFrames[2][3], 20);
    Player watched = player("W");
    watched.playerId = 77;
    // The fourth record has the watched id and bit 1, so the others are placed relative to bit 1:
    // C (8) at position 1, B (4) at 2 and A (2) at 3.
    receive(PlayerInfoFrame(1, watched));
    // The watched player at the bottom, the others by their seat bits.
    EXPECT_EQ(c.table.Seats[0].Name, QStringLiteral("W"));
    EXPECT_EQ(c.table.Seats[1].Name, QStringLiteral("C"));
    EXPECT_EQ(c.table.Seats[3].Name, QStringLiteral("A"));
    EXPECT_EQ(c.form().Nid[2].caption(), QStringLiteral("[侠客] b君"));
    EXPECT_FALSE(c.ended());
    // A spectator's table takes four records. One more ends the client, and the lobby window is
    // restored on the way out.
    receive(PlayerInfoFrame(2, player("V")));
    EXPECT_TRUE(c.ended());
    EXPECT_EQ(sentSysCommands(), std::vector<std::uint32_t>{kRestore});
}

}  // namespace
