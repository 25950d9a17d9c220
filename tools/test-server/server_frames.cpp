// Frames as the game server builds them, for the test server and the tests.
#include "server_frames.h"

#include <cmath>

#include "connection/message_types.h"
#include "platform/gbk.h"

namespace testserver {

namespace {

// Turns plain values into fixed-size protocol frames, and reads the account back out of a login.
// Frame writes the header and the payload, and the other builders go through it; PlayerInfoFrame
// starts with an empty payload and then fills in its fields at fixed offsets. The token is not set
// here: whoever sends the frame stamps it.
constexpr int P = yx::kPayloadStart;

void put(MessageFrame& f, int at, const QByteArray& bytes, int limit) {
    for (int i = 0; i < bytes.size() && i < limit; ++i) f[at + i] = static_cast<std::uint8_t>(bytes[i]);
}

// Lowest byte first, unlike the header's parameters: 10000 (0x2710) is stored as 10 27 and six
// zeros. A negative or NaN amount becomes 0 before the cast, which would be undefined for it.
void putU64(MessageFrame& f, int at, double v) {
    auto n = static_cast<unsigned long long>(std::fmax(0.0, v));
    for (int i = 0; i < 8; ++i, n >>= 8) f[at + i] = static_cast<std::uint8_t>(n & 0xFF);
}

void putI32(MessageFrame& f, int at, qint32 v) {
    auto n = static_cast<quint32>(v);
    for (int i = 0; i < 4; ++i, n >>= 8) f[at + i] = static_cast<std::uint8_t>(n & 0xFF);
}

}  // namespace

MessageFrame Frame(int type, int seat, std::array<int, 4> params, const QByteArray& payload) {
    MessageFrame f;
    yx::MessageHeader h;
    h.MsgType = type;
    h.Seat = static_cast<std::uint8_t>(seat);
    for (int k = 0; k < 4; ++k) h.Param[k] = static_cast<std::int16_t>(params[k] & 0xFFFF);
    yx::WriteHeader(f, h);
    // The limit ends the payload just before the token, so an overlong one is cut there.
    put(f, P, payload, yx::kTokenPos - P);
    return f;
}

MessageFrame LoginReply(int answer, int turnParam, int autoAfter, const QByteArray& pageUrl) {
    return Frame(yx::MsgLogin, 0, {autoAfter, turnParam, 0, answer}, pageUrl.left(100));
}

// The answer fills parameter 3, the last two bytes before the payload; big-endian order puts its
// low byte in byte 15.
MessageFrame ReloginReply(int answer) { return Frame(yx::MsgReloginReply, 0, {0, 0, 0, answer}); }

MessageFrame SeatName(int seatBit, const QByteArray& account) {
    return Frame(yx::MsgSeatName, seatBit, {}, account.left(16));
}

MessageFrame Chat(int seatBit, const QString& text, std::array<int, 4> params) {
    return Frame(yx::MsgChat, seatBit, params, platform::encodeGbk(text).left(200));
}

// Each text is cut to its field's width, so a long one cannot run into the next field; one that
// fills its field has no 0 after it.
MessageFrame PlayerInfoFrame(int seatValue, const Player& p) {
    MessageFrame f = Frame(yx::MsgPlayerInfo, seatValue);
    put(f, P, platform::encodeGbk(p.nickname), 32);
    put(f, P + 32, p.avatar, 16);
    f[P + 48] = static_cast<std::uint8_t>(p.gender);
    put(f, P + 56, platform::encodeGbk(p.place), 8);
    putU64(f, P + 64, p.points);
    putU64(f, P + 72, p.credit);
    putU64(f, P + 80, p.coins);
    put(f, P + 96, platform::encodeGbk(p.level), 16);
    putI32(f, P + 136, p.logins);
    putI32(f, P + 140, p.drops);
    putI32(f, P + 144, p.wins);
    putI32(f, P + 148, p.losses);
    put(f, P + 152, p.account, 16);
    put(f, P + 168, platform::encodeGbk(p.title), 24);
    f[P + 192] = p.ready ? 1 : 0;
    put(f, P + 194, p.voiceSet, 8);
    put(f, P + 202, p.voiceId, 8);
    putU64(f, P + 210, p.playerId);
    return f;
}

QByteArray LoginAccount(const MessageFrame& login) {
    QByteArray name;
    for (int i = P; i < P + 16 && login[i] != 0; ++i) name += static_cast<char>(login[i]);
    return name;
}

}  // namespace testserver
