// End to end, watching a table: a spectator's command line against the scripted server over loopback,
// the four player records placing the watched player at the bottom wherever he sits, a whole hand with
// every kind of meld checked against the table's invariants after every message, the reveal of the
// watched player's real tiles and the results; and of the spectator's own frames only its login,
// keep-alives and the leave frame reach the server.
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

#include "connection/message_types.h"

#include "demo_table.h"
#include "e2e_fixture.h"
#include "hand_frames.h"
#include "snapshot_frames.h"
#include "spectator/table_setup.h"
#include "spectator_feed.h"
#include "support/table_invariants.h"
#include "window/main_form.h"

namespace e2e {
namespace {

using testserver::Frame;
using yx::MessageFrame;
using testserver::Step;

constexpr double kWatchedId = 4100233;
constexpr int kChow = 4, kPong = 8, kExposedKong = 16, kConcealedKong = 32, kSingleKong = 64, kWin = 128;

// The frames of one hand as the server sends them to a spectator, written from the watched player's
// side: place r is the RelativeSeat the spectator sees, and the script keeps each place's hidden tiles
// so that the reveal names them all.
class WatchedHandScript {
public:
    explicit WatchedHandScript(int watchedSeat) : w_(watchedSeat) {}

    int bit(int r) const { return 1 << ((w_ - r + 4) % 4); }
    void send(const MessageFrame& f) { steps.push_back(Step::send(f)); }

    void records() {
        for (int a = 0; a < 4; ++a) {
            testserver::Player p;
            p.account = QByteArray("seat") + QByteArray::number(a);
            p.nickname = QStringLiteral("座%1").arg(a);
            p.gender = a % 2;
            p.avatar = a % 2 ? "m2" : "w4";
            p.coins = 3000 + a;
            p.playerId = a == w_ ? kWatchedId : 100 + a;
            send(testserver::PlayerInfoFrame(1 << a, p));
        }
    }
    void deal(int r, std::vector<int> tiles) {
        for (std::size_t i = 0; i < tiles.size(); i += 4) {
            std::array<int, 4> p{};
            for (int k = 0; k < 4; ++k) p[k] = r == 0 ? tiles[i + k] : 0;
            send(Frame(1, bit(r), p));
        }
        for (int t : tiles) hidden_[r].push_back(t);
    }
    void draw(int r, int tile) {
        send(Frame(5, bit(r), {0, 0, 0, r == 0 ? tile : 0}));
        hidden_[r].push_back(tile);
    }
    void discard(int r, int tile) {
        send(Frame(2, bit(r), {0, 0, 0, tile}));
        take(r, tile, 1);
    }
    void op(int r, int code, int t0, int t1, int t2, int fromHand) {
        send(Frame(7, bit(r), {code, t0, t1, t2}));
        if (code == kChow) {
            take(r, t0, 1);
            take(r, t1, 1);
        } else if (fromHand > 0) {
            take(r, t2, fromHand);
        }
    }
    // The hidden tiles of the three others, four a message, the last of them in parameter 0.
    void reveal() {
        for (int r = 1; r <= 3; ++r) {
            const std::vector<int>& h = hidden_[r];
            for (std::size_t i = 0; i < h.size(); i += 4) {
                std::array<int, 4> p{};
                for (std::size_t j = 0; j < 4 && i + j < h.size(); ++j) p[3 - j] = h[i + j];
                send(Frame(15, bit(r), p, i == 0 && r == 1 ? QByteArray(5, '\0') : QByteArray()));
            }
        }
    }
    void results(int winner) {
        for (int r = 0; r < 4; ++r) {
            const long long v = r == winner ? 30 : -10;
            QByteArray payload;
            unsigned long long m = static_cast<unsigned long long>(v < 0 ? -v : v);
            for (int i = 0; i < 8; ++i, m >>= 8) payload += static_cast<char>(m & 0xFF);
            send(Frame(9, bit(r), {0, v < 0 ? 0 : 1, 0, 0}, payload));
        }
        for (int r = 0; r < 4; ++r) {
            QByteArray payload(46, '\0');
            payload[20] = static_cast<char>(r == winner ? 30 : 10);
            payload[28] = static_cast<char>(r == winner ? 0 : 2);
            if (r == winner) payload[4] = 2;
            send(Frame(17, bit(r), {0, 5, 0, 1}, payload));
        }
    }
    const std::vector<int>& hidden(int r) const { return hidden_[static_cast<std::size_t>(r)]; }
    // Place r as a snapshot gives it: no melds, its hidden tiles, its discards, the wall counts.
    void restore(int r, const std::vector<int>& tiles, int discards, int front, int back) {
        send(testserver::ResumeSeat(bit(r), discards, front, back, {}, tiles));
        hidden_[static_cast<std::size_t>(r)] = tiles;
    }

