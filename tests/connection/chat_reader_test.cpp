// Tests of received chat lines: sender, spoken phrases, the local player's names, the two-line ticker.
#include <gtest/gtest.h>

#include "connection/chat_reader.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection_fixture.h"

namespace conntest {
namespace {

using testserver::Chat;

// Feeds hand-made chat frames to a logged-in client and checks what they change: the sender's
// relative seat, the chat button's flash, the sound log and the two Sysmsg lists. SetUp puts the
// local player on absolute seat 0, gives relative seat 1 the voice codes that the phrase tests
// build on, and clears what start-up left in the log and the lists. The tests then call read,
// which handles a frame at once without socket or ticks. State carries over between reads of one
// test.
class ChatTest : public ConnectionTest {
protected:
    void SetUp() override {
        startLoggedIn();
        c().table.Seats[0].SeatBit = 1;  // absolute seat 0
        yx::PlayerInfo& left = conn().Players[1];
        left.VoiceSet = QStringLiteral("27");
        left.VoiceId = QStringLiteral("10");
        left.Gender = 1;
        left.VoiceSex = 3;
        t.sound.requireExistingFiles = false;
        t.sound.log.clear();
        c().form().Sysmsg[0].clear();
        c().form().Sysmsg[1].clear();
    }
    // Reads one chat frame as the scheduler would.
    void read(const yx::MessageFrame& f) {
        // Rewinding both positions makes the frame stored next the one that ReadServerMessage
        // takes, whatever was received before.
        conn().RecvReadPos = conn().RecvWritePos = 0;
        yx::ReceiveBytes(c(), yx::FrameBytes(f));
        yx::ReadServerMessage(c());
    }
};

TEST_F(ChatTest, SenderBecomesItsRelativeSeatAndFlashesTheChatButton) {
    read(Chat(8, QStringLiteral("你好")));  // absolute seat 3 is RelativeSeat 1
    EXPECT_EQ(conn().RecvHeader.Seat, 1);
    EXPECT_EQ(conn().ChatFlash, 8);
    EXPECT_EQ(sysmsg(0), QStringLiteral("你好"));

    // The 8 from the first line must go, or it would hide whether the player's own line sets the
    // flash.
    conn().ChatFlash = 0;
    read(Chat(1, QStringLiteral("mine")));
    EXPECT_EQ(conn().RecvHeader.Seat, 0);
    EXPECT_EQ(conn().ChatFlash, 0);
}

TEST_F(ChatTest, PhraseOfAnotherSeatPlaysItsVoiceWhateverTheSwitches) {
    c().flags.SoundOn = false;
    c().results.MusicOn = false;
    read(Chat(8, QStringLiteral("快点吧"), {1, 0, 97, 5}));
    ASSERT_FALSE(t.sound.log.isEmpty());
    // The file name joins VoiceSet 27, VoiceId 10, Gender 1, VoiceSex 3, byte 97 as the letter a,
    // and 5.
    EXPECT_EQ(t.sound.log.last(), QStringLiteral("play v271013a5.wav once"));
}

TEST_F(ChatTest, PhrasesThatPlayNothing) {
    read(Chat(1, QStringLiteral("own"), {1, 0, 97, 5}));  // the local seat's own phrase
    read(Chat(8, QStringLiteral("x"), {1, 0, 65, 5}));    // not a lower-case letter
    read(Chat(8, QStringLiteral("x"), {1, 0, 46, 5}));    // '.'
    read(Chat(8, QStringLiteral("x"), {0, 0, 97, 5}));    // not a phrase
    // This comes last because the reads above need valid voice codes, so that their phrase bytes
    // alone explain the silence.
    conn().Players[1].VoiceId = QStringLiteral("../x");
    read(Chat(8, QStringLiteral("x"), {1, 0, 97, 5}));    // voice codes that are not the client's
    for (const QString& line : t.sound.log) EXPECT_FALSE(line.startsWith(QStringLiteral("play"))) << line.toStdString();
}

TEST_F(ChatTest, OwnNamesBecomeYou) {
    conn().Players[0].Nickname = QStringLiteral("阿明");
    conn().Players[0].Title = QStringLiteral("高手");
    // The bracketed form has to be replaced as a whole: replacing the bare name first would leave
    // [高手]你.
    read(Chat(8, QStringLiteral("[高手]阿明 和 阿明 和 [高手]阿明")));
    EXPECT_EQ(sysmsg(0), QStringLiteral("你 和 你 和 你"));
    c().form().Sysmsg[0].clear();
    c().form().Sysmsg[1].clear();
    read(Chat(8, QStringLiteral("系统提示：阿明 与 [高手]阿明")));
    EXPECT_EQ(sysmsg(0), QStringLiteral("系统提示：阿明 与 你"));
}

TEST_F(ChatTest, EmptyNicknameReplacesNothing) {
    // The nickname is still empty, so title plus nickname would be just [t], and replacing that
    // would give 你abc.
    conn().Players[0].Title = QStringLiteral("t");
    read(Chat(8, QStringLiteral("[t]abc")));
    EXPECT_EQ(sysmsg(0), QStringLiteral("[t]abc"));
}

TEST_F(ChatTest, TickerShowsTwoLinesAndCutsAtFortyFiveCharacters) {
    read(Chat(8, QStringLiteral("1")));
    EXPECT_EQ(sysmsg(0), QStringLiteral("1"));
    EXPECT_EQ(c().form().Sysmsg[1].count(), 0);
    read(Chat(8, QStringLiteral("2")));
    EXPECT_EQ(sysmsg(0), QStringLiteral("1"));
    EXPECT_EQ(sysmsg(1), QStringLiteral("2"));
    read(Chat(8, QString(60, u'3')));
    EXPECT_EQ(sysmsg(0), QStringLiteral("2"));
    EXPECT_EQ(sysmsg(1), QString(45, u'3'));
}

TEST_F(ChatTest, TextEndsAtZeroAndALastLeadByteTakesByte216) {
    yx::MessageFrame f = Chat(8, QStringLiteral("ab"));
    read(f);
    EXPECT_EQ(sysmsg(0), QStringLiteral("ab"));
    // The text fills bytes 16 to 215: 199 letters end at byte 214, which leaves byte 215 for a
    // lead byte whose partner is byte 216.
    yx::MessageFrame full = Chat(8, QString(199, u'a'));
    full[215] = 0xD6;
    full[216] = 0xD0;  // the second byte of 中 lies past the text's 200 bytes
    c().form().Sysmsg[0].clear();
    read(full);
    EXPECT_TRUE(yx::ChatFrameText(c()).endsWith(QStringLiteral("a中")));
}

}  // namespace
}  // namespace conntest
