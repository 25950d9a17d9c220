// The chat line: the send gate, public lines and whispers, the whisper prefix and its removal, the send
// button, and the column wrap of chat text.
#include "window/chat_line.h"

#include <gtest/gtest.h>

#include "connection/frame_rings.h"
#include "platform/gbk.h"
#include "platform/list_box.h"
#include "platform/text_box.h"
#include "results/chat_log.h"
#include "support/hand_table.h"
#include "window/main_form.h"
#include "window/tool_buttons.h"

using testing_support::HandTable;

namespace {

// One queued frame in decoded form. The defaulted comparison lets a test match the whole queue,
// order included, against a literal vector; p1 is 0 for a public line and the target's seat bit
// for a whisper.
struct ChatFrame {
    int type, p1;
    QString text;
    bool operator==(const ChatFrame&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChatFrame; a failed comparison then prints readable text.
void PrintTo(const ChatFrame& f, std::ostream* os) {
    *os << "type " << f.type << " p1 " << f.p1 << " \"" << f.text.toStdString() << "\"";
}

class ChatLine : public ::testing::Test {
  protected:
    ChatLine() {
        c.flags.LoginOk = true;
        c.conn.Players[0].Nickname = QStringLiteral("阿明");
        c.conn.Players[2].Nickname = QStringLiteral("Bob");
        c.conn.Players[3].Nickname = QStringLiteral("小红");
        // Drops whatever the setup queued, so that queued() reports only frames a test causes.
        h.takeQueued();
    }
    // Types text into the box and presses Enter.
    void enter(const QString& text) {
        box.setText(text);
        box.onKeyPress(13);
    }
    // Backspace at the caret as the box does it: the key first, then the deletion.
    void backspace(int caret) {
        // The key handler sees the text before the deletion and may shorten it. The caret index is
        // the old one: after a prefix of 8 characters is removed from "你对Bob说: hy", index 7 lies
        // past the end of "hy" and remove() does nothing, so no typed character is lost.
        box.setSelStart(caret);
        box.onKeyPress(8);
        QString t = box.text();
        if (caret > 0) t.remove(caret - 1, 1);
        box.setText(t);
    }
    // Decodes the frames between the read and write positions of the send ring, oldest first, and
    // empties it. A second call therefore returns only what was queued since the first.
    std::vector<ChatFrame> queued() {
        std::vector<ChatFrame> out;
        auto& s = c.conn;
        for (int pos = s.SendReadPos; pos != s.SendWritePos; pos = (pos + yx::kFrameSize) % yx::kRingSize) {
            QByteArray bytes;
            // The payload ends at a zero byte or at the end of the frame, and its index wraps
            // because a frame may run over the end of the ring.
            for (int b = yx::kPayloadStart; b < yx::kFrameSize && s.SendRing[(pos + b) % yx::kRingSize]; ++b)
                bytes += char(s.SendRing[(pos + b) % yx::kRingSize]);
            const int type = s.SendRing[pos + 3];
            // High byte first: bytes 1 and 2 make 0x0102, which is 258.
            const int p1 = s.SendRing[pos + 10] << 8 | s.SendRing[pos + 11];
            out.push_back({type, p1, platform::decodeGbk(bytes)});
        }
        s.SendReadPos = s.SendWritePos;
        return out;
    }
    platform::ListBox& log() { return *yx::Talk(c).Text1; }

    // Members are initialised in declaration order, and c and box refer into h, so h has to stay
    // first.
    HandTable h{{1280, 1024}, 1};
    yx::Client& c = h.c;
    platform::TextBox& box = *c.form().Chat;
};

TEST_F(ChatLine, TheGateLetsOneLineThroughPerEightTenthsOfASecond) {
    enter(QStringLiteral("你好"));
    EXPECT_EQ(queued(), (std::vector<ChatFrame>{{19, 0, QStringLiteral("阿明说道: 你好")}}));
    EXPECT_EQ(box.text(), QString());

    h.t.clock.advance(0.5);
    enter(QStringLiteral("again"));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(box.text(), QString());
    ASSERT_EQ(log().count(), 1);
    EXPECT_EQ(log().item(0), QStringLiteral("（发送消息太快！）"));

    // Now 0.85 s after the first line but only 0.35 s after the refused one: a refusal does not
    // restart the wait.
    h.t.clock.advance(0.35);
    enter(QStringLiteral("later"));
    EXPECT_EQ(queued(), (std::vector<ChatFrame>{{19, 0, QStringLiteral("阿明说道: later")}}));
}

TEST_F(ChatLine, AnEmptyEnterClosesTheGateWithoutSending) {
    // Blanks alone send nothing yet start the wait, so the "x" that follows at the same clock time
    // is refused with a notice.
    enter(QStringLiteral("   "));
    EXPECT_TRUE(queued().empty());
    enter(QStringLiteral("x"));
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(log().count(), 1);
    // A closed gate with an empty box adds no notice.
    enter(QString());
    EXPECT_EQ(log().count(), 1);
}

TEST_F(ChatLine, ASpectatorSendsNoChatByEnterOrByTheSendButton) {
    c.flags.IsSpectator = true;
    enter(QStringLiteral("hi"));
    EXPECT_EQ(box.text(), QStringLiteral("hi"));
    EXPECT_TRUE(queued().empty());
    // The button has to check for a spectator as Enter does; both leave the typed text in the box.
    c.form().AnNiu[0].onClick();
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(box.text(), QStringLiteral("hi"));
}

TEST_F(ChatLine, AnAvatarClickSetsUpAWhisperThatTheNextLineUses) {
    box.setText(QStringLiteral("abc"));
    c.form().Tou[2].onClick();
    EXPECT_EQ(box.text(), QStringLiteral("你对Bob说: abc"));
    EXPECT_EQ(box.selStart(), box.text().size());
    // Another avatar replaces the target and keeps the typed text.
    c.form().Tou[3].onClick();
    EXPECT_EQ(box.text(), QStringLiteral("你对小红说: abc"));
    EXPECT_EQ(c.win.WhisperSeat, h.bit(3));
    // Sending swaps the "你对…" wording for the sender's nickname, puts the seat bit into p1 and
    // clears the stored prefix, which makes the next line public.
    box.onKeyPress(13);
    EXPECT_EQ(queued(), (std::vector<ChatFrame>{{19, h.bit(3), QStringLiteral("阿明对小红说: abc")}}));
    EXPECT_EQ(c.win.WhisperPrefix, QString());

    // The next line is public again; the own avatar and an empty seat do nothing.
    h.t.clock.advance(0.8);
    c.form().Tou[0].onClick();
    // A seat counts as empty when its nickname is empty. Had either click set up a whisper, the
    // frame below would not carry p1 0.
    c.conn.Players[1].Nickname.clear();
    c.form().Tou[1].onClick();
    enter(QStringLiteral("all"));
    EXPECT_EQ(queued(), (std::vector<ChatFrame>{{19, 0, QStringLiteral("阿明说道: all")}}));
}

TEST_F(ChatLine, APrefixAloneIsNotSent) {
    c.form().Tou[2].onClick();
    // The prefix already ends in one space; two more still leave nothing to say, and neither the
    // button nor Enter uses the prefix up.
    box.setText(box.text() + QStringLiteral("  "));
    c.form().AnNiu[0].onClick();
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(box.text(), QStringLiteral("你对Bob说:   "));
    box.onKeyPress(13);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(c.win.WhisperPrefix, QStringLiteral("你对Bob说: "));
}

TEST_F(ChatLine, BackspaceInsideThePrefixRemovesItWhole) {
    c.form().Tou[2].onClick();
    box.setText(box.text() + QStringLiteral("hey"));
    const int prefixLen = c.win.WhisperPrefix.size();
    // The caret stands after "he", so only the "e" goes and the prefix is left alone.
    backspace(prefixLen + 2);  // inside the typed text: one character
    EXPECT_EQ(box.text(), QStringLiteral("你对Bob说: hy"));
    EXPECT_EQ(c.win.WhisperPrefix, QStringLiteral("你对Bob说: "));
    backspace(prefixLen);  // right after the prefix's space
    EXPECT_EQ(box.text(), QStringLiteral("hy"));
    EXPECT_EQ(c.win.WhisperPrefix, QString());
    EXPECT_EQ(c.win.WhisperSeat, 0);
    EXPECT_EQ(box.selStart(), 2);
    box.onKeyPress(13);
    EXPECT_EQ(queued(), (std::vector<ChatFrame>{{19, 0, QStringLiteral("阿明说道: hy")}}));
}

// A prefix that no longer stands at the front (text typed before it) is taken out where it stands: in
// the whisper sent, in Backspace's removal and in the avatar click that replaces it.
TEST_F(ChatLine, APrefixIsRemovedWhereItStands) {
    const QString bob = QStringLiteral("你对Bob说: ");
    c.form().Tou[2].onClick();
    // The prefix is cut out and the text on both sides joined, so "ab" and "cd" go out as "abcd".
    enter(QStringLiteral("ab") + bob + QStringLiteral("cd"));
    EXPECT_EQ(queued(), (std::vector<ChatFrame>{{19, h.bit(2), QStringLiteral("阿明对Bob说: abcd")}}));

    h.t.clock.advance(0.8);
    // The whisper just sent cleared the prefix, so it has to be set up again before the next
    // avatar can replace it.
    c.form().Tou[2].onClick();
    box.setText(QStringLiteral("ab") + bob + QStringLiteral("cd"));
    // The new prefix goes to the front, whatever the place of the old one.
    c.form().Tou[3].onClick();
    EXPECT_EQ(box.text(), QStringLiteral("你对小红说: abcd"));

    box.setText(QStringLiteral("ab") + c.win.WhisperPrefix + QStringLiteral("cd"));
    backspace(1);  // in front of the prefix: one character
    EXPECT_EQ(box.text(), QStringLiteral("b你对小红说: cd"));
    backspace(1 + c.win.WhisperPrefix.size());  // right after the prefix's space
    EXPECT_EQ(box.text(), QStringLiteral("bcd"));
    EXPECT_EQ(c.win.WhisperPrefix, QString());
}

// The limit is checked on a key press, not when an entry is added: 100 entries survive a key, 101
// are all dropped at the next one.
TEST_F(ChatLine, AKeyEmptiesALogOfMoreThanAHundredEntries) {
    for (int i = 0; i < 100; ++i) log().addItem(QStringLiteral("x"));
    box.onKeyPress('a');
    EXPECT_EQ(log().count(), 100);
    log().addItem(QStringLiteral("x"));
    box.onKeyPress('a');
    EXPECT_EQ(log().count(), 0);
}

struct WrapCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    QString text;
    std::vector<QString> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksByDisplayColumns) {
    HandTable t;
    platform::ListBox& list = *yx::Talk(t.c).Text1;
    yx::AddWrappedText(list, GetParam().text, 46);
    std::vector<QString> got;
    for (int i = 0; i < list.count(); ++i) got.push_back(list.item(i));
    EXPECT_EQ(got, GetParam().lines);
}

// Last digits of the numbers from..to, so adjacent ranges join up: Digits(1, 47) ends in 7 and
// Digits(48, 92) starts with 8.
QString Digits(int from, int to) {
    QString s;
    for (int i = from; i <= to; ++i) s += QChar(u'0' + i % 10);
    return s;
}
// Consecutive characters from U+4E00 on, all different, so a lost or repeated one at a break shows
// up.
QString Han(int from, int to) {
    QString s;
    for (int i = from; i <= to; ++i) s += QChar(0x4E00 + i);
    return s;
}

// A line breaks after the character that takes it past 46 columns: 47 digits, or 24 Han characters
// at two columns each, since 23 fill exactly 46. Continuation lines start with a space and hold 45
// digits here. A zero character ends the text, and if nothing stands before it no entry is added,
// just as for empty text.
INSTANTIATE_TEST_SUITE_P(
    Lines, Wrap,
    ::testing::Values(
        WrapCase{"hundred_single", Digits(1, 100), {Digits(1, 47), " " + Digits(48, 92), " " + Digits(93, 100)}},
        WrapCase{"thirty_double", Han(1, 30), {Han(1, 24), " " + Han(25, 30)}},
        WrapCase{"short", QStringLiteral("ab中"), {QStringLiteral("ab中")}},
        WrapCase{"one", QStringLiteral("a"), {QStringLiteral("a")}},
        WrapCase{"zero_first", QString(QChar(0)) + "abc", {}},
        WrapCase{"zero_inside", QStringLiteral("ab") + QChar(0) + "cd", {QStringLiteral("ab")}},
        WrapCase{"empty", QString(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the first character counts, and full-width punctuation is double-byte like a Han character.
TEST(SingleByte, GbkWidthOfTheFirstCharacter) {
    EXPECT_TRUE(yx::IsSingleByteChar(QStringLiteral("a中")));
    EXPECT_FALSE(yx::IsSingleByteChar(QStringLiteral("中a")));
    EXPECT_FALSE(yx::IsSingleByteChar(QStringLiteral("，")));
}

}  // namespace
