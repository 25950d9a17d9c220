// A player's record as the server describes it in a player-information frame, and its decoder.
#include "connection/player_info.h"

#include "platform/gbk.h"

namespace yx {

namespace {

constexpr int P = kPayloadStart;

// Single-byte characters from [from, from + length), up to the first 0 byte.
QString singleByteText(const MessageFrame& f, int from, int length) {
    QString s;
    FrameReader r(f, from, from + length);
    while (!r.atEnd()) {
        const std::uint8_t b = r.take();
        if (b == 0) break;
        s += QChar(b);
    }
    return s;
}

// Nickname: GBK text in 32 bytes; a lead byte in the last byte stands alone.
QString nickname(const MessageFrame& f) {
    QString s;
    FrameReader r(f, P, P + 32);
    while (!r.atEnd()) {
        const int j = r.position() - P;
        const std::uint8_t b = r.take();
        if (b == 0) break;
        if (b >= 0x80 && j <= 30) {
            QByteArray pair;
            pair += char(b);
            pair += char(r.take());
            s += platform::decodeGbk(pair);
        } else {
            s += QChar(b);
        }
    }
    return s;
}

// Text read in pairs of bytes, each pair one character, up to a pair whose first byte is 0.
QString pairText(const MessageFrame& f, int from, int length) {
    QString s;
    FrameReader r(f, from, from + length);
    while (!r.atEnd()) {
        if (r.peek() == 0) break;
        QByteArray pair;
        pair += char(r.take());
        pair += char(r.take());
        // A pair that is not one double-byte character still shows as what it holds.
        const QString ch = platform::decodeGbk(pair);
        s += ch.isEmpty() ? QString(QChar(static_cast<std::uint8_t>(pair[0]))) : ch;
    }
    return s;
}

// An unsigned 64-bit little-endian number, as a double.
double unsigned64(const MessageFrame& f, int from) {
    double v = 0;
    for (int i = 7; i >= 0; --i) v = v * 256 + f[from + i];
    return v;
}

// A 32-bit little-endian counter; a top bit set reads as a negative number.
std::int32_t signed32(const MessageFrame& f, int from) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | f[from + i];
    return static_cast<std::int32_t>(v);
}

}  // namespace

void PrintTo(const PlayerInfo& p, std::ostream* os) {
    *os << "{account \"" << p.Account.toStdString() << "\", nickname \"" << p.Nickname.toStdString()
        << "\", avatar " << p.Avatar.toStdString() << ", gender " << int(p.Gender) << ", coins "
        << p.Coins << ", id " << p.PlayerId << "}";
}

void ParsePlayerInfo(PlayerInfo& record, const MessageFrame& f) {
    record.Account = singleByteText(f, P + 152, 16);
    record.Nickname = nickname(f);
    record.Avatar = singleByteText(f, P + 32, 16);
    if (record.Avatar.isEmpty()) record.Avatar = QStringLiteral("m1");
    record.Gender = f[P + 48];
    record.Place = pairText(f, P + 56, 8);
    record.Points = unsigned64(f, P + 64);
    record.Credit = unsigned64(f, P + 72);
    record.Coins = unsigned64(f, P + 80);
    record.LevelText = pairText(f, P + 96, 16);
    record.Logins = signed32(f, P + 136);
    record.Drops = signed32(f, P + 140);
    record.Wins = signed32(f, P + 144);
    record.Losses = signed32(f, P + 148);
    record.Title = pairText(f, P + 168, 24);
    record.VoiceSet = singleByteText(f, P + 194, 8);
    record.VoiceId = singleByteText(f, P + 202, 8);
    record.PlayerId = unsigned64(f, P + 210);
}

}  // namespace yx
