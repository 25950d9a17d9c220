// The scripted test server: speaks the game protocol on loopback, answers logins, seats the client and
// runs the exchanges that a test describes.
#include "test_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "connection/message_types.h"

namespace testserver {

// Plays the server's side of a connection for one client at a time. Incoming bytes are cut into
// frames in readClient, and handle answers logins, calls onFrame and then holds the frame against
// the script. The script is a list of steps with next_ as its position: advance carries out steps
// until it meets an expect step, and a matching frame in handle moves it on from there. Outgoing
// frames pass through sendFrame, which stamps the current token.
Step Step::send(const MessageFrame& f) {
    Step s;
    s.kind = Send;
    s.frame = f;
    return s;
}

Step Step::seatList() {
    Step s;
    s.kind = SeatList;
    return s;
}

Step Step::expect(int type, QString label, std::function<bool(const MessageFrame&)> check) {
    Step s;
    s.kind = Expect;
    s.type = type;
    s.label = label.isEmpty() ? QString::fromLatin1(yx::MessageTypeName(type)) : label;
    s.check = std::move(check);
    return s;
}

Step Step::drop() {
    Step s;
    s.kind = Drop;
    return s;
}

Step Step::token(std::uint8_t t0, std::uint8_t t1) {
    Step s;
    s.kind = Token;
    s.token0 = t0;
    s.token1 = t1;
    return s;
}

TestServer::TestServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, [this] { accept(); });
}

TestServer::~TestServer() = default;

bool TestServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 TestServer::port() const { return server_->serverPort(); }

void TestServer::setToken(std::uint8_t t0, std::uint8_t t1) {
    token0_ = t0;
    token1_ = t1;
}

void TestServer::accept() {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
        // One client at a time: a new connection replaces the old one.
        if (client_) {
            // Disconnecting the signals first keeps abort() from running the disconnected handler
            // below, which would schedule the same socket for deletion.
            client_->disconnect(this);
            client_->abort();
            client_->deleteLater();
        }
        client_ = s;
        // Every frame goes out when it is written: waiting for the client's acknowledgement of the previous
        // one (the system's default for small writes) would hold a move back by up to 40 ms.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Part of a frame left over from the old connection would shift every frame boundary of
        // the new one.
        pending_.clear();
        ++connections_;
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            if (s == client_) readClient();
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            if (s != client_) return;
            client_ = nullptr;
            s->deleteLater();
        });
        // Bytes that arrived before readyRead was connected may bring no further signal, so they
        // are read now.
        if (s->bytesAvailable() > 0) readClient();
    }
}

void TestServer::readClient() {
    pending_ += client_->readAll();
    while (pending_.size() >= yx::kFrameSize) {
        const MessageFrame f = yx::FrameFromBytes(pending_.left(yx::kFrameSize));
        pending_.remove(0, yx::kFrameSize);
        if (keepReceived) {
            received_.push_back(f);
            receivedOn_.push_back(connections_);
        }
        handle(f);
        // Handling a frame can close the link, for instance through a drop step; whole frames
        // still waiting are then not handled, and the next accept clears them.
        if (!client_) return;
    }
}

void TestServer::handle(const MessageFrame& f) {
    const int type = yx::FrameType(f);
    if (type == yx::MsgLogin) {
        account_ = LoginAccount(f);
        sendFrame(LoginReply(loginAnswer, turnParam, autoAfter, pageUrl));
        if (loginAnswer == 1 && seatOnLogin) sendSeatList();
    } else if (type == yx::MsgRelogin) {
        sendFrame(ReloginReply(reloginAnswer));
    }
    // Runs before the script check, so if the callback starts a new script with run(), this same
    // frame is held against that script's first expect step.
    if (onFrame) onFrame(f);

    if (scriptDone() || script_[next_].kind != Step::Expect) return;
    if (type == yx::MsgKeepAlive && script_[next_].type != yx::MsgKeepAlive) return;
    const Step& step = script_[next_];
    if (type != step.type || (step.check && !step.check(f))) {
        // Only the first mismatch is kept. The script stays on the same step, so a later frame
        // that fits still moves it on, while failure() keeps the text until the next run().
        if (failure_.isEmpty())
            failure_ = QStringLiteral("expected %1, got type %2").arg(step.label).arg(type);
        return;
    }
    ++next_;
    advance();
}

