// Reading a received chat line: its text, its sender, a spoken phrase, and where the line is shown.
#include "connection/chat_reader.h"

#include "client/client.h"
#include "platform/gbk.h"
#include "results/chat_filter.h"
#include "results/chat_log.h"
#include "results/sound_player.h"
#include "table/tile_helpers.h"
#include "window/main_form.h"

namespace yx {

namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

// A spoken phrase of another seat: the code is a lower-case letter followed by the digits of the phrase
// number; the file name is made of the seat's own voice codes. Anything else plays nothing.
void playVoicePhrase(Client& c, int r) {
    const MessageHeader& h = c.conn.RecvHeader;
    const int letter = h.Param[2];
    if (letter < 'a' || letter > 'z') return;
    const PlayerInfo& p = c.conn.Players[r];
    if (!allDigits(p.VoiceSet) || !allDigits(p.VoiceId)) return;
    const QString code = QChar(letter) + QString::number(h.Param[3]);
    StopSound(c);
    PlaySoundFile(c, VoiceFile(c, r, code), 0, 0);
    SetSoundVolume(c, 3000);
}

}  // namespace

QString ChatFrameText(const Client& c) {
    const MessageFrame& f = c.conn.CurFrame;
    QByteArray bytes;
    bytes.reserve(201);
    int pos = kPayloadStart;
    while (pos < kPayloadStart + 200) {
        const std::uint8_t b = f[pos];
        if (b == 0) break;
        if (b >= 0x80) {
            // A lead byte at 215 takes byte 216 as its second byte.
            const std::uint8_t trail = f[pos + 1];
            if (trail == 0) {
                bytes += '?';
            } else {
                bytes += char(b);
                bytes += char(trail);
            }
            pos += 2;
        } else {
            bytes += char(b);
            pos += 1;
        }
    }
    return platform::decodeGbk(bytes);
}

QString ReplaceOwnNames(const Client& c, const QString& text) {
    const PlayerInfo& own = c.conn.Players[0];
    if (own.Nickname.isEmpty()) return text;
    QString out = text;
    out.replace(QStringLiteral("[") + own.Title + QStringLiteral("]") + own.Nickname, QStringLiteral("你"));
    if (!out.startsWith(QStringLiteral("系统提示"))) {
        const qsizetype at = out.indexOf(own.Nickname);
        if (at >= 0) out.replace(at, own.Nickname.size(), QStringLiteral("你"));
    }
    return out;
}

void AddTickerLine(Client& c, const QString& line) {
    platform::ListBox& top = c.form().Sysmsg[0];
    platform::ListBox& bottom = c.form().Sysmsg[1];
    if (bottom.count() == 0) {
        platform::ListBox& target = top.count() == 0 ? top : bottom;
        target.clear();
        target.addItem(line);
    } else {
        const QString moved = bottom.item(0);
        top.clear();
        top.addItem(moved);
        bottom.clear();
        bottom.addItem(line);
    }
}

void ReadChatLine(Client& c) {
    ConnectionState& s = c.conn;
    QString text = ChatFrameText(c);

    const int r = (BitIndex(c.table.Seats[0].SeatBit) - BitIndex(s.RecvHeader.Seat) + 4) & 3;
    s.RecvHeader.Seat = static_cast<std::uint8_t>(r);

    if (s.RecvHeader.Param[0] == 1 && r != 0) playVoicePhrase(c, r);

    text = FilterChatText(ReplaceOwnNames(c, text));
    AddChatLogLine(c, text);
    AddTickerLine(c, text.left(45));
    if (r != 0) s.ChatFlash = 8;
}

}  // namespace yx
