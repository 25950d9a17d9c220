// The demo table: a whole hand played by the test server against the client, with three robot seats
// that draw, discard, claim and win with tiles they really hold, claim offers for the client where its
// hand allows a kong or a win, and a wall that runs out.
//
// The wall follows the client's picture of it: after the deal and the wild indicator, the front of the
// wall holds 84 - 2w tiles and its back 2w - 3 (w the wild dice total); a replacement draw takes the
// back while it lasts, then the front. When a turn's draw finds the front empty, the wall has run out
// and the hand is drawn.
//
// The rigged opening (for the end-to-end test): the client deals, holding four 1s of dots, three 5s of
// bamboo and a 7 of characters; the right-hand robot holds a pair of 7s of characters
// (it pongs the client's 7), the robot opposite four East winds and a red dragon (a concealed kong and a
// red-dragon kong on its first turn), and the left-hand robot the fourth 5 of bamboo, which it discards
// first (the client is offered the kong and can pass). Robots do not win in the first twelve turns.
#include "demo_table.h"

#include <QTimer>
#include <algorithm>
#include <array>

#include "connection/message_types.h"
#include "mahjong_rules.h"
#include "platform/gbk.h"
#include "server_frames.h"
#include "spectator_feed.h"
#include "test_server.h"

namespace testserver {

namespace {

constexpr int kOpPass = 1, kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32,
              kOpSingleKong = 64, kOpWin = 128;
constexpr int kRedDragon = 0x15;
constexpr int kRoomStake = 5;  // the room's unit: a concealed kong takes two from each other seat
constexpr int kTaxPercent = 3;

// The tax on a seat's positive total, whole coins, halves up.
long long Tax(long long total) { return total > 0 ? (total * kTaxPercent + 50) / 100 : 0; }

// The eight bytes of an amount, least significant first.
QByteArray AmountBytes(long long v) {
    QByteArray bytes;
    unsigned long long m = static_cast<unsigned long long>(v < 0 ? -v : v);
    for (int i = 0; i < 8; ++i, m >>= 8) bytes += static_cast<char>(m & 0xFF);
    return bytes;
}

// Takes one tile of code out of the pool (the first one); false when there is none.
bool Take(std::vector<int>& pool, int code) {
    const auto it = std::find(pool.begin(), pool.end(), code);
    if (it == pool.end()) return false;
    pool.erase(it);
    return true;
}

}  // namespace

DemoTable::DemoTable(TestServer& server, Options options)
    : server_(server), opt_(options), rng_(options.seed), chatRng_(options.seed + 1) {
    server_.othersSitDown = true;
    previous_ = server_.onFrame;
    server_.onFrame = [this](const yx::MessageFrame& f) {
        if (previous_) previous_(f);
        onFrame(f);
    };
}

DemoTable::~DemoTable() { server_.onFrame = previous_; }

void DemoTable::event(const QString& what) {
    if (onEvent) onEvent(what);
}

void DemoTable::later(std::function<void()> step, int ms) {
    const unsigned long long gen = generation_;
    QTimer::singleShot(ms, this, [this, gen, step = std::move(step)] {
        if (gen == generation_) step();
    });
}

void DemoTable::send(int type, int seat, std::array<int, 4> params, const QByteArray& payload) {
    server_.sendFrame(Frame(type, seat, params, payload));
    if (feed_) feed_->tableFrame(type, seat, params, payload);
}

void DemoTable::sendTiles(int seat, const std::vector<int>& tiles) {
    const bool mine = seat == own_;
    std::array<int, 4> named{};
    if (tiles.size() == 4)
        std::copy(tiles.begin(), tiles.end(), named.begin());
    else
        named[3] = tiles.at(0);
    const int type = tiles.size() == 4 ? yx::MsgDeal : yx::MsgDraw;
    server_.sendFrame(Frame(type, bit(seat), mine ? named : std::array<int, 4>{}));
    if (feed_) feed_->tiles(type, seat, named);
}

void DemoTable::watchWith(SpectatorFeed& feed) {
    feed_ = &feed;
    feed.handRunning = [this] { return running_; };
    feed.onLogin = [this] {
        if (!opt_.noPlayer || started_) return;
        started_ = true;
        later([this] { startHand(); }, opt_.startDelayMs);
    };
    if (opt_.noPlayer) {
        own_ = -1;
        opt_.luck = false;  // the lucky deals are the player's
        server_.seatOnLogin = false;
    }
}

void DemoTable::announce(int seat, int op, int t0, int t1, int t2) {
    send(yx::MsgAction, bit(seat), {op, t0, t1, t2});
    if (op == kOpConcealedKong) seats_[static_cast<std::size_t>(seat)].concealedKongs += 1;
    noteMeld(seat, op, t0, t1, t2);
}

void DemoTable::onFrame(const yx::MessageFrame& f) {
    const int type = yx::FrameType(f);
    const int p0 = yx::FrameParam(f, 0) & 0xFF, p1 = yx::FrameParam(f, 1) & 0xFF, p3 = yx::FrameParam(f, 3);
    if (opt_.noPlayer) return;  // nobody plays: the table is only watched
    if (type == yx::MsgRelogin) {
        sendSnapshot();
        return;
    }
    if (type == yx::MsgLogin) {
        own_ = server_.ownSeat;
        for (int s = 0; s < 4; ++s) seats_[static_cast<std::size_t>(s)].robot = s != own_;
        if (!started_) {
            started_ = true;
            dealer_ = opt_.rigged ? own_ : 0;
            later([this] { startHand(); }, opt_.startDelayMs);
        }
        return;
    }
    if (type == yx::MsgChat) {
        chat_.relay(f);
        return;
    }
    if (type == yx::MsgSeatStatus) {
        if ((p3 & 0xFF) == 1 && wait_ == Wait::Ready) {
            wait_ = Wait::Nothing;
            later([this] { startHand(); }, std::max(opt_.paceMs, 1));
        }
        return;
    }
    if (type == yx::MsgAction && wait_ == Wait::OwnTurn) {
        clientTurnRequest(f);
        return;
    }
    if (type == yx::MsgAction && wait_ == Wait::Claim) {
        Seat& me = seats_[static_cast<std::size_t>(own_)];
        int claim = kOpPass;
        if (p0 == kOpExposedKong && CountOf(me.concealed, lastDiscard_) >= 3) claim = kOpExposedKong;
        if (p0 == kOpWin) {
            std::vector<int> with = me.concealed;
            with.push_back(lastDiscard_);
            if (IsCompleteHand(with, wild_)) claim = kOpWin;
        }
        clientClaim_ = claim;
        wait_ = Wait::Nothing;
        resolveClaims();
        return;
    }
    if (type == yx::MsgDiscard && wait_ == Wait::OwnTurn) {
        (void)p1;
        clientDiscard(p3 & 0xFF);
    }
}

void DemoTable::startHand() {
    ++generation_;
    ++hands_;
    running_ = true;
    wait_ = Wait::Nothing;
    turns_ = 0;
    for (Seat& s : seats_) {
        s.concealed.clear();
        s.pongs.clear();
        s.melds = 0;
        s.forcedDiscards.clear();
        s.exposed.clear();
        s.piled = 0;
        s.concealedKongs = 0;
    }
    std::uniform_int_distribution<int> die(1, 6);
    const std::array<int, 4> dice = {die(rng_), die(rng_), die(rng_), die(rng_)};
    const int w0 = die(rng_), w1 = die(rng_);
    const int w = w0 + w1;
    dice_ = dice;
    clientWall_.start((own_ - dealer_ + 4) % 4, dice);
    discards_ = 0;
    droppedThisHand_ = away_ = false;

    // The tiles of the deal, in the order the seats receive them, then the indicator and the wall.
    std::vector<int> pool = FullTileSet();
    std::shuffle(pool.begin(), pool.end(), rng_);
    std::array<std::vector<int>, 4> dealt;
    int indicator = 0;
    const bool rig = opt_.rigged && hands_ == 1 && own_ >= 0;
    luck_.clear();
    if (rig) {
        const int right = next(own_), top = next(right), left = next(top);
        dealt[static_cast<std::size_t>(own_)] = {0x81, 0x81, 0x81, 0x81, 0x25, 0x25, 0x25,
                                                 0x47, 0x13, 0x14, 0x16, 0x17, 0x83, 0x88};
        dealt[static_cast<std::size_t>(right)] = {0x47, 0x47};
        dealt[static_cast<std::size_t>(top)] = {0x11, 0x11, 0x11, 0x11, kRedDragon};
        dealt[static_cast<std::size_t>(left)] = {0x25};
        seats_[static_cast<std::size_t>(left)].forcedDiscards = {0x25};
        indicator = 0x48;
        for (const auto& h : dealt)
            for (int t : h) Take(pool, t);
        Take(pool, indicator);
        // The wild tile stays out of the robots' opening hands, so that the script holds.
        std::vector<int> fill;
        for (int t : pool)
            if (t != WildTileFor(indicator) && t != 0x81 && t != 0x25 && t != 0x11) fill.push_back(t);
        for (int s = 0; s < 4; ++s) {
            auto& h = dealt[static_cast<std::size_t>(s)];
            const std::size_t want = s == dealer_ ? 14 : 13;
            while (h.size() < want) {
                const int t = fill.back();
                fill.pop_back();
                Take(pool, t);
                h.push_back(t);
            }
        }
    } else {
        if (opt_.luck) luck_.plan(rng_);
        if (luck_.active()) {
            dealForLuck(pool, dealt, indicator);
        } else {
            for (int k = 0; k < 53; ++k) {
                const int s = (dealer_ + (k < 48 ? k / 4 : k - 48)) % 4;
                dealt[static_cast<std::size_t>(k == 52 ? dealer_ : s)].push_back(
                    pool[static_cast<std::size_t>(k)]);
            }
            pool.erase(pool.begin(), pool.begin() + 53);
            indicator = pool.front();
            pool.erase(pool.begin());
        }
    }
    wall_.assign(pool.begin(), pool.end());
    frontLeft_ = 84 - 2 * w;
    backLeft_ = 2 * w - 3;
    indicator_ = indicator;
    wild_ = WildTileFor(indicator);

    event(QStringLiteral("hand %1, dealer %2").arg(hands_).arg(dealer_));
    send(yx::MsgHandStart, bit(dealer_), dice, QByteArray().append(char(w0)).append(char(w1)));
    send(yx::MsgSeatStatus, bit(dealer_), {0, 0, 0, 2});  // the dealer's wind
    // Three rounds of four tiles, one more tile each, and the dealer's fourteenth.
    std::array<std::size_t, 4> next{};
    auto give = [&](int s, int n) {
        std::vector<int> tiles;
        for (int k = 0; k < n; ++k)
            tiles.push_back(dealt[static_cast<std::size_t>(s)][next[static_cast<std::size_t>(s)]++]);
        for (int t : tiles) seats_[static_cast<std::size_t>(s)].concealed.push_back(t);
        sendTiles(s, tiles);
    };
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 4; ++k) give((dealer_ + k) % 4, 4);
    for (int k = 0; k < 4; ++k) give((dealer_ + k) % 4, 1);
    give(dealer_, 1);
    for (int k = 0; k < 53; ++k) clientWall_.frontDraw();
    send(yx::MsgWildTile, 0, {0, 0, wild_, indicator_});
    clientWall_.wild(w0, w1);
    if (!rig) chat_.maybeRobotPhrase(std::uniform_int_distribution<int>(0, 3)(chatRng_), chatRng_, 3);
    beginTurn(dealer_, false);
}

