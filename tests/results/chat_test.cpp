// The chat log, the quick phrases and the word filter: received lines as the log shows them, the phrase
// file and the two double-clicks, and the log window's keys and placement.
#include <gtest/gtest.h>

#include <QFile>

#include "connection/chat_reader.h"
#include "connection/frame_rings.h"
#include "platform/gbk.h"
#include "platform/text_box.h"
#include "results/chat_filter.h"
#include "results/chat_log.h"
#include "results/quick_phrases.h"
#include "results/sound_player.h"
#include "support/hand_table.h"
#include "window/main_form.h"

using testing_support::HandTable;
using testing_support::Sent;

namespace {

TEST(ChatFilter, DeletesEveryWordInOrderExactly) {
    const QStringList& w = yx::ChatFilterWords();
    ASSERT_EQ(w.size(), 15);
    const int lengths[15] = {3, 2, 3, 3, 3, 3, 3, 3, 4, 2, 1, 2, 2, 4, 4};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(w[i].size(), lengths[i]) << i;
    EXPECT_TRUE(w[8].startsWith(w[9]));
    // Every word goes, wherever it stands and however often.
    for (const QString& word : w)
        EXPECT_EQ(yx::FilterChatText("a" + word + "b" + word), QStringLiteral("ab")) << word.toStdString();
    // The insult goes whole, its beginning alone loses just that.
    EXPECT_EQ(yx::FilterChatText(w[8] + "!"), QStringLiteral("!"));
    EXPECT_EQ(yx::FilterChatText(w[9] + w[8].mid(2, 1)), w[8].mid(2, 1));
    // A deletion can join the text around it into a later word.
    EXPECT_EQ(yx::FilterChatText("fu" + w[0] + "ck"), QString());
    // Case matters.
    EXPECT_EQ(yx::FilterChatText(QStringLiteral("FUCK Shit")), QStringLiteral("FUCK Shit"));
}

class Chat : public ::testing::Test {
  protected:
    Chat() {
        c.flags.LoginOk = true;
        c.conn.Players[0].Nickname = QStringLiteral("阿明");
        c.conn.Players[0].Title = QStringLiteral("高手");
        c.conn.Players[1].Nickname = QStringLiteral("Bob");
        h.takeQueued();
    }
    // A chat frame from RelativeSeat r read by the chat reader.
    void receive(int r, const QString& text, int p0 = 0, int p2 = 0, int p3 = 0) {
        yx::MessageFrame f;
        yx::MessageHeader hd;
        hd.MsgType = 19;
        hd.Seat = static_cast<std::uint8_t>(h.bit(r));
        hd.Param = {p0, 0, p2, p3};
        yx::WriteHeader(f, hd);
        const QByteArray b = platform::encodeGbk(text);
        for (int i = 0; i < b.size(); ++i) f[yx::kPayloadStart + i] = std::uint8_t(b[i]);
        c.conn.CurFrame = f;
        c.conn.RecvHeader = yx::ReadHeader(f);
        yx::ReadChatLine(c);
    }
    std::vector<QString> lines() {
        std::vector<QString> out;
        for (int i = 0; i < log().count(); ++i) out.push_back(log().item(i));
        return out;
    }
    QString sentText() {
        auto& s = c.conn;
        QByteArray bytes;
        for (int b = yx::kPayloadStart; s.SendRing[s.SendReadPos + b]; ++b) bytes += char(s.SendRing[s.SendReadPos + b]);
        return platform::decodeGbk(bytes);
    }
    void writeIni(const QByteArray& utf8) {
        QFile f(yx::QuickPhrasePath(c));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::encodeGbk(QString::fromUtf8(utf8)));
    }
    platform::ListBox& log() { return *yx::Talk(c).Text1; }

    HandTable h{{1280, 1024}, 2};
    yx::Client& c = h.c;
};

TEST_F(Chat, AReceivedLineIsNamedFilteredWrappedAndScrolled) {
    const QStringList& w = yx::ChatFilterWords();
    receive(1, "Bob说道: " + w[5] + w[13]);
    receive(1, QStringLiteral("Bob对[高手]阿明说: 阿明?"));
    receive(0, QStringLiteral("系统提示: 阿明 ") + QString(60, u'x'));
    EXPECT_EQ(lines(), (std::vector<QString>{QStringLiteral("Bob说道: "), QStringLiteral("Bob对你说: 你?"),
                                             QStringLiteral("系统提示: 阿明 ") + QString(32, u'x'),
                                             " " + QString(28, u'x')}));
    EXPECT_EQ(c.form().Sysmsg[0].item(0), QStringLiteral("Bob对你说: 你?"));
    EXPECT_EQ(c.conn.ChatFlash, 8);
    // A long log is scrolled towards its last line, as far as the list scrolls (about ten lines show).
    yx::Talk(c).window.show();
    for (int i = 0; i < 40; ++i) receive(1, QString::number(i));
    EXPECT_GT(log().topIndex(), log().count() - 16);
}

TEST_F(Chat, ArrivingLinesKeepTheLogBoundedAndNeverSplitAWrappedLine) {
    // 101 one-entry lines fill the log; the next line empties it before it is added, so its three
    // wrapped entries stand together at the top.
    for (int i = 0; i < 101; ++i) receive(1, QString::number(i));
    ASSERT_EQ(log().count(), 101);
    receive(1, QString(120, u'y'));
    ASSERT_EQ(log().count(), 3);
    EXPECT_EQ(log().item(0) + log().item(1).mid(1) + log().item(2).mid(1), QString(120, u'y'));
    // However long the table chats, the log holds at most 100 entries and the last line's.
    for (int i = 0; i < 1000; ++i) receive(1, QString(120, u'z'));
    EXPECT_LE(log().count(), 103);
    EXPECT_EQ(log().item(log().count() - 3), log().item(0));
}

