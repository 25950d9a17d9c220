// End to end, automatic play: a turn whose answer time runs out is passed and discarded, and a whole
// robot-mode hand (a concealed kong, a discard, a win on a discard, the reveal and the results) runs to
// the next ready message without a stall.
#include <QSet>

#include "connection/message_types.h"
#include "connection/scheduler.h"
#include "e2e_fixture.h"
#include "hand_frames.h"
#include "table/game_reset.h"
#include "window/table_reset.h"

namespace e2e {
namespace {

using testserver::Frame;
using testserver::Step;
using yx::MessageFrame;

// Seat bits: the client sits at absolute seat 0; the turn goes on to bits 2, 4 and 8.
constexpr int kOwn = 1;
constexpr int kTurnOrder[4] = {1, 2, 4, 8};

// The dealer's 14 tiles: four 1s of dots, complete groups, a pair and two 5s of characters.
constexpr std::array<int, 14> kDealt = {0x81, 0x42, 0x25, 0x13, 0x81, 0x43, 0x26,
                                        0x13, 0x81, 0x44, 0x27, 0x45, 0x45, 0x81};

QString robotCommandLine(quint16 port) {
    return QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(port);
}

// The hand start with dealer, the deal of three rounds of four and one more tile to each seat in turn
// from the dealer (the client's tiles from kDealt), the dealer's fourteenth tile, and the wild tile.
std::vector<Step> dealSteps(int dealer) {
    int order[4];
    int first = 0;
    while (kTurnOrder[first] != dealer) ++first;
    for (int i = 0; i < 4; ++i) order[i] = kTurnOrder[(first + i) % 4];
    std::vector<Step> s;
    s.push_back(Step::send(testserver::HandStart(dealer, {3, 4, 2, 5}, 2, 3)));
    int next = 0;
    for (int round = 0; round < 3; ++round)
        for (int bit : order) {
            std::array<int, 4> tiles{};
            if (bit == kOwn)
                for (auto& t : tiles) t = kDealt[static_cast<std::size_t>(next++)];
            s.push_back(Step::send(Frame(yx::MsgDeal, bit, tiles)));
        }
    for (int bit : order)
        s.push_back(Step::send(Frame(yx::MsgDraw, bit, {0, 0, 0, bit == kOwn ? kDealt[12] : 0})));
    s.push_back(Step::send(Frame(yx::MsgDraw, dealer, {0, 0, 0, dealer == kOwn ? kDealt[13] : 0})));
    s.push_back(Step::send(testserver::WildTile(0x49, 0x48)));
    return s;
}

bool isAction(const MessageFrame& f, int op) { return yx::FrameParam(f, 0) == op; }

// Type 9: a seat's coin result, two's complement, least significant byte first.
MessageFrame coinResult(int bit, long long amount) {
    QByteArray payload;
    auto v = static_cast<unsigned long long>(amount);
    for (int i = 0; i < 8; ++i, v >>= 8) payload += static_cast<char>(v & 0xFF);
    return Frame(yx::MsgHandCoins, bit, {0, 1, 0, 0}, payload);
}

// Type 17: a seat's score details in coins at stake 5; column 6 is 1 for the seat that discarded the
// winning tile.
MessageFrame scoreDetail(int bit, int column6) {
    QByteArray payload(46, '\0');
    payload[4] = static_cast<char>(column6);
    return Frame(yx::MsgScoreDetail, bit, {0, 5, 0, 1}, payload);
}

class AutoPlayEndToEnd : public EndToEnd {
  protected:
    // Logs in, waits until the seat list has given the client its seat, and clears the table for the
    // first hand as the start button does.
    void seat(const QString& line) {
        launch(line);
        ASSERT_TRUE(lobbyGot(kPosted0x303));
        ASSERT_TRUE(
            runUntil([&] { return c().table.Seats[0].SeatBit == kOwn && c().conn.SeriesCount == 5; }));
        yx::RunGuarded(c(), [&] {
            yx::ClearTableForNewHand(c());
            yx::ResetTableView(c());
            yx::ResetGameStateAndBuffers(c());
            c().conn.TableCleared = true;
        });
    }
    bool scriptDone() {
        return runUntil([&] { return server.scriptDone() || !server.failure().isEmpty(); }, 30000);
    }
};

TEST_F(AutoPlayEndToEnd, ATimedOutTurnIsPassedAndTheDrawnTileDiscarded) {
    seat(commandLine());
    // The left-hand seat deals and discards; the client draws a 9 of bamboo and is offered a pass.
    std::vector<Step> s = dealSteps(8);
    s.push_back(Step::send(Frame(yx::MsgDiscard, 8, {0, 0, 0, 0x31})));
    s.push_back(Step::send(Frame(yx::MsgDraw, kOwn, {0, 0, 0, 0x29})));
    s.push_back(Step::send(testserver::ClaimOffer(kOwn, 0x01)));
    s.push_back(Step::expect(yx::MsgAction, QStringLiteral("the pass of the open offer"),
                             [](const MessageFrame& f) { return isAction(f, 1); }));
    s.push_back(
        Step::expect(yx::MsgDiscard, QStringLiteral("the drawn tile discarded"),
                     [](const MessageFrame& f) { return yx::FrameParam(f, 3) == 0x4029 && f[6] == kOwn; }));
    server.run(std::move(s));
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(server.failure().toStdString(), "");
    EXPECT_FALSE(c().ended());
    EXPECT_EQ(c().table.Seats[0].ConcealedCount, 13);
    EXPECT_FALSE(c().flags.MayDiscard);
    EXPECT_EQ(server.receivedOfType(yx::MsgAction).size(), 1u);
}

TEST_F(AutoPlayEndToEnd, ARobotHandRunsToItsEndWithoutAStall) {
    seat(robotCommandLine(server.port()));
    ASSERT_TRUE(c().flags.RobotMode);

    // The own turn with a concealed kong on offer: the robot takes it.
    std::vector<Step> s = dealSteps(kOwn);
    s.push_back(Step::send(testserver::ClaimOffer(kOwn, 0x21)));
    s.push_back(Step::expect(yx::MsgAction, QStringLiteral("the concealed kong"), [](const MessageFrame& f) {
        return isAction(f, 32) && yx::FrameParam(f, 1) == 0x2081;
    }));
    // The kong is confirmed, the replacement tile drawn, and the turn offered again: the robot passes and
    // discards a tile it holds.
    int discarded = 0;
    s.push_back(Step::send(Frame(yx::MsgAction, kOwn, {32, 0x81, 0x81, 0x81})));
    s.push_back(Step::send(Frame(yx::MsgDraw, kOwn, {0, 0, 0, 0x46})));
    s.push_back(Step::send(testserver::ClaimOffer(kOwn, 0x01)));
    s.push_back(Step::expect(yx::MsgAction, QStringLiteral("the pass"),
                             [](const MessageFrame& f) { return isAction(f, 1); }));
    s.push_back(
        Step::expect(yx::MsgDiscard, QStringLiteral("a discard"), [&discarded](const MessageFrame& f) {
            discarded = yx::FrameParam(f, 3) & 0xFF;
            static const QSet<int> held = {0x42, 0x43, 0x44, 0x45, 0x25, 0x26, 0x27, 0x13, 0x46};
            return (yx::FrameParam(f, 3) & 0x4000) && held.contains(discarded);
        }));
    server.run(std::move(s));
    ASSERT_TRUE(scriptDone());
    ASSERT_EQ(server.failure().toStdString(), "");
    EXPECT_EQ(c().table.Seats[0].ConcealedCount, 10);

    // The next seat draws and discards a 5 of characters, which the robot wins on; the hand is revealed
    // and settled, and the ready countdown sends the ready message.
    s.clear();
    s.push_back(Step::send(Frame(yx::MsgDiscard, kOwn, {0, 0, 0, discarded})));
    s.push_back(Step::send(Frame(yx::MsgDraw, 2, {0, 0, 0, 0})));
    s.push_back(Step::send(Frame(yx::MsgDiscard, 2, {0, 0, 0, 0x45})));
    s.push_back(Step::send(testserver::ClaimOffer(kOwn, 0x81)));
    s.push_back(Step::expect(yx::MsgAction, QStringLiteral("the win"),
                             [](const MessageFrame& f) { return isAction(f, 128); }));
    s.push_back(Step::send(Frame(yx::MsgAction, kOwn, {128, 0, 0, 0x45})));
    const std::array<int, 13> others = {0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x14,
                                        0x14, 0x14, 0x16, 0x16, 0x17, 0x17};
    for (int bit : {2, 4, 8})
        for (int i = 0; i < 13; i += 4) {
            std::array<int, 4> p{};
            for (int j = 0; j < 4 && i + j < 13; ++j)
                p[static_cast<std::size_t>(3 - j)] = others[static_cast<std::size_t>(i + j)];
            s.push_back(Step::send(Frame(yx::MsgRevealTiles, bit, p, QByteArray("\x21\x22", 2))));
        }
    for (int bit : kTurnOrder)
        s.push_back(Step::send(coinResult(bit, bit == kOwn ? 300 : bit == 2 ? -300 : 0)));
    for (int bit : kTurnOrder) s.push_back(Step::send(scoreDetail(bit, bit == 2 ? 1 : 0)));
    server.run(std::move(s));
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(server.failure().toStdString(), "");

    // The three other hands are revealed and the hand is settled with the robot as its winner.
    ASSERT_TRUE(runUntil([&] { return c().conn.TickFlag[yx::BlockReadyCountdown]; }));
    EXPECT_FALSE(c().ended());
    EXPECT_EQ(c().flags.WinnerSeat, 0);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(c().table.Seats[r].ConcealedCount, 0) << "seat " << r;
        EXPECT_EQ(c().table.RevealTiles[r][12], 0x17) << "seat " << r;
    }
    EXPECT_EQ(c().table.Seats[0].HandCoins, 300);

    // The ready countdown runs out: the client is ready for the next hand.
    server.run(
        {Step::expect(yx::MsgSeatStatus, QStringLiteral("ready for the next hand"),
                      [](const MessageFrame& f) { return yx::FrameParam(f, 3) == 1 && f[6] == kOwn; })});
    ASSERT_TRUE(scriptDone());
    EXPECT_EQ(server.failure().toStdString(), "");
    EXPECT_FALSE(c().ended());
}

}  // namespace
}  // namespace e2e