// What the seat may claim on its own turn; the pass bit only beside a claim (the turn's offer with
// nothing to claim still tells the client to discard).
int DemoTable::ownTurnOffer(int seat) const {
    const Seat& s = seats_[static_cast<std::size_t>(seat)];
    int bits = 0;
    for (int t : s.concealed) {
        if (t != wild_ && CountOf(s.concealed, t) >= 4) bits |= kOpConcealedKong;
        if (t == kRedDragon || t == wild_ || CountOf(s.pongs, t) > 0) bits |= kOpSingleKong;
    }
    if (IsCompleteHand(s.concealed, wild_)) bits |= kOpWin;
    return bits ? bits | kOpPass : 0;
}

int DemoTable::claimOffer(int seat, int tile) const {
    const Seat& s = seats_[static_cast<std::size_t>(seat)];
    int bits = 0;
    if (tile != wild_ && CountOf(s.concealed, tile) >= 3) bits |= kOpExposedKong;
    std::vector<int> with = s.concealed;
    with.push_back(tile);
    if (IsCompleteHand(with, wild_)) bits |= kOpWin;
    return bits ? bits | kOpPass : 0;
}

void DemoTable::beginTurn(int seat, bool drew) {
    if (drew && dropBeforeTurn(seat)) return;
    turn_ = seat;
    ++turns_;
    if (seat == own_) {
        send(yx::MsgActionOffer, bit(own_), {ownTurnOffer(own_), 0, 0, 0});
        wait_ = Wait::OwnTurn;
        return;
    }
    later([this, seat] { robotTurn(seat); }, opt_.paceMs);
}

