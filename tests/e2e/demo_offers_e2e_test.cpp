// The demo table over many hands, from the seat of a player who takes what it is offered: wins and kongs
// come every few hands, sometimes with several kong candidates at once, the turn's offer carries only
// what can be claimed, the score details carry the level texts and chat comes back as a server relays
// it. Also the rules' complete-hand check with the wild tile.
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "connection/message_types.h"
#include "demo_table.h"
#include "e2e_fixture.h"
#include "mahjong_rules.h"
#include "platform/gbk.h"
#include "table/tile_helpers.h"

namespace e2e {
namespace {

constexpr int kRedDragon = 0x15;

// A player on a plain TCP link that plays by the table's own picture of its hand: it claims every win and
// kong offered (the first candidate), passes the rest, discards as a robot would and is ready after
// every hand. It counts what it was offered.
class OfferTaker {
  public:
    OfferTaker(testserver::TestServer& server, testserver::DemoTable& table) : server_(server), table_(table) {
        QObject::connect(&socket_, &QTcpSocket::connected, [this] {
            send(yx::MsgLogin, {}, QByteArray("player1"));
        });
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            buffer_ += socket_.readAll();
            while (buffer_.size() >= yx::kFrameSize) {
                const yx::MessageFrame f = yx::FrameFromBytes(buffer_.left(yx::kFrameSize));
                buffer_.remove(0, yx::kFrameSize);
                handle(f);
            }
        });
        socket_.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    }

    void say(const QString& text, std::array<int, 4> params = {}) {
        send(yx::MsgChat, params, platform::encodeGbk(text));
    }

    int winOffers = 0, kongOffers = 0, severalKongs = 0, handsEnded = 0;
    std::vector<yx::MessageFrame> chat, details, frames;
    int emptyTurnOffers = 0, passOnlyOffers = 0, exposedKongOffers = 0, concealedKongOffers = 0;

  private:
    void send(int type, std::array<int, 4> params, const QByteArray& payload = {}) {
        socket_.write(yx::FrameBytes(testserver::Frame(type, 1 << server_.ownSeat, params, payload)));
    }
    void handle(const yx::MessageFrame& f) {
        const int type = yx::FrameType(f), seat = f[6] & 0x0F;
        frames.push_back(f);
        if (type == yx::MsgChat) chat.push_back(f);
        if (type == yx::MsgScoreDetail) details.push_back(f);
        if (type == yx::MsgHandCoins && ++coins_ % 4 == 0) {
            ++handsEnded;
            send(yx::MsgSeatStatus, {0, 0, 0, 1});
        }
        if (type != yx::MsgActionOffer || seat != 1 << server_.ownSeat) return;
        const int bits = yx::FrameParam(f, 0) & 0xFF;
        const std::vector<int> hand = table_.hand(server_.ownSeat);
        const int wild = table_.wildTile();
        if (bits == 1) ++passOnlyOffers;
        if (bits & 128) {
            ++winOffers;
            send(yx::MsgAction, {128, 0, 0, 0});
            return;
        }
        if (hand.size() % 3 != 2) {  // another seat's discard
            if (bits & 16) {
                ++kongOffers;
                ++exposedKongOffers;
                send(yx::MsgAction, {16, 0, 0, 0});
            } else {
                send(yx::MsgAction, {1, 0, 0, 0});
            }
            return;
        }
        if (bits == 0) ++emptyTurnOffers;
        std::vector<int> quads, singles;
        for (int t : hand) {
            if (t != wild && testserver::CountOf(hand, t) == 4 && testserver::CountOf(quads, t) == 0) quads.push_back(t);
            if ((t == kRedDragon || t == wild) && testserver::CountOf(singles, t) == 0) singles.push_back(t);
        }
        if (bits & (32 | 64)) {
            ++kongOffers;
            if (quads.size() + singles.size() >= 2) ++severalKongs;
            if (!quads.empty()) {
                ++concealedKongOffers;
                const int t = quads.front() | 0x2000;
                send(yx::MsgAction, {32, t, t, t});
                return;
            }
            if (!singles.empty() && singles.front() != wild) {
                send(yx::MsgAction, {64, 0, 0, singles.front() | 0x2000});
                return;
            }
        }
        if (bits) send(yx::MsgAction, {1, 0, 0, 0});
        send(yx::MsgDiscard, {0, 0, 0, testserver::ChooseDiscard(hand, wild) | 0x4000});
    }

