// The demo table's spectators: clients that log in on a port of their own and are sent what the game
// server sends a spectator of the table.
#include "spectator_feed.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include "connection/message_types.h"
#include "server_frames.h"
#include "test_server.h"

namespace testserver {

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
        // The watched table's four players, each with the seat bit of his seat.
        for (int a = 0; a < 4; ++a) {
            Player p = table_.seatRecord(a);
            p.playerId = playerId(a);
            sendTo(w, PlayerInfoFrame(1 << a, p));
        }
        w.following = !(handRunning && handRunning());
        if (onLogin) onLogin();
    }
}

void SpectatorFeed::sendTo(Watcher& w, yx::MessageFrame f) {
    yx::SetFrameToken(f, 0x3C, 0xC3);
    w.socket->write(yx::FrameBytes(f));
    w.socket->flush();
}

void SpectatorFeed::broadcast(const yx::MessageFrame& f) {
    // A spectator that came in during a hand follows from the next hand start on.
    if (yx::FrameType(f) == yx::MsgHandStart)
        for (Watcher& w : watchers_) w.following = w.following || w.loggedIn;
    for (Watcher& w : watchers_)
        if (w.following) sendTo(w, f);
}

void SpectatorFeed::tableFrame(int type, int seatBit, std::array<int, 4> params, const QByteArray& payload) {
    if (type == yx::MsgActionOffer || type == yx::MsgRevealTiles || type == yx::MsgDeal || type == yx::MsgDraw) return;
    broadcast(Frame(type, seatBit, params, payload));
}

void SpectatorFeed::tiles(int type, int seat, std::array<int, 4> named) {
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