void DemoTable::removeTiles(int seat, int tile, int n) {
    auto& h = seats_[static_cast<std::size_t>(seat)].concealed;
    for (int k = 0; k < n; ++k) {
        const auto it = std::find(h.begin(), h.end(), tile);
        if (it != h.end()) h.erase(it);
    }
}

void DemoTable::robotTurn(int seat) {
    Seat& s = seats_[static_cast<std::size_t>(seat)];
    const bool mayWin = opt_.robotsWin && (!opt_.rigged || hands_ > 1 || turns_ > 12);
    if (mayWin && IsCompleteHand(s.concealed, wild_)) {
        announce(seat, kOpWin, 0, 0, s.concealed.back());
        endHand(seat, true, s.concealed.back());
        return;
    }
    while (!s.forcedDiscards.empty()) {
        const int t = s.forcedDiscards.front();
        s.forcedDiscards.erase(s.forcedDiscards.begin());
        if (CountOf(s.concealed, t) == 0) continue;
        removeTiles(seat, t, 1);
        send(yx::MsgDiscard, bit(seat), {0, 0, 0, t});
        discarded(seat, t);
        return;
    }
    for (int t : s.concealed)
        if (t != wild_ && CountOf(s.concealed, t) >= 4) {
            announce(seat, kOpConcealedKong, t, t, t);
            removeTiles(seat, t, 4);
            s.melds += 1;
            drawFor(seat, true);
            return;
        }
    for (int t : s.concealed)
        if ((t == kRedDragon && t != wild_) || CountOf(s.pongs, t) > 0) {
            announce(seat, kOpSingleKong, 0, 0, t);
            removeTiles(seat, t, 1);
            if (CountOf(s.pongs, t) > 0) s.pongs.erase(std::find(s.pongs.begin(), s.pongs.end(), t));
            drawFor(seat, true);
            return;
        }
    const int t = ChooseDiscard(s.concealed, wild_);
    removeTiles(seat, t, 1);
    send(yx::MsgDiscard, bit(seat), {0, 0, 0, t});
    discarded(seat, t);
}