    testserver::TestServer& server_;
    testserver::DemoTable& table_;
    QTcpSocket socket_;
    QByteArray buffer_;
    int coins_ = 0;
};

QString ChatText(const yx::MessageFrame& f) {
    QByteArray bytes;
    for (int i = yx::kPayloadStart; i < yx::kPayloadStart + 200 && f[i] != 0; ++i) bytes += static_cast<char>(f[i]);
    return platform::decodeGbk(bytes);
}

// The offer taker at the demo table (seed 7) at an absolute seat, hand after hand.
struct DemoEvening {
    explicit DemoEvening(int ownSeat) {
        server.ownSeat = ownSeat;
        listening = server.listen();
        testserver::DemoTable::Options o;
        o.seed = 7;
        o.paceMs = 0;
        o.startDelayMs = 10;
        table = std::make_unique<testserver::DemoTable>(server, o);
        table->onEvent = [this](const QString& e) { events << e; };
        player = std::make_unique<OfferTaker>(server, *table);
    }
    // Plays until hands have ended (or a minute has gone), with step run at every breath.
    void play(int hands, const std::function<void()>& step = {}) {
        QElapsedTimer since;
        since.start();
        while (player->handsEnded < hands && since.elapsed() < 60000) {
            breathe();
            if (step) step();
        }
    }
    testserver::TestServer server;
    bool listening = false;
    std::unique_ptr<testserver::DemoTable> table;
    std::unique_ptr<OfferTaker> player;
    QStringList events;
};

TEST(DemoOffers, WinsAndKongsComeEveryFewHands) {
    DemoEvening evening(1);
    ASSERT_TRUE(evening.listening);
    testserver::TestServer& server = evening.server;
    OfferTaker& player = *evening.player;
    const QStringList& events = evening.events;
    constexpr int kHands = 12;
    bool spoken = false;
    evening.play(kHands, [&] {
        if (!spoken && evening.table->handRunning()) {
            spoken = true;
            player.say(QStringLiteral("player1说道: 大家好"));
            player.say(QStringLiteral("player1对robot3说: 悄悄话"), {0, 1 << 3, 0, 0});
            player.say(QStringLiteral("player1说道: 再来一局！"), {1, 0, 'a', 5});
        }
    });
    ASSERT_EQ(player.handsEnded, kHands) << events.join(QStringLiteral("; ")).toStdString();
    const std::string story = events.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(events.filter(QStringLiteral("does not hold")).isEmpty()) << story;

    // Every few hands a win and a kong; kongs of both kinds, and a choice of kongs.
    EXPECT_GE(player.winOffers, kHands / 4) << story;
    EXPECT_GE(events.filter(QStringLiteral("win 1")).size(), kHands / 4) << story;
    EXPECT_GE(player.concealedKongOffers, kHands / 4);
    EXPECT_GE(player.exposedKongOffers, 1);
    EXPECT_GE(player.severalKongs, 1);
    // The turn's offer: nothing to claim is an offer without bits, never a lone pass.
    EXPECT_GT(player.emptyTurnOffers, kHands);
    EXPECT_EQ(player.passOnlyOffers, 0);

    // Four score details after every won hand, each with its seat's level text.
    ASSERT_FALSE(player.details.empty());
    for (const yx::MessageFrame& f : player.details) {
        QByteArray level;
        for (int i = 29; i < 45 && f[yx::kPayloadStart + i] != 0; ++i) level += static_cast<char>(f[yx::kPayloadStart + i]);
        const int seat = yx::BitIndex(f[6] & 0x0F);
        EXPECT_EQ(platform::decodeGbk(level), testserver::TestServer::seatLevel(seat));
    }

    // The three lines come back from the player's seat as sent (the whisper with its target, the quick
    // phrase with its voice code); the robots say quick phrases now and then.
    std::vector<yx::MessageFrame> own, robots;
    for (const yx::MessageFrame& f : player.chat) ((f[6] & 0x0F) == 1 << server.ownSeat ? own : robots).push_back(f);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(ChatText(own[0]), QStringLiteral("player1说道: 大家好"));
    EXPECT_EQ(ChatText(own[1]), QStringLiteral("player1对robot3说: 悄悄话"));
    EXPECT_EQ(yx::FrameParam(own[1], 1), 1 << 3);
    EXPECT_EQ(ChatText(own[2]), QStringLiteral("player1说道: 再来一局！"));
    EXPECT_EQ(yx::FrameParam(own[2], 0), 1);
    EXPECT_EQ(yx::FrameParam(own[2], 2), 'a');
    EXPECT_EQ(yx::FrameParam(own[2], 3), 5);
    ASSERT_FALSE(robots.empty());
    for (const yx::MessageFrame& f : robots) {
        EXPECT_EQ(yx::FrameParam(f, 0), 1);
        EXPECT_EQ(yx::FrameParam(f, 2), 'a');
        EXPECT_TRUE(ChatText(f).startsWith(QStringLiteral("robot"))) << ChatText(f).toStdString();
    }
}