void TestServer::run(std::vector<Step> steps) {
    script_ = std::move(steps);
    next_ = 0;
    failure_.clear();
    advance();
}

// An expect step returns without moving next_; handle does that on a match. With send, expect,
// send, run() sends the first frame and waits at index 1, and the match sends the last and leaves
// next_ at 3, which is done.
void TestServer::advance() {
    while (!scriptDone()) {
        Step& s = script_[next_];
        switch (s.kind) {
            case Step::Expect:
                return;
            case Step::Send:
                sendFrame(s.frame);
                break;
            case Step::SeatList:
                sendSeatList();
                break;
            case Step::Drop:
                drop();
                break;
            case Step::Token:
                setToken(s.token0, s.token1);
                break;
        }
        ++next_;
    }
}

// The token goes into a copy, so a step's stored frame stays unchanged. Without a client the frame
// is dropped silently, and a script goes on past its send step.
void TestServer::sendFrame(MessageFrame frame) {
    if (!client_) return;
    yx::SetFrameToken(frame, token0_, token1_);
    client_->write(yx::FrameBytes(frame));
    client_->flush();
}

QByteArray TestServer::accountAt(int seat) const {
    if (seat == ownSeat) return account_;
    // The list skips the client's seat: with ownSeat 2, seats 0 and 1 read entries 0 and 1, and
    // seat 3 reads entry 2. A list that is too short gives an empty account.
    return others.value(seat < ownSeat ? seat : seat - 1);
}

QString TestServer::seatLevel(int seat) {
    static const char* const levels[4] = {"雀士", "雀豪", "雀杰", "雀圣"};
    return QString::fromUtf8(levels[seat & 3]);
}

Player TestServer::seatRecord(int a) const {
    Player p;
    p.account = accountAt(a);
    if (p.account.isEmpty()) p.account = "robot0";  // nobody plays at that seat
    p.nickname = QString::fromLatin1(p.account);
    p.coins = 10000;
    p.gender = a % 2 == 0 ? 1 : 0;
    // Each seat its own portrait (men m1.., women w1..), a title and a level.
    static const char* const avatars[4] = {"m1", "w3", "m5", "w8"};
    p.avatar = p.gender ? QByteArray(avatars[a]).replace('w', 'm') : QByteArray(avatars[a]).replace('m', 'w');
    p.title = QStringLiteral("云岫");
    p.level = seatLevel(a);
    return p;
}

void TestServer::sendSeatList() {
    QList<QByteArray> seats;
    for (int a = 0; a < 4; ++a) seats << accountAt(a);
    auto record = [&](int a) { return seatRecord(a); };
    if (othersSitDown)
        for (int r = 1; r <= 3; ++r) sendFrame(PlayerInfoFrame(0, record((ownSeat - r + 4) % 4)));
    // The names go out before the records. In the records the client's own seat is marked 15 in
    // place of its seat bit; with ownSeat 0 the values are 15, 2, 4, 8.
    for (int a = 0; a < 4; ++a) sendFrame(SeatName(1 << a, seats[a]));
    for (int a = 0; a < 4; ++a) sendFrame(PlayerInfoFrame(a == ownSeat ? 15 : 1 << a, record(a)));
}

void TestServer::stopListening() { server_->close(); }

void TestServer::drop() {
    if (!client_) return;
    QTcpSocket* s = client_;
    // Cleared first, so that nothing more is sent to this socket and a new connection finds no old
    // one to replace. disconnectFromHost() still lets written data go out, unlike the abort() in
    // accept.
    client_ = nullptr;
    s->disconnect(this);
    s->disconnectFromHost();
    s->deleteLater();
}

bool TestServer::clientConnected() const {
    return client_ && client_->state() == QAbstractSocket::ConnectedState;
}

std::vector<MessageFrame> TestServer::receivedOfType(int type) const {
    std::vector<MessageFrame> out;
    for (const MessageFrame& f : received_)
        if (yx::FrameType(f) == type) out.push_back(f);
    return out;
}

}  // namespace testserver