void DemoTable::clientTurnRequest(const yx::MessageFrame& f) {
    Seat& me = seats_[static_cast<std::size_t>(own_)];
    const int op = yx::FrameParam(f, 0) & 0xFF;
    const int tile = yx::FrameParam(f, 1) & 0xFF, single = yx::FrameParam(f, 3) & 0xFF;
    if (op == kOpConcealedKong && tile != 0 && CountOf(me.concealed, tile) >= 4) {
        wait_ = Wait::Nothing;
        announce(own_, kOpConcealedKong, tile, tile, tile);
        removeTiles(own_, tile, 4);
        me.melds += 1;
        drawFor(own_, true);
    } else if (op == kOpSingleKong && CountOf(me.concealed, single) > 0 &&
               (single == kRedDragon || single == wild_ || CountOf(me.pongs, single) > 0)) {
        wait_ = Wait::Nothing;
        announce(own_, kOpSingleKong, 0, 0, single);
        removeTiles(own_, single, 1);
        if (CountOf(me.pongs, single) > 0)
            me.pongs.erase(std::find(me.pongs.begin(), me.pongs.end(), single));
        drawFor(own_, true);
    } else if (op == kOpWin && IsCompleteHand(me.concealed, wild_)) {
        wait_ = Wait::Nothing;
        announce(own_, kOpWin, 0, 0, me.concealed.back());
        endHand(own_, true, me.concealed.back());
    }
    // A pass, or a request the hand does not allow: the discard is still to come.
}