// An amount of a result frame: eight bytes from payload byte at, least significant first.
long long Amount(const yx::MessageFrame& f, int at) {
    long long v = 0;
    for (int i = 7; i >= 0; --i) v = v * 256 + f[static_cast<std::size_t>(yx::kPayloadStart + at + i)];
    return v;
}

// Twelve hands of the demo, as a game server plays them: each hand start is followed by the seat event
// that names the dealer, and each result sheet adds up. A seat's coin result (its 总分) is what the win
// moved plus the concealed kongs' payments that its kong lines show (6 stakes to the kong's owner, 2 from
// each other seat); the coins of a won hand balance; a positive total pays 3% tax (whole coins, halves
// up), and the final score is what is left, so that 总分, 扣税 and 最终分 agree.
TEST(DemoResults, EveryHandNamesItsDealerAndEverySheetAddsUp) {
    DemoEvening evening(2);
    ASSERT_TRUE(evening.listening);
    const OfferTaker& player = *evening.player;
    constexpr int kHands = 12;
    // A hand counts as ended at its last coin frame, and its score details may still be on their way then:
    // one hand more is played, so that every sheet looked at below is whole.
    evening.play(kHands + 1);
    ASSERT_EQ(player.handsEnded, kHands + 1);

    // The frames of each hand, from its hand start on.
    std::vector<std::vector<yx::MessageFrame>> hands;
    for (const yx::MessageFrame& f : player.frames) {
        if (yx::FrameType(f) == yx::MsgHandStart) hands.emplace_back();
        if (!hands.empty()) hands.back().push_back(f);
    }
    ASSERT_GE(hands.size(), static_cast<std::size_t>(kHands));
    hands.resize(kHands);
    int won = 0, withKongs = 0, taxed = 0;
    for (std::size_t h = 0; h < hands.size(); ++h) {
        SCOPED_TRACE(h + 1);
        const std::vector<yx::MessageFrame>& frames = hands[h];
        ASSERT_GE(frames.size(), 2u);
        EXPECT_EQ(yx::FrameType(frames[1]), yx::MsgSeatStatus);
        EXPECT_EQ(yx::FrameParam(frames[1], 3), 2);
        EXPECT_EQ(frames[1][6] & 0x0F, frames[0][6] & 0x0F);  // the hand start's dealer

        std::array<long long, 4> total{}, final{}, kongs{};
        std::array<bool, 4> haveTotal{}, haveFinal{};
        int stake = 0, winner = -1;
        for (const yx::MessageFrame& f : frames) {
            const int seat = yx::BitIndex(f[6] & 0x0F);
            const auto at = static_cast<std::size_t>(seat);
            if (yx::FrameType(f) == yx::MsgAction && (yx::FrameParam(f, 0) & 0xFF) == 128 && winner < 0) winner = seat;
            if (yx::FrameType(f) == yx::MsgAction && (yx::FrameParam(f, 0) & 0xFF) == 32)
                for (int s = 0; s < 4; ++s) kongs[static_cast<std::size_t>(s)] += s == seat ? 6 : -2;
            if (yx::FrameType(f) == yx::MsgHandCoins) {
                total[at] = (yx::FrameParam(f, 1) & 0xFF) == 0 ? -Amount(f, 0) : Amount(f, 0);
                haveTotal[at] = true;
            }
            if (yx::FrameType(f) == yx::MsgScoreDetail) {
                stake = yx::FrameParam(f, 1);
                final[at] = f[yx::kPayloadStart + 28] == 2 ? -Amount(f, 20) : Amount(f, 20);
                haveFinal[at] = true;
            }
        }
        ASSERT_EQ(haveTotal, (std::array<bool, 4>{true, true, true, true}));
        if (winner < 0) {  // drawn: nothing moves, and no score details
            EXPECT_EQ(total, (std::array<long long, 4>{}));
            EXPECT_EQ(haveFinal, (std::array<bool, 4>{}));
            continue;
        }
        ++won;
        ASSERT_EQ(haveFinal, (std::array<bool, 4>{true, true, true, true}));
        EXPECT_EQ(stake, 5);
        long long sum = 0, winSum = 0;
        for (int s = 0; s < 4; ++s) {
            const auto at = static_cast<std::size_t>(s);
            const long long fromWin = total[at] - kongs[at] * stake;
            if (kongs[at] != 0) ++withKongs;
            sum += total[at];
            winSum += fromWin;
            if (s == winner)
                EXPECT_GT(fromWin, 0) << s;
            else
                EXPECT_LE(fromWin, 0) << s;
            const long long tax = total[at] > 0 ? (total[at] * 3 + 50) / 100 : 0;
            if (tax > 0) ++taxed;
            EXPECT_EQ(final[at], total[at] - tax) << s;
        }
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(winSum, 0);
    }
    // The run shows what it checks: won hands, kongs paid, taxes taken.
    EXPECT_GE(won, kHands / 4);
    EXPECT_GT(withKongs, 0);
    EXPECT_GE(taxed, won);
}