    std::vector<Step> steps;

private:
    void take(int r, int tile, int n) {
        auto& h = hidden_[static_cast<std::size_t>(r)];
        for (int k = 0; k < n; ++k) {
            auto it = std::find(h.begin(), h.end(), tile);
            ASSERT_NE(it, h.end()) << "place " << r << " does not hold 0x" << std::hex << tile;
            h.erase(it);
        }
    }
    int w_;
    std::array<std::vector<int>, 4> hidden_;
};

// A spectator's command line: five fields, then the id of the player to watch.
QString SpectatorLine(quint16 port) {
    return QStringLiteral("watcher$pass-word$127.0.0.1$%1$一号桌$%2").arg(port).arg(kWatchedId, 0, 'f', 0);
}

class WatchingATable : public EndToEnd, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        sound.requireExistingFiles = false;
        server.seatOnLogin = false;
    }
    QString spectatorLine() const { return SpectatorLine(server.port()); }
};

// The hand: the watched player deals; place 3 (on his right) plays after him, then 2, then 1. The others'
// tiles are real too, so the reveal can name them.
void ScriptHand(WatchedHandScript& h) {
    const std::vector<int> watched = {0x81, 0x81, 0x81, 0x25, 0x25, 0x25, 0x11, 0x13,
                                      0x14, 0x17, 0x17, 0x83, 0x88, 0x29};
    const std::vector<int> right = {0x88, 0x88, 0x15, 0x21, 0x22, 0x23, 0x21, 0x45, 0x46, 0x47, 0x12, 0x12, 0x86};
    const std::vector<int> top = {0x16, 0x16, 0x16, 0x16, 0x41, 0x42, 0x44, 0x49, 0x84, 0x85, 0x26, 0x27, 0x28};
    const std::vector<int> left = {0x43, 0x44, 0x29, 0x82, 0x82, 0x82, 0x87, 0x87, 0x89, 0x89, 0x24, 0x24, 0x81};
    h.send(testserver::HandStart(h.bit(0), {3, 4, 2, 5}, 2, 3));
    const std::vector<const std::vector<int>*> hands = {&watched, &left, &top, &right};
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 4; ++k) {
            const int r = (4 - k) % 4;
            const auto& all = *hands[static_cast<std::size_t>(r)];
            h.deal(r, std::vector<int>(all.begin() + 4 * round, all.begin() + 4 * round + 4));
        }
    for (int k = 0; k < 4; ++k) {
        const int r = (4 - k) % 4;
        h.draw(r, (*hands[static_cast<std::size_t>(r)])[12]);
    }
    h.draw(0, watched[13]);
    h.send(testserver::WildTile(0x29, 0x28));

    // The watched player lays his wild tile aside, draws a replacement and discards.
    h.op(0, kSingleKong, 0, 0, 0x29, 1);
    h.draw(0, 0x89);
    h.discard(0, 0x88);
    // Place 3 pongs it and discards; place 2 draws, konging its four green dragons.
    h.op(3, kPong, 0x88, 0x88, 0x88, 2);
    h.discard(3, 0x47);
    h.draw(2, 0x48);
    h.op(2, kConcealedKong, 0x16, 0x16, 0x16, 4);
    h.draw(2, 0x83);
    h.discard(2, 0x42);
    // Place 1 chows the 2 of characters and throws a 1 of dots, which the watched player kongs.
    h.op(1, kChow, 0x43, 0x44, 0x42, 0);
    h.discard(1, 0x81);
    h.op(0, kExposedKong, 0x81, 0x81, 0x81, 3);
    h.draw(0, 0x26);
    h.send(testserver::ClaimOffer(h.bit(0), 0x81));  // an offer of the watched player's: not the spectator's
    h.discard(0, 0x13);
    // Place 3 draws a red dragon and lays it aside, then a tile that adds to its pong.
    h.draw(3, 0x15);
    h.op(3, kSingleKong, 0, 0, 0x15, 1);
    h.draw(3, 0x48);
    h.discard(3, 0x48);
    h.draw(2, 0x44);
    h.discard(2, 0x44);
    // Place 1 lays its wild tile aside; the watched player draws the fourth 5 of bamboo and kongs.
    h.draw(1, 0x21);
    h.op(1, kSingleKong, 0, 0, 0x29, 1);
    h.draw(1, 0x22);
    h.discard(1, 0x87);
    h.draw(0, 0x25);
    h.op(0, kConcealedKong, 0x25, 0x25, 0x25, 4);
    h.draw(0, 0x27);
    h.discard(0, 0x14);
    h.draw(3, 0x88);
    h.op(3, kSingleKong, 0, 0, 0x88, 1);
    h.draw(3, 0x17);
    h.discard(3, 0x86);
    h.draw(2, 0x49);
    h.discard(2, 0x49);
    // Place 1 draws and wins.
    h.draw(1, 0x23);
    h.op(1, kWin, 0, 0, 0x23, 0);
}