void DemoTable::clientDiscard(int tile) {
    Seat& me = seats_[static_cast<std::size_t>(own_)];
    if (CountOf(me.concealed, tile) == 0) {
        event(QStringLiteral("the client discarded a tile it does not hold: 0x%1").arg(tile, 0, 16));
        return;
    }
    wait_ = Wait::Nothing;
    removeTiles(own_, tile, 1);
    send(yx::MsgDiscard, bit(own_), {0, 0, 0, tile});
    discarded(own_, tile);
}

void DemoTable::discarded(int seat, int tile) {
    seats_[static_cast<std::size_t>(seat)].piled += 1;
    ++discards_;
    lastDiscard_ = tile;
    discarder_ = seat;
    clientClaim_ = 0;
    if (own_ >= 0 && seat != own_) {
        const int offer = claimOffer(own_, tile);
        if (offer) {
            send(yx::MsgActionOffer, bit(own_), {offer, 0, 0, 0});
            wait_ = Wait::Claim;
            return;
        }
    }
    later([this] { resolveClaims(); }, opt_.paceMs / 2);
}

void DemoTable::resolveClaims() {
    const int tile = lastDiscard_;
    const bool rig = opt_.rigged && hands_ == 1;
    std::uniform_real_distribution<double> chance(0, 1);
    // A win goes first, the nearest seat in turn first.
    for (int k = 1; k <= 3; ++k) {
        const int s = (discarder_ + k) % 4;
        Seat& seat = seats_[static_cast<std::size_t>(s)];
        bool wins = false;
        if (s == own_) {
            wins = clientClaim_ == kOpWin;
        } else if (opt_.robotsWin && (!rig || turns_ > 12)) {
            std::vector<int> with = seat.concealed;
            with.push_back(tile);
            wins = IsCompleteHand(with, wild_);
        }
        if (wins) {
            announce(s, kOpWin, 0, 0, tile);
            endHand(s, false, tile);
            return;
        }
    }
    // Then a kong or a pong of the discard.
    for (int k = 1; k <= 3; ++k) {
        const int s = (discarder_ + k) % 4;
        Seat& seat = seats_[static_cast<std::size_t>(s)];
        const int held = CountOf(seat.concealed, tile);
        if (tile == wild_) break;
        if (s == own_) {
            if (clientClaim_ == kOpExposedKong && held >= 3) {
                announce(s, kOpExposedKong, tile, tile, tile);
                removeTiles(s, tile, 3);
                seat.melds += 1;
                drawFor(s, true);
                return;
            }
            continue;
        }
        if (held >= 3) {
            announce(s, kOpExposedKong, tile, tile, tile);
            removeTiles(s, tile, 3);
            seat.melds += 1;
            drawFor(s, true);
            return;
        }
        if (held == 2 && (rig || chance(rng_) < 0.7)) {
            announce(s, kOpPong, tile, tile, tile);
            removeTiles(s, tile, 2);
            seat.melds += 1;
            seat.pongs.push_back(tile);
            beginTurn(s, false);
            return;
        }
    }
    // Then a chow by the next seat.
    const int nextSeat = next(discarder_);
    if (nextSeat != own_ && !rig && chance(rng_) < 0.4) {
        const std::vector<int> pair =
            ChowPair(seats_[static_cast<std::size_t>(nextSeat)].concealed, tile, wild_);
        if (pair.size() == 2) {
            announce(nextSeat, kOpChow, pair[0], pair[1], tile);
            removeTiles(nextSeat, pair[0], 1);
            removeTiles(nextSeat, pair[1], 1);
            seats_[static_cast<std::size_t>(nextSeat)].melds += 1;
            beginTurn(nextSeat, false);
            return;
        }
    }
    drawFor(nextSeat, false);
}