// Complete hands with and without the wild tile (0x23 here), and hands that are not.
TEST(DemoRules, CompleteHandsWithTheWildTile) {
    const struct {
        std::vector<int> tiles;
        bool complete;
    } cases[] = {
        {{0x11, 0x11, 0x11, 0x21, 0x22, 0x24, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x15, 0x15}, false},
        {{0x11, 0x11, 0x11, 0x21, 0x22, 0x23, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x15, 0x15}, true},   // the wild as 3
        {{0x11, 0x11, 0x23, 0x21, 0x22, 0x24, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x15, 0x15}, false},
        {{0x11, 0x11, 0x23, 0x21, 0x22, 0x23, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x15, 0x15}, true},   // East pong
        {{0x11, 0x23, 0x23, 0x24, 0x25, 0x26, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x15, 0x15}, true},   // two wilds
        {{0x23, 0x23, 0x28, 0x29, 0x41, 0x41, 0x41, 0x87, 0x88, 0x89, 0x15, 0x15, 0x15, 0x16}, true},   // 7 and 6
        {{0x23, 0x28, 0x29, 0x41, 0x41, 0x41, 0x87, 0x88, 0x89, 0x15, 0x15, 0x15, 0x16, 0x16}, true},   // 7-8-9 of bamboo
        {{0x28, 0x29, 0x21, 0x41, 0x41, 0x41, 0x87, 0x88, 0x89, 0x15, 0x15, 0x15, 0x16, 0x16}, false},  // no 8-9-1
        {{0x11, 0x12, 0x13, 0x41, 0x41, 0x41, 0x87, 0x88, 0x89, 0x15, 0x15, 0x15, 0x16, 0x16}, false},  // no wind run
        {{0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x16, 0x17, 0x17}, true},   // seven pairs
        {{0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x16, 0x17, 0x23}, true},   // with the wild
        {{0x11, 0x11, 0x12, 0x12, 0x13, 0x13, 0x14, 0x14, 0x15, 0x15, 0x16, 0x17, 0x21, 0x23}, false},
        {{0x23, 0x23}, true},                                                                            // a wild pair
        {{0x23, 0x15}, true},
        {{0x21, 0x22, 0x23}, false},  // 3n tiles
        {{0x41, 0x41, 0x41, 0x41, 0x23}, true},  // four of a kind, the wild as the pair's second
    };
    for (const auto& c : cases) {
        std::string name;
        for (int t : c.tiles) name += QString::number(t, 16).toStdString() + " ";
        EXPECT_EQ(testserver::IsCompleteHand(c.tiles, 0x23), c.complete) << name;
    }
}

}  // namespace
}  // namespace e2e
