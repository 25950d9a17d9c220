// The chat line Chat: public lines and whispers, the send gate, the whisper prefix, and the column wrap
// of chat text into a list.
#include "window/chat_line.h"

#include "client/client.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "platform/gbk.h"
#include "platform/list_box.h"
#include "platform/text_box.h"
#include "results/chat_log.h"
#include "window/main_form.h"

namespace yx {

namespace {

// Spaces (only spaces) removed at both ends, or at the right end.
QString TrimSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}

QString RTrimSpaces(const QString& s) {
    qsizetype b = s.size();
    while (b > 0 && s[b - 1] == u' ') --b;
    return s.left(b);
}

platform::TextBox& ChatBox(Client& c) { return *c.form().Chat; }

// The text with the whisper prefix taken out where it stands (its first occurrence); the text itself
// when the prefix is not in it.
QString WithoutPrefix(const QString& text, const QString& prefix) {
    const qsizetype at = prefix.isEmpty() ? -1 : text.indexOf(prefix);
    return at < 0 ? text : text.left(at) + text.mid(at + prefix.size());
}

platform::Timer& ChatTimer(Client& c) {
    WindowState& w = c.win;
    if (!w.TimerChat) {
        w.TimerChat = c.os.clock->createTimer();
        w.TimerChat->setInterval(kChatGateMs);
        w.TimerChat->setEnabled(false);
        w.TimerChat->onTimer = Guarded(c, std::function<void()>([&c] { TimerChat_Timer(c); }));
    }
    return *w.TimerChat;
}

// Builds and queues the line in text (the chat box's text). Returns false when there is nothing to
// send: an empty or space-only line, or the whisper prefix alone. emptyBox runs just before queueing.
template <class F>
bool SendChatText(Client& c, const QString& text, F&& emptyBox) {
    WindowState& w = c.win;
    if (c.flags.IsSpectator) return false;  // a spectator sends no chat
    MessageHeader h = ChatHeader(c);
    const QString trimmed = TrimSpaces(text);
    if (trimmed.isEmpty() || trimmed == RTrimSpaces(w.WhisperPrefix)) return false;
    if (!w.WhisperPrefix.isEmpty() && text.contains(w.WhisperPrefix)) {
        h.Param[1] = w.WhisperSeat;
        c.conn.ChatOut = WhisperChatLine(c, WithoutPrefix(text, w.WhisperPrefix));
    } else {
        c.conn.ChatOut = PublicChatLine(c, text);
    }
    w.WhisperPrefix.clear();
    emptyBox();
    QueueMessage(c, h);
    return true;
}

}  // namespace

QString ChatTooFastNotice() { return QStringLiteral("（发送消息太快！）"); }

QString PublicChatLine(const Client& c, const QString& body) {
    return c.conn.Players[0].Nickname + QStringLiteral("说道: ") + body;
}

QString WhisperChatLine(const Client& c, const QString& body) {
    return c.conn.Players[0].Nickname + c.win.WhisperPrefix.mid(1) + body;
}

bool ChatIsWhisper(Client& c) {
    const QString& p = c.win.WhisperPrefix;
    return !p.isEmpty() && c.form().Chat->text().contains(p);
}

MessageHeader ChatHeader(const Client& c) {
    MessageHeader h;
    h.MsgType = 19;
    h.Seat = static_cast<std::uint8_t>(c.table.Seats[0].SeatBit);
    return h;
}

void Chat_KeyPress(Client& c, int keyAscii) {
    WindowState& w = c.win;
    platform::TextBox& box = ChatBox(c);
    c.os.random.seed(c.os.clock->timeOfDay());
    platform::ListBox& log = *Talk(c).Text1;
    ClearChatLogWhenFull(log);

    if (keyAscii == 13 && !c.flags.IsSpectator) {
        if (w.ChatGateOpen) {
            w.ChatGateOpen = false;
            ChatTimer(c).setEnabled(true);
            const QString text = box.text();
            box.setText(QString());
            SendChatText(c, text, [] {});
        } else if (!box.text().isEmpty()) {
            log.addItem(ChatTooFastNotice());
            box.setText(QString());
            ScrollChatLogToEnd(c);
        }
    }
    if (keyAscii == 8 && !w.WhisperPrefix.isEmpty()) {
        w.ChatAtBackspace = box.text();
        // A Backspace inside the prefix, or right after it, takes the whole prefix out.
        const qsizetype at = box.text().indexOf(w.WhisperPrefix);
        const int caret = box.selStart();
        if (at >= 0 && caret > at && caret <= at + w.WhisperPrefix.size()) w.PrefixCutPending = true;
    }
}