// The deal of a hand with a plan for the player: its stacked tiles, the others' from the shuffled
// rest, and the reserved fourth kong tiles somewhere in the front of the wall.
void DemoTable::dealForLuck(std::vector<int>& pool, std::array<std::vector<int>, 4>& dealt, int& indicator) {
    indicator = pool.back();
    pool.pop_back();
    std::vector<int> reserved;
    std::vector<int> mine = luck_.stackHand(pool, WildTileFor(indicator), rng_, reserved);
    std::shuffle(mine.begin(), mine.end(), rng_);
    for (int s = 0; s < 4; ++s) {
        auto& h = dealt[static_cast<std::size_t>(s)];
        if (s == own_) h = mine;
        const std::size_t want = s == dealer_ ? 14 : 13;
        while (h.size() < want) {
            h.push_back(pool.back());
            pool.pop_back();
        }
    }
    for (int t : reserved) {
        const auto at = std::uniform_int_distribution<std::size_t>(8, std::min<std::size_t>(40, pool.size()))(rng_);
        pool.insert(pool.begin() + static_cast<std::ptrdiff_t>(at), t);
    }
}

// Swaps a live wall tile of this code into the place of the next draw (the back for a replacement
// draw while the back lasts); false when the live wall holds none.
bool DemoTable::bringToNextDraw(int tile, bool replacement) {
    const std::size_t size = wall_.size();
    const std::size_t front = static_cast<std::size_t>(std::max(frontLeft_, 0));
    const std::size_t back = static_cast<std::size_t>(std::max(backLeft_, 0));
    const bool fromBack = replacement && back > 0;
    if ((!fromBack && front == 0) || front + back > size) return false;
    const std::size_t target = fromBack ? size - 1 : 0;
    for (std::size_t i = 0; i < size; ++i) {
        const bool live = i < front || i >= size - back;
        if (live && wall_[i] == tile) {
            std::swap(wall_[i], wall_[target]);
            return true;
        }
    }
    return false;
}

int DemoTable::takeFront() {
    if (frontLeft_ <= 0 || wall_.empty()) return 0;
    --frontLeft_;
    const int t = wall_.front();
    wall_.pop_front();
    return t;
}

int DemoTable::takeBack() {
    if (backLeft_ <= 0 || wall_.empty()) return takeFront();
    --backLeft_;
    const int t = wall_.back();
    wall_.pop_back();
    return t;
}

void DemoTable::drawFor(int seat, bool replacement) {
    // A tile that the player's plan wants comes next; a robot lets it go at once.
    const bool player = seat == own_;
    bool steered = false;
    if (luck_.active())
        for (int t : luck_.wantedDraw(player, next(seat) == own_, seats_[static_cast<std::size_t>(own_)].concealed, wild_))
            if ((steered = bringToNextDraw(t, replacement))) break;
    const int tile = replacement ? takeBack() : takeFront();
    if (tile == 0) {
        endHand(-1, false, 0);
        return;
    }
    if (luck_.active()) luck_.drew(player, tile, steered);
    if (steered && !player) seats_[static_cast<std::size_t>(seat)].forcedDiscards = {tile};
    if (replacement)
        clientWall_.backDraw();
    else
        clientWall_.frontDraw();
    seats_[static_cast<std::size_t>(seat)].concealed.push_back(tile);
    sendTiles(seat, {tile});
    beginTurn(seat, true);
}

