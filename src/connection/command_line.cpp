// The command line that the lobby passes: up to 13 "$"-ended fields, or the spectator form.
#include "connection/command_line.h"

#include <cmath>

#include "client/client.h"
#include "connection/message_types.h"
#include "platform/gbk.h"
#include "window/main_form.h"

namespace yx {

namespace {

constexpr int kFieldCount = 13;
constexpr int kMaxProxyText = 255;
// The fields each form cannot do without: the player form up to the connection kind, the spectator form
// up to the room label (the watched player's id follows it).
constexpr int kPlayerFields = 6;
constexpr int kSpectatorFields = 5;

// Strips only the space character, unlike trimmed(). A tab after the last "$" therefore stays and
// makes the line count as the spectator form.
QString trimSpaces(const QString& s) {
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ') ++from;
    while (to > from && s[to - 1] == u' ') --to;
    return s.mid(from, to - from);
}

int port(const QString& field) {
    const std::optional<int> p = WholeNumber(field, 1, 65535);
    if (!p) platform::fail("port is not a number from 1 to 65535");
    return *p;
}

// The byte of a character that code page 936 holds in one byte.
std::uint8_t singleByte(QChar ch) {
    const QByteArray b = platform::encodeGbk(QString(ch));
    // A character of two bytes is refused, and so is a "?" that stands for some other character; a
    // real "?" passes.
    if (b.size() != 1 || (b[0] == '?' && ch != u'?')) platform::fail("character is not a single byte");
    return static_cast<std::uint8_t>(b[0]);
}

void writeText(MessageFrame& frame, int from, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) frame[from + static_cast<int>(i)] = singleByte(text[i]);
}

}  // namespace

// Only text closed by a "$" becomes a field. "a$b$" gives a and b in the player form; "a$b$c"
// gives the same two fields, but as the spectator form, and c is dropped.
std::optional<CommandLineFields> SplitCommandLine(const QString& line) {
    const QString text = trimSpaces(line);
    if (text.isEmpty()) return std::nullopt;
    CommandLineFields out;
    out.spectator = !text.endsWith(u'$');
    QString rest = text;
    for (int k = 1; k <= kFieldCount; ++k) {
        const qsizetype end = rest.indexOf(u'$');
        if (end < 0) break;
        out.fields << rest.left(end);
        rest = rest.mid(end + 1);
        // Takes the whole remainder, further "$" included. "n$v$h$80$room$123" gives five fields
        // and the id "123"; the next pass finds no "$" and stops.
        if (k == 5 && out.spectator) out.watchedId = rest;
    }
    return out;
}

std::optional<int> WholeNumber(const QString& text, int lo, int hi) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        ++i;
    }
    // A sign without digits is no number.
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        v = v * 10 + (t[i].unicode() - u'0');
        // Checked after each digit, so v cannot overflow however long the text is. It also means
        // that no bound beyond a million either way can be reached.
        if (v > 1000000) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