void Chat_Change(Client& c) {
    WindowState& w = c.win;
    if (!w.PrefixCutPending) return;
    w.PrefixCutPending = false;
    const QString rest = WithoutPrefix(w.ChatAtBackspace, w.WhisperPrefix);
    w.WhisperPrefix.clear();
    w.WhisperSaved.clear();
    w.WhisperSeat = 0;
    platform::TextBox& box = ChatBox(c);
    box.setText(rest);
    box.setSelStart(box.text().size());
}

void TimerChat_Timer(Client& c) {
    ChatTimer(c).setEnabled(false);
    c.win.ChatGateOpen = true;
}

void Tou_Click(Client& c, int index) {
    if (!c.flags.LoginOk || index < 1 || index > 3) return;
    const QString& nick = c.conn.Players[index].Nickname;
    if (nick.isEmpty()) return;
    WindowState& w = c.win;
    platform::TextBox& box = ChatBox(c);
    const QString prefix = QStringLiteral("你对") + nick + QStringLiteral("说: ");
    w.WhisperSaved = box.text();
    w.WhisperSeat = c.table.Seats[index].SeatBit;
    w.WhisperSaved = WithoutPrefix(w.WhisperSaved, w.WhisperPrefix);
    w.WhisperPrefix = prefix;
    box.setText(w.WhisperPrefix + w.WhisperSaved);
    box.setSelStart(box.text().size());
    // The box cannot take the focus while the window is hidden; the whisper stands all the same.
    try {
        box.setFocus();
    } catch (const platform::RuntimeError&) {
    }
}

void SendChatButton(Client& c) {
    platform::TextBox& box = ChatBox(c);
    SendChatText(c, box.text(), [&box] { box.setText(QString()); });
}

bool IsSingleByteChar(const QString& t) {
    if (t.isEmpty()) return true;  // no character: code 0
    const bool pair = t.size() > 1 && t[0].isHighSurrogate() && t[1].isLowSurrogate();
    return platform::gbkWidth(pair ? QChar::surrogateToUcs4(t[0], t[1]) : t[0].unicode()) == 1;
}

void AddWrappedText(platform::ListBox& list, const QString& s, int width) {
    qsizetype n = s.indexOf(QChar(0));
    if (n < 0) n = s.size();
    if (n == 0) return;
    int col = 0;
    qsizetype start = 1;  // first character (from 1) of the next line
    for (qsizetype i = 1; i <= n; ++i) {
        if (i == n || col >= width) {
            if (start == 1) {
                list.addItem(s.mid(0, i));
                start = i + 1;
            } else if (i == n) {
                list.addItem(QStringLiteral(" ") + s.mid(start - 1, n - start + 1));
            } else {
                list.addItem(QStringLiteral(" ") + s.mid(start - 1, i - start));
                start = i;
            }
            col = 0;
        }
        col += IsSingleByteChar(s.mid(i - 1, 1)) ? 1 : 2;
    }
}

void ConnectChatLine(Client& c) {
    MainForm& f = c.form();
    ChatTimer(c);
    f.Chat->onKeyPress = Guarded(c, std::function<void(int)>([&c](int k) { Chat_KeyPress(c, k); }));
    f.Chat->onChange = Guarded(c, std::function<void()>([&c] { Chat_Change(c); }));
    for (int i = 0; i < f.Tou.count() && i < 4; ++i)
        f.Tou[i].onClick = Guarded(c, std::function<void()>([&c, i] { Tou_Click(c, i); }));
}

}  // namespace yx