TEST_P(WatchingATable, AWholeHandOfTheWatchedTable) {
    const int w = GetParam();
    WatchedHandScript h(w);
    h.steps.push_back(Step::expect(yx::MsgLogin));
    h.records();
    ScriptHand(h);
    h.reveal();
    h.results(1);
    server.run(h.steps);

    launch(spectatorLine());
    ASSERT_FALSE(c().ended());
    EXPECT_TRUE(c().flags.IsSpectator);
    testing_support::InvariantWatch watch(c());
    const bool settled = runUntil([&] {
        watch.step();
        return c().ended() || (server.scriptDone() && !c().flags.HandRunning && c().conn.HandNo == 1);
    });
    ASSERT_TRUE(settled) << "script at its end: " << server.scriptDone();
    ASSERT_FALSE(c().ended());
    EXPECT_GT(watch.checked, 60);
    EXPECT_TRUE(watch.problems.empty()) << testing_support::Describe(watch.problems);

    // The watched player at the bottom, the others around him by their seat bits.
    for (int r = 0; r < 4; ++r) {
        const int a = (w - r + 4) % 4;
        EXPECT_EQ(c().table.Seats[r].SeatBit, 1 << a);
        EXPECT_EQ(c().form().Nid[r].caption(), QStringLiteral("[] 座%1").arg(a));
        EXPECT_TRUE(c().form().Cash[r].caption().endsWith(QStringLiteral("金币")));
    }
    // The reveal shows the watched player's real tiles, face up, in his hand's order.
    const yx::SeatRecord& own = c().table.Seats[0];
    std::vector<int> shown;
    for (int i = own.FirstConcealed; i < own.FirstConcealed + own.ConcealedCount; ++i) shown.push_back(own.Slot[i].Tile);
    std::vector<int> want = h.hidden(0);
    std::sort(shown.begin(), shown.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(shown, want);
    EXPECT_EQ(c().flags.WinnerSeat, 1);
    EXPECT_EQ(own.MeldEnd, 9);  // two kongs laid
    EXPECT_EQ(c().table.Seats[0].WildPileCount, 1);
    EXPECT_EQ(c().table.Seats[3].RedCount, 1);
    EXPECT_EQ(c().table.Seats[1].WildPileCount, 1);
    // The results: the board shows the hand, without a continue countdown.
    EXPECT_FALSE(c().conn.TickFlag[7]);

    // The spectator's inputs send nothing: the start button after the results, the send button, a tile.
    c().form().Chat->setText(QStringLiteral("hi"));
    c().form().AnNiu[0].onClick();
    c().form().AnNiu[2].onClick();
    platform::MouseEvent press;
    press.button = platform::MouseButton::Left;
    c().form().MJ_Image[own.Slot[own.FirstConcealed].ImageNo].onMouseDown(press);
    clock.advance(20);

    // The lobby asks the spectator to leave: the leave frame goes, then the table is left.
    lobby.post(0x303);
    ASSERT_TRUE(lobbyGot(kPosted0x400));
    ASSERT_TRUE(runUntil([&] { return server.receivedOfType(yx::MsgSeatStatus).size() == 1; }));
    for (const MessageFrame& f : server.received()) {
        const int type = yx::FrameType(f);
        EXPECT_TRUE(type == yx::MsgLogin || type == yx::MsgKeepAlive || type == yx::MsgSeatStatus) << type;
        if (type == yx::MsgSeatStatus) {
            MessageFrame leave{};
            leave[3] = yx::MsgSeatStatus;
            leave[6] = static_cast<std::uint8_t>(1 << w);
            EXPECT_EQ(f, leave) << "the leave frame, byte for byte";
        }
    }
    EXPECT_FALSE(server.receivedOfType(yx::MsgKeepAlive).empty());
    EXPECT_EQ(server.receivedOfType(yx::MsgLogin).size(), 1u);
}

// A spectator who comes in during a hand: the table message first, the four records (the set-up takes the
// snapshot's dealer and dice), the four seats, and the hand goes on, its discards shown for a second and
// the others' claims announced for two.
TEST_F(EndToEnd, ASpectatorJoinsARunningHandThroughTheSnapshot) {
    sound.requireExistingFiles = false;
    server.seatOnLogin = false;
    WatchedHandScript h(1);
    h.steps.push_back(Step::expect(yx::MsgLogin));
    h.send(testserver::ResumeTable(h.bit(0), 3, 5, 0x29, 0x28));
    h.records();
    // The watched player dealt and discarded once; every place holds 13 tiles. The pool: 52 hand tiles,
    // the indicator and the one discard; no tile has come from the back (back count 135).
    const std::vector<std::vector<int>> tiles = {
        {0x81, 0x81, 0x82, 0x83, 0x25, 0x25, 0x26, 0x11, 0x13, 0x14, 0x17, 0x17, 0x88},
        {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x12, 0x12, 0x21, 0x22, 0x23, 0x86, 0x87},
        {0x47, 0x47, 0x11, 0x16, 0x16, 0x21, 0x24, 0x27, 0x28, 0x84, 0x85, 0x89, 0x49},
        {0x15, 0x15, 0x17, 0x48, 0x48, 0x29, 0x29, 0x26, 0x27, 0x24, 0x84, 0x85, 0x86}};
    for (int r = 0; r < 4; ++r) h.restore(r, tiles[static_cast<std::size_t>(r)], r == 0 ? 1 : 0, 54, 135);
    h.draw(3, 0x47);
    h.discard(3, 0x47);
    h.op(2, kPong, 0x47, 0x47, 0x47, 2);
    h.discard(2, 0x11);
    h.draw(1, 0x49);
    h.discard(1, 0x49);
    h.draw(0, 0x13);
    h.discard(0, 0x88);
    server.run(h.steps);

    launch(SpectatorLine(server.port()));
    testing_support::InvariantWatch watch(c());
    ASSERT_TRUE(runUntil([&] {
        watch.step();
        return c().ended() || (server.scriptDone() && c().conn.RecvReadPos == c().conn.RecvWritePos &&
                               c().flags.LastDiscard == 0x88);
    }));
    ASSERT_FALSE(c().ended());
    EXPECT_TRUE(c().table.Snapshot.SnapshotLaid);
    EXPECT_TRUE(watch.problems.empty()) << testing_support::Describe(watch.problems);
    EXPECT_GE(watch.checked, 8);
    // The set-up took the dealer and the dice of the table message: the first draw after the snapshot
    // took the image after the 54 of the pool (the right-hand player's 14th tile, which he discarded).
    EXPECT_EQ(c().table.Seats[0].Dealer, -1);
    const int front = yx::SpectatorFrontPos(0, 3, 5);
    const yx::SeatRecord& right = c().table.Seats[3];
    EXPECT_EQ(right.Slot[right.FirstConcealed + 13].ImageNo, (front + 54) % 136);
    // Four discards shown for a second each, the pong of the place opposite announced for two.
    EXPECT_DOUBLE_EQ(clock.sleptSeconds(), 4 * 1.0 + 2.0);
    EXPECT_EQ(c().table.Seats[2].MeldEnd, 7);
}

// The demo table's spectators: a table of four robots, watched from one of them, through a whole hand.
TEST_F(EndToEnd, ASpectatorFollowsTheDemoTable) {
    sound.requireExistingFiles = false;
    testserver::SpectatorFeed feed(server, 2);
    ASSERT_TRUE(feed.listen());
    testserver::DemoTable::Options o;
    o.noPlayer = true;
    o.paceMs = 30;  // real milliseconds, a pace the spectator's virtual time keeps up with
    o.startDelayMs = 100;
    o.nextHandMs = 600000;
    testserver::DemoTable table(server, o);
    table.watchWith(feed);
    QStringList events;
    table.onEvent = [&](const QString& e) { events << e; };

    launch(QStringLiteral("watcher$pass-word$127.0.0.1$%1$演示桌$%2").arg(feed.port()).arg(testserver::SpectatorFeed::playerId(2)));
    testing_support::InvariantWatch watch(c());
    const bool settled = runUntil(
        [&] {
            watch.step();
            return c().ended() || (c().conn.HandNo == 1 && !c().flags.HandRunning && !events.filter(QRegularExpression(QStringLiteral("^(win|drawn)"))).isEmpty());
        },
        60000);
    ASSERT_TRUE(settled) << events.join(QStringLiteral(", ")).toStdString();
    ASSERT_FALSE(c().ended());
    EXPECT_EQ(feed.watching(), 1);
    EXPECT_EQ(c().table.Seats[0].SeatBit, 4);
    EXPECT_GT(watch.checked, 60);
    EXPECT_TRUE(watch.problems.empty()) << testing_support::Describe(watch.problems);
}

// A spectator who comes to the demo table during a hand gets the hand through the snapshot and follows
// it to its end.
TEST_F(EndToEnd, ASpectatorComesToTheDemoTableDuringAHand) {
    sound.requireExistingFiles = false;
    testserver::SpectatorFeed feed(server, 1);
    ASSERT_TRUE(feed.listen());
    testserver::DemoTable::Options o;
    o.noPlayer = true;
    o.paceMs = 30;
    o.startDelayMs = 0;
    o.nextHandMs = 600000;
    o.seed = 5;
    o.robotsWin = false;  // the hand runs to its empty wall
    testserver::DemoTable table(server, o);
    table.watchWith(feed);
    QStringList events;
    table.onEvent = [&](const QString& e) { events << e; };

    // A first spectator starts the table; a few moves later the client comes in.
    QTcpSocket first;
    first.connectToHost(QHostAddress::LocalHost, feed.port());
    ASSERT_TRUE(first.waitForConnected(5000));
    MessageFrame login{};
    login[3] = yx::MsgLogin;
    first.write(yx::FrameBytes(login));
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < 800) breathe();
    ASSERT_FALSE(events.isEmpty());

    launch(QStringLiteral("watcher$pass-word$127.0.0.1$%1$演示桌$%2").arg(feed.port()).arg(testserver::SpectatorFeed::playerId(1)));
    testing_support::InvariantWatch watch(c());
    const bool over = runUntil(
        [&] {
            watch.step();
            return c().ended() || (!events.filter(QStringLiteral("drawn")).isEmpty() && c().conn.RecvReadPos == c().conn.RecvWritePos &&
                                   c().conn.DetailMsgCount == 0 && c().conn.ResultMsgCount == 0 && c().table.Snapshot.SnapshotLaid);
        },
        60000);
    ASSERT_TRUE(over) << events.join(QStringLiteral(", ")).toStdString() << "; laid " << c().table.Snapshot.SnapshotLaid
                      << ", ended " << c().ended() << ", results " << c().conn.ResultMsgCount << ", ring "
                      << c().conn.RecvWritePos - c().conn.RecvReadPos << ", login " << c().flags.LoginOk
                      << testing_support::Describe(watch.problems);
    ASSERT_FALSE(c().ended());
    EXPECT_TRUE(c().table.Snapshot.SnapshotLaid);
    EXPECT_GT(watch.checked, 20);
    EXPECT_TRUE(watch.problems.empty()) << testing_support::Describe(watch.problems);
}

INSTANTIATE_TEST_SUITE_P(EverySeat, WatchingATable, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "watched_seat_" + std::to_string(i.param); });

}  // namespace
}  // namespace e2e
