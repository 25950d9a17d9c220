// The demo table's spectators: clients that log in on a port of their own and are sent what the game
// server sends a spectator of the table.
#include "spectator_feed.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include "connection/message_types.h"
#include "mahjong_rules.h"
#include "server_frames.h"
#include "snapshot_frames.h"
#include "test_server.h"

namespace testserver {

namespace {

constexpr int kOpChow = 4, kOpPong = 8, kOpExposedKong = 16, kOpConcealedKong = 32, kOpSingleKong = 64;

void Remove(std::vector<int>& tiles, int tile, int n) {
    for (int k = 0; k < n; ++k) {
        const auto it = std::find(tiles.begin(), tiles.end(), tile);
        if (it != tiles.end()) tiles.erase(it);
    }
}

int NextBack(int pos) { return pos % 2 == 0 ? pos + 1 : (pos + 133) % 136; }

// The absolute seat of a seat bit (1 is seat 0, 8 seat 3).
int SeatOf(int bit) {
    int n = 0;
    while (bit > 1) {
        bit /= 2;
        ++n;
    }
    return n & 3;
}

}  // namespace

SpectatorFeed::SpectatorFeed(const TestServer& table, int watchedSeat)
    : table_(table), watched_(watchedSeat & 3), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
}

SpectatorFeed::~SpectatorFeed() = default;

bool SpectatorFeed::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 SpectatorFeed::port() const { return server_->serverPort(); }

int SpectatorFeed::watching() const {
    return static_cast<int>(std::count_if(watchers_.begin(), watchers_.end(), [](const Watcher& w) { return w.following; }));
}

void SpectatorFeed::accept() {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        Watcher w;
        w.socket = s;
        watchers_.push_back(w);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            for (Watcher& w : watchers_)
                if (w.socket == s) {
                    read(w);
                    return;
                }
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { drop(s); });
    }
}

void SpectatorFeed::drop(QTcpSocket* socket) {
    const auto it = std::find_if(watchers_.begin(), watchers_.end(), [&](const Watcher& w) { return w.socket == socket; });
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    socket->disconnect(this);
    socket->deleteLater();
}

void SpectatorFeed::read(Watcher& w) {
    w.pending += w.socket->readAll();
    while (w.pending.size() >= yx::kFrameSize) {
        const yx::MessageFrame f = yx::FrameFromBytes(w.pending.left(yx::kFrameSize));
        w.pending.remove(0, yx::kFrameSize);
        if (onFrame) onFrame(f);
        const int type = yx::FrameType(f);
        if (type == yx::MsgSeatStatus) {  // the leave frame
            QTcpSocket* s = w.socket;
            s->disconnectFromHost();
            drop(s);
            return;
        }
        if (type != yx::MsgLogin || w.loggedIn) continue;
        w.loggedIn = true;
        sendTo(w, LoginReply(1));
        // During a hand the spectator gets it as it stands; else the table's records come with the next
        // hand start, once every seat is taken.
        if (handRunning && handRunning()) {
            sendSnapshot(w);
            w.following = true;
        }
        if (onLogin) onLogin();
    }
}

void SpectatorFeed::sendTo(Watcher& w, yx::MessageFrame f) {
    yx::SetFrameToken(f, 0x3C, 0xC3);
    w.socket->write(yx::FrameBytes(f));
    w.socket->flush();
}

void SpectatorFeed::sendRecords(Watcher& w) {
    // The watched table's four players, each with the seat bit of his seat.
    for (int a = 0; a < 4; ++a) {
        Player p = table_.seatRecord(a);
        p.playerId = playerId(a);
        sendTo(w, PlayerInfoFrame(1 << a, p));
    }
}

void SpectatorFeed::broadcast(const yx::MessageFrame& f) {
    follow(f);
    if (yx::FrameType(f) == yx::MsgHandStart)
        for (Watcher& w : watchers_)
            if (w.loggedIn && !w.following) {
                sendRecords(w);
                w.following = true;
            }
    for (Watcher& w : watchers_)
        if (w.following) sendTo(w, f);
}

