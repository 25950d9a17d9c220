// Tests of the player-information decoder against a frame written out byte by byte.
#include <gtest/gtest.h>

#include <cmath>

#include "connection/player_info.h"

namespace {

using yx::MessageFrame;
using yx::PlayerInfo;

constexpr int P = 16;

void put(MessageFrame& f, int at, std::initializer_list<int> bytes) {
    for (int b : bytes) f[at++] = static_cast<std::uint8_t>(b);
}

// A record as a server sends it: nickname 张三 (GBK D5 C5 C8 FD), avatar w3, a woman, place 北京, points
// 1234, credit 0, coins 10000, level 新手, counters 7, 2, 5, 3, account zhang3, title 高手, ready,
// voice codes 27 / 30, player id 987654321.
MessageFrame fixture() {
    MessageFrame f;
    f[3] = 20;
    put(f, P + 0, {0xD5, 0xC5, 0xC8, 0xFD});
    put(f, P + 32, {'w', '3'});
    f[P + 48] = 0;
    put(f, P + 56, {0xB1, 0xB1, 0xBE, 0xA9});
    put(f, P + 64, {0xD2, 0x04});
    put(f, P + 80, {0x10, 0x27, 0, 0, 0, 0, 0, 0});
    put(f, P + 88, {1, 2, 3, 4, 5, 6, 7, 8});  // not used
    put(f, P + 96, {0xD0, 0xC2, 0xCA, 0xD6});
    put(f, P + 136, {7, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0});
    put(f, P + 152, {'z', 'h', 'a', 'n', 'g', '3'});
    put(f, P + 168, {0xB8, 0xDF, 0xCA, 0xD6});
    f[P + 192] = 1;
    put(f, P + 194, {'2', '7'});
    put(f, P + 202, {'3', '0'});
    put(f, P + 210, {0xB1, 0x68, 0xDE, 0x3A, 0, 0, 0, 0});
    return f;
}

TEST(ParsePlayerInfo, DecodesEveryFieldOfTheFixture) {
    PlayerInfo p;
    p.VoiceSex = 3;
    yx::ParsePlayerInfo(p, fixture());
    EXPECT_EQ(p.Nickname, QStringLiteral("张三"));
    EXPECT_EQ(p.Avatar, QStringLiteral("w3"));
    EXPECT_EQ(p.Gender, 0);
    EXPECT_EQ(p.Place, QStringLiteral("北京"));
    EXPECT_EQ(p.Points, 1234.0);
    EXPECT_EQ(p.Credit, 0.0);
    EXPECT_EQ(p.Coins, 10000.0);
    EXPECT_EQ(p.LevelText, QStringLiteral("新手"));
    EXPECT_EQ(p.Logins, 7);
    EXPECT_EQ(p.Drops, 2);
    EXPECT_EQ(p.Wins, 5);
    EXPECT_EQ(p.Losses, 3);
    EXPECT_EQ(p.Account, QStringLiteral("zhang3"));
    EXPECT_EQ(p.Title, QStringLiteral("高手"));
    EXPECT_EQ(p.VoiceSet, QStringLiteral("27"));
    EXPECT_EQ(p.VoiceId, QStringLiteral("30"));
    EXPECT_EQ(p.PlayerId, 987654321.0);
    EXPECT_EQ(p.VoiceSex, 3);  // not the decoder's

    PlayerInfo again = p;
    yx::ParsePlayerInfo(again, fixture());
    EXPECT_EQ(again, p);  // nothing is appended to old values
}

TEST(ParsePlayerInfo, EmptyAvatarIsM1AndEmptyPlaceStaysEmpty) {
    MessageFrame f = fixture();
    f[P + 32] = 0;
    f[P + 56] = 0;
    PlayerInfo p;
    p.Place = QStringLiteral("old");
    yx::ParsePlayerInfo(p, f);
    EXPECT_EQ(p.Avatar, QStringLiteral("m1"));
    EXPECT_EQ(p.Place, QString());
}

TEST(ParsePlayerInfo, FullNicknameAndALeadByteAtTheEnd) {
    MessageFrame f = fixture();
    for (int i = 0; i < 32; i += 2) put(f, P + i, {0xD5, 0xC5});  // 16 times 张
    PlayerInfo p;
    yx::ParsePlayerInfo(p, f);
    EXPECT_EQ(p.Nickname, QString(16, u'张'));

    f[P + 30] = 'a';
    f[P + 31] = 0xB0;  // a lead byte in the last place stands alone
    yx::ParsePlayerInfo(p, f);
    EXPECT_EQ(p.Nickname.size(), 17);
    EXPECT_EQ(p.Nickname.right(2), QString(QChar(u'a')) + QChar(0xB0));
}

TEST(ParsePlayerInfo, FullPlaceAndLargestCoins) {
    MessageFrame f = fixture();
    put(f, P + 56, {0xB1, 0xB1, 0xBE, 0xA9, 0xB1, 0xB1, 0xBE, 0xA9});
    put(f, P + 80, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    PlayerInfo p;
    yx::ParsePlayerInfo(p, f);
    EXPECT_EQ(p.Place, QStringLiteral("北京北京"));
    EXPECT_EQ(p.Coins, std::pow(2.0, 64));
}

TEST(ParsePlayerInfo, CounterWithTopBitSetReadsNegativeAndDecodingGoesOn) {
    MessageFrame f = fixture();
    put(f, P + 144, {0, 0, 0, 0x80});
    put(f, P + 148, {0xFF, 0xFF, 0xFF, 0xFF});
    PlayerInfo p;
    yx::ParsePlayerInfo(p, f);
    EXPECT_EQ(p.Wins, INT32_MIN);
    EXPECT_EQ(p.Losses, -1);
    EXPECT_EQ(p.Account, QStringLiteral("zhang3"));  // later fields are still read
    EXPECT_EQ(p.PlayerId, 987654321.0);
}

}  // namespace