TEST_F(Chat, PhrasesComeFromTheFileWithMissingKeysEmpty) {
    writeIni("[Phrase1]\r\nnum=2.5\r\n1=快点吧\r\n2= 再来 \r\n[Phrase2]\r\nnum=3\r\n1=a-one\r\n3=a-three\r\n");
    yx::HuifuForm& f = yx::huifu(c);
    ASSERT_EQ(f.List1->count(), 2);
    EXPECT_EQ(f.List1->item(1), QStringLiteral("再来"));
    ASSERT_EQ(f.List2->count(), 3);
    EXPECT_EQ(f.List2->item(1), QString());

    // The empty second voice phrase sends the sender's name alone and plays the own clip a2.
    f.window.show();
    f.List2->setListIndex(1);
    f.List2->onDblClick();
    EXPECT_EQ(sentText(), QStringLiteral("阿明说道: "));
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{19, 1, 0, 97, 2}}));
    EXPECT_FALSE(f.window.isVisible());
    h.t.sound.requireExistingFiles = false;
    f.List2->setListIndex(2);
    f.List2->onDblClick();
    const QString clip = yx::VoiceFile(c, 0, QStringLiteral("a3"));
    EXPECT_EQ(h.t.sound.log.last(), "play " + clip.mid(clip.lastIndexOf(u'/') + 1) + " once");
}

TEST_F(Chat, APhraseWhileAWhisperStandsGoesToTheTargetAndDropsTheTypedText) {
    writeIni("[Phrase1]\r\nnum=1\r\n1=快点吧\r\n[Phrase2]\r\nnum=1\r\n1=hello\r\n");
    platform::TextBox& box = *c.form().Chat;
    c.form().Tou[1].onClick();
    box.setText(box.text() + QStringLiteral("typed"));
    yx::HuifuForm& f = yx::huifu(c);
    f.List2->setListIndex(0);
    f.List2->onDblClick();
    EXPECT_EQ(sentText(), QStringLiteral("阿明对Bob说: hello"));
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{19, 1, h.bit(1), 97, 1}}));
    EXPECT_EQ(box.text(), QString());
    // The next phrase is public.
    f.List1->setListIndex(0);
    f.List1->onDblClick();
    EXPECT_EQ(sentText(), QStringLiteral("阿明说道: 快点吧"));
    EXPECT_EQ(h.takeQueued(), (std::vector<Sent>{{19, 0, 0, 0, 0}}));
}

TEST(PhraseCount, ReadsTheLeadingNumber) {
    const std::pair<const char*, int> cases[] = {{"", 0},    {"abc", 0}, {"3", 3},    {" 4x", 4}, {"2.5", 2},
                                                 {"3.5", 4}, {"-2", -2}, {"1e2", 100}, {"32767", 32767}};
    for (auto [text, want] : cases) EXPECT_EQ(yx::PhraseCount(QString::fromUtf8(text)), want) << text;
    EXPECT_THROW(yx::PhraseCount(QStringLiteral("40000")), platform::RuntimeError);
}

TEST_F(Chat, NoFileAndBadCountsGiveEmptyLists) {
    EXPECT_EQ(yx::huifu(c).List1->count(), 0);
    HandTable other;
    QFile fl(yx::QuickPhrasePath(other.c));
    ASSERT_TRUE(fl.open(QIODevice::WriteOnly));
    fl.write("[Phrase1]\r\nnum=99999\r\n1=x\r\n[Phrase2]\r\nnum=-1\r\n1=y\r\n");
    fl.close();
    EXPECT_EQ(yx::huifu(other.c).List1->count(), 0);
    EXPECT_EQ(yx::huifu(other.c).List2->count(), 0);
    yx::huifu(other.c).List2->onDblClick();  // nothing to send
    EXPECT_TRUE(other.takeQueued().empty());
}

TEST_F(Chat, TheLogOpensFromTheButtonAndAltCAndClosesFromItsKeysAndStrip) {
    yx::TalkForm& t = yx::Talk(c);
    yx::MainForm& f = c.form();
    f.AnNiu[1].onClick();
    ASSERT_TRUE(t.window.isVisible());
    const QRectF board = f.Pic1->placement();
    EXPECT_DOUBLE_EQ(t.window.topTwips(), f.window.topTwips() + board.top() + 0.66 * board.height());
    EXPECT_DOUBLE_EQ(t.window.leftTwips(), f.window.leftTwips() + board.left() + 0.3 * board.width());
    EXPECT_TRUE(t.window.topmost());
    f.AnNiu[1].onClick();
    EXPECT_FALSE(t.window.isVisible());

    f.Pic1->onKeyDown(67, 0);
    f.Pic1->onKeyDown(18, 0);
    EXPECT_TRUE(t.window.isVisible());
    t.Text1->onKeyDown(18, 0);
    t.Text1->onKeyDown(16, 0);
    t.Text1->onKeyDown(67, 0);
    EXPECT_TRUE(t.window.isVisible());
    t.Text1->onKeyDown(18, 0);
    EXPECT_FALSE(t.window.isVisible());

    t.window.show();
    t.Label1->onClick();
    EXPECT_FALSE(t.window.isVisible());

    // A click on the board hides both chat windows.
    t.window.show();
    yx::huifu(c).window.show();
    f.Pic1->onClick();
    EXPECT_FALSE(t.window.isVisible());
    EXPECT_FALSE(yx::huifu(c).window.isVisible());
}

}  // namespace