void DemoTable::endHand(int winner, bool selfDrawn, int) {
    running_ = false;
    wait_ = Wait::Nothing;
    ++generation_;
    event(winner < 0 ? QStringLiteral("drawn") : QStringLiteral("win %1").arg(winner));

    // The hidden hands, four tiles a message, the last of them in parameter 0; the first message also
    // names the wall tiles that the client shows after the hand.
    QByteArray peek(5, '\0');
    if (wall_.size() >= 1) peek[0] = static_cast<char>(wall_.back());
    if (wall_.size() >= 2) peek[1] = static_cast<char>(wall_[wall_.size() - 2]);
    for (std::size_t k = 0; k < 3 && k + 2 < wall_.size(); ++k)
        peek[static_cast<int>(2 + k)] = static_cast<char>(wall_[k]);
    if (feed_) {
        std::array<std::vector<int>, 4> hidden;
        for (int s = 0; s < 4; ++s) hidden[static_cast<std::size_t>(s)] = seats_[static_cast<std::size_t>(s)].concealed;
        feed_->reveal(hidden, peek);
    }
    bool first = true;
    for (int k = 1; k <= 3 && own_ >= 0; ++k) {
        const int s = (own_ + k) % 4;
        const auto& h = seats_[static_cast<std::size_t>(s)].concealed;
        for (std::size_t i = 0; i < h.size(); i += 4) {
            std::array<int, 4> p{};
            for (std::size_t j = 0; j < 4 && i + j < h.size(); ++j) p[3 - j] = h[i + j];
            send(yx::MsgRevealTiles, bit(s), p, first ? peek : QByteArray());
            first = false;
        }
    }

    // The coin results and, after a win, the score details. The winner takes 10 from each other seat
    // (30 from the discarder of the winning tile); each concealed kong takes 2 units of the room's stake
    // from every other seat, as the result sheet's kong lines say (a drawn hand pays nothing). The coin
    // result is the seat's total; a positive total pays the tax, and the rest is its final score.
    std::array<long long, 4> coins{};
    if (winner >= 0)
        for (int s = 0; s < 4; ++s) {
            if (s == winner) continue;
            const long long lose = selfDrawn ? 10 : (s == discarder_ ? 30 : 0);
            coins[static_cast<std::size_t>(s)] = -lose;
            coins[static_cast<std::size_t>(winner)] += lose;
        }
    if (winner >= 0)
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 4; ++s)
                coins[static_cast<std::size_t>(s)] +=
                    seats_[static_cast<std::size_t>(k)].concealedKongs * (s == k ? 6 : -2) * kRoomStake;
    for (int s = 0; s < 4; ++s) {
        const long long v = coins[static_cast<std::size_t>(s)];
        send(yx::MsgHandCoins, bit(s), {0, v < 0 ? 0 : 1, 0, 0}, AmountBytes(v));
    }
    if (winner >= 0)
        for (int s = 0; s < 4; ++s) {
            const long long total = coins[static_cast<std::size_t>(s)];
            const long long final = total - Tax(total);
            QByteArray payload(46, '\0');
            if (s == winner) payload[4] = static_cast<char>(selfDrawn ? 2 : 0);
            if (s == discarder_ && !selfDrawn) payload[4] = 1;
            payload.replace(20, 8, AmountBytes(final));
            payload[28] = static_cast<char>(final < 0 ? 2 : 0);
            // The seat's level text, up to eight double-byte characters.
            const QByteArray level = platform::encodeGbk(TestServer::seatLevel(s)).left(16);
            for (int i = 0; i < level.size(); ++i) payload[29 + i] = level[i];
            send(yx::MsgScoreDetail, bit(s), {0, kRoomStake, 0, 1}, payload);
        }
    if (winner >= 0 && winner != dealer_) dealer_ = next(dealer_);
    wait_ = Wait::Ready;
    if (opt_.noPlayer) later([this] { startHand(); }, opt_.nextHandMs);
}

}  // namespace testserver