// Collects the longest numeric start of the text and converts just that: "1abc" gives 1, "abc"
// gives 0.
double LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    QString number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) number += text[i++];
    bool digits = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        number += text[i++];
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        QString exponent = QStringLiteral("e");
        // Reads ahead with its own index, so an exponent mark without digits is left out: "1e+"
        // still gives 1.
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) exponent += text[j++];
        bool expDigits = false;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128) {
            exponent += text[j++];
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    // A value too large for a double, such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

QByteArray PublicCommandLine(const QByteArray& line) {
    // "$" is one byte in every encoding the lobby may use, so fields can be found in the bytes themselves.
    QByteArray out;
    int field = 1;
    for (char ch : line) {
        // Decided before the "$" is counted, so a separator still belongs to the field it closes.
        // Separators are always copied, which keeps the field numbers: "u$v$h$" becomes "u$$h$".
        const bool secret = field == 2 || field == 10;
        if (ch == '$') ++field;
        if (ch == '$' || !secret) out += ch;
    }
    return out;
}

void ReadCommandLine(Client& c, const QString& line, QString& verification) {
    const std::optional<CommandLineFields> parsed = SplitCommandLine(line);
    if (!parsed) {
        ShowMessageBox(c, QStringLiteral("本游戏需从游戏大厅中启动！"), QStringLiteral("警告"));
        // Does not return, so parsed holds a value from here on.
        EndProgram(c, EndCause::NoCommandLine);
    }
    ConnectionState& s = c.conn;
    MainForm& f = c.form();
    c.flags.IsSpectator = parsed->spectator;
    // A field the line's form needs but the line lacks counts as empty, and fails as an empty one does.
    QStringList fields = parsed->fields;
    while (fields.size() < (parsed->spectator ? kSpectatorFields : kPlayerFields)) fields << QString();
    // Fields are taken in ascending order, and the later ones rely on it: field 12 is judged by
    // what field 11 set. A bad field stops the reading with the earlier ones already stored.
    for (int k = 1; k <= fields.size(); ++k) {
        const QString& v = fields[k - 1];
        switch (k) {
            case 1:
                c.table.Seats[0].Name = v;
                s.AccountName = v;
                break;
            case 2:
                verification = v;
                break;
            case 3:
                s.ServerHost.Addr = v;
                break;
            case 4:
                s.ServerHost.Port = port(v);
                break;
            case 5: {
                if (c.flags.ScaleX < 1.0f) f.Location->setFontSize(10);
                // Works from the size the line above may have set, so the order matters: at the
                // small scale a label of more than 10 characters goes from 10 to 8 points.
                if (v.size() > 10) f.Location->setFontSize(f.Location->font().pointSize - 2);
                f.Location->setCaption(v);
                if (parsed->spectator) {
                    bool ok = false;
                    // The whole text must be a number here, unlike in LeadingNumber; an empty or
                    // absent id fails.
                    const double id = parsed->watchedId.trimmed().toDouble(&ok);
                    if (!ok || !std::isfinite(id)) platform::fail("watched player id is not a number");
                    s.Players[0].PlayerId = id;
                }
                break;
            }
            case 6: {
                const std::optional<int> kind = WholeNumber(v, -32768, 32767);
                if (!kind) platform::fail("connection kind is not a 16-bit number");
                s.ConnectMode = *kind;
                break;
            }
            case 7:
                s.ProxyHost.Addr = v;
                break;
            case 8:
                s.ProxyHost.Port = port(v);
                break;
            case 9:
                if (v.size() > kMaxProxyText) platform::fail("proxy user name too long");
                s.ProxyUser.User = v;
                s.ProxyUser.UserLen = static_cast<int>(v.size());
                break;
            case 10:
                if (v.size() > kMaxProxyText) platform::fail("proxy password too long");
                s.ProxyUser.Password = v;
                s.ProxyUser.PassLen = static_cast<int>(v.size());
                break;
            case 11:
                // Text that is not a number counts as 0 and leaves robot mode off; "1" and "1.0"
                // both turn it on.
                s.RobotLaunch = LeadingNumber(v) == 1.0;
                break;
            case 12:
                // The lobby's title counts only in robot mode; otherwise the fixed title stays.
                if (s.RobotLaunch) s.LobbyTitle = v;
                break;
            case 13:
                s.WindowCaption = v;
                break;
        }
    }
    // Robot mode without a lobby title: none is known.
    if (s.RobotLaunch && fields.size() < 12) s.LobbyTitle.clear();
}

void FillLoginFrame(Client& c, const QString& verification) {
    MessageFrame& frame = c.conn.LoginFrame;
    // Clears the frame first, so nothing of an earlier login stays in the bytes not written below.
    frame = MessageFrame{};
    frame[2] = 0;
    frame[3] = MsgLogin;
    // Sixteen bytes are meant for the name; a longer one runs on and the verification text overwrites it.
    writeText(frame, kPayloadStart, c.table.Seats[0].Name);
    // With 240 characters from byte 32, the text ends at byte 271 at the latest.
    if (verification.size() > 240) platform::fail("verification text too long");
    writeText(frame, 32, verification);
}

}  // namespace yx