// Keeps the hand as it stands: the wall's use, every seat's hidden and exposed tiles and its pile.
void SpectatorFeed::follow(const yx::MessageFrame& f) {
    HandSoFar& h = hand_;
    const int type = yx::FrameType(f), seat = SeatOf(f[6] & 15);
    auto p = [&](int k) { return yx::FrameParam(f, k) & 0xFF; };
    switch (type) {
        case yx::MsgHandStart:
            h = HandSoFar{};
            h.dealerBit = f[6] & 15;
            for (int k = 0; k < 4; ++k) h.dice[static_cast<std::size_t>(k)] = p(k);
            h.wildDice = f[yx::kPayloadStart] + f[yx::kPayloadStart + 1];
            break;
        case yx::MsgWildTile:
            h.wild = p(2);
            h.indicator = p(3);
            break;
        case yx::MsgDeal:
        case yx::MsgDraw: {
            const int n = type == yx::MsgDeal ? 4 : 1;
            if (type == yx::MsgDraw && h.kongBefore)
                ++h.back;
            else
                h.front += n;
            h.kongBefore = false;
            break;
        }
        case yx::MsgDiscard:
            Remove(h.hidden[static_cast<std::size_t>(seat)], p(3), 1);
            h.pile[static_cast<std::size_t>(seat)] += 1;
            h.lastDiscarder = seat;
            break;
        case yx::MsgAction: {
            auto& hidden = h.hidden[static_cast<std::size_t>(seat)];
            auto& exposed = h.exposed[static_cast<std::size_t>(seat)];
            const int op = p(0), t2 = p(3);
            const bool claimsDiscard = op == kOpChow || op == kOpPong || op == kOpExposedKong;
            if (claimsDiscard && h.lastDiscarder >= 0) h.pile[static_cast<std::size_t>(h.lastDiscarder)] -= 1;
            if (op == kOpChow) {
                Remove(hidden, p(1), 1);
                Remove(hidden, p(2), 1);
                exposed.insert(exposed.end(), {p(1), p(2), t2});
            } else if (op == kOpPong) {
                Remove(hidden, t2, 2);
                exposed.insert(exposed.end(), 3, t2);
            } else if (op == kOpExposedKong || op == kOpConcealedKong) {
                Remove(hidden, t2, op == kOpExposedKong ? 3 : 4);
                exposed.insert(exposed.end(), 4, t2);
            } else if (op == kOpSingleKong) {
                Remove(hidden, t2, 1);
                exposed.push_back(t2);
            }
            if (op == kOpExposedKong || op == kOpConcealedKong || op == kOpSingleKong) h.kongBefore = true;
            break;
        }
        default:
            break;
    }
}

// The hand as it stands, for a spectator who comes in during it: the table message (its dice give the
// hand start's front of the wall), the four player records, and one seat message per seat, whose front
// and back counts lay the tiles on the table from the hand start's front and redraw the rest of the wall.
void SpectatorFeed::sendSnapshot(Watcher& w) {
    const HandSoFar& h = hand_;
    // The front the hand started at comes from the first dice pair's total and the second pair's; the
    // spectator's set-up reads the wall's side from the first die alone, so that die carries the total.
    const int total = h.dice[0] + h.dice[1], stacks = h.dice[2] + h.dice[3];
    int d0 = total % 4 == 0 ? 4 : total % 4;
    int d1 = stacks - d0;
    if (d1 < 0) d1 += 68;  // the same wall position, 136 tiles on
    sendTo(w, ResumeTable(h.dealerBit, d0, d1, h.wild, h.indicator));
    sendRecords(w);
    // Every tile on the table and the indicator come from the snapshot's pool, from the hand start's
    // front on; the back pointer stands where the hand's back draws have taken it, the indicator passed
    // over.
    const int pool = h.front + h.back + 1;
    int pos = 134;  // an upper tile, as the back pointer starts on one
    for (int k = 0; k < h.back; ++k) pos = NextBack(pos);
    const int d = (pos - 134 + 136) % 136;
    // The client moves its back pointer by an odd count + 1 or an even count - 3.
    const int backCount = d % 2 == 0 ? (d + 135) % 136 : (d + 3) % 136;
    for (int a = 0; a < 4; ++a) {
        std::vector<int> exposed = h.exposed[static_cast<std::size_t>(a)];
        std::vector<int> hidden = h.hidden[static_cast<std::size_t>(a)];
        sendTo(w, ResumeSeat(1 << a, std::max(0, h.pile[static_cast<std::size_t>(a)]), pool, backCount, exposed, hidden));
    }
}

void SpectatorFeed::tableFrame(int type, int seatBit, std::array<int, 4> params, const QByteArray& payload) {
    if (type == yx::MsgActionOffer || type == yx::MsgRevealTiles || type == yx::MsgDeal || type == yx::MsgDraw) return;
    broadcast(Frame(type, seatBit, params, payload));
}

void SpectatorFeed::tiles(int type, int seat, std::array<int, 4> named) {
    auto& hidden = hand_.hidden[static_cast<std::size_t>(seat & 3)];
    if (type == yx::MsgDeal)
        hidden.insert(hidden.end(), named.begin(), named.end());
    else
        hidden.push_back(named[3]);
    if (seat != watched_) named = {};
    broadcast(Frame(type, 1 << seat, named));
}

void SpectatorFeed::reveal(const std::array<std::vector<int>, 4>& hidden, const QByteArray& peek) {
    bool first = true;
    for (int k = 1; k <= 3; ++k) {
        const int s = (watched_ + k) % 4;
        const std::vector<int>& h = hidden[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i < h.size(); i += 4) {
            std::array<int, 4> p{};
            for (std::size_t j = 0; j < 4 && i + j < h.size(); ++j) p[3 - j] = h[i + j];
            broadcast(Frame(yx::MsgRevealTiles, 1 << s, p, first ? peek : QByteArray()));
            first = false;
        }
    }
}

}  // namespace testserver
