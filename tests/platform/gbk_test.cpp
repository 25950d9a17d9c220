// Tests of code page 936 text: the lead-byte rule, the end of a field, and what GBK cannot hold.
#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace platform {
namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    qsizetype length;  // how much of bytes the field is; the rest must not be read
    QString expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeGbk : public ::testing::TestWithParam<DecodeCase> {};

// Twice: the second time from the characters kept for the pairs.
TEST_P(DecodeGbk, FollowsTheLeadByteRule) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(decodeGbk(c.bytes.constData(), c.length), c.expected);
    EXPECT_EQ(decodeGbk(c.bytes.constData(), c.length), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeGbk,
    ::testing::Values(
        DecodeCase{"Ascii", "abc 123", 7, "abc 123"},
        DecodeCase{"Chinese", "\xd6\xd0\xce\xc4", 4, QString::fromUtf8("中文")},
        DecodeCase{"Mixed", "a\xd6\xd0" "b", 4, QString::fromUtf8("a中b")},
        DecodeCase{"StopsAtZero", QByteArray("ab\0cd", 5), 5, "ab"},
        DecodeCase{"ZeroTrailEndsTheText", QByteArray("a\xd6\0\xd0", 4), 4, "a"},
        DecodeCase{"LoneLeadAtEndDropped", "ab\xd6", 3, "ab"},
        // The byte after the field is a valid trail byte: it must not be taken.
        DecodeCase{"NeverReadsPastTheField", "ab\xd6\xd0", 3, "ab"},
        // An ASCII-range trail byte belongs to its lead byte.
        DecodeCase{"AsciiTrailByte", "\x81\x40x", 3, QString::fromUtf8("丂x")},
        // A pair that is not GBK is one unknown character; the trail byte is not a character of its own.
        DecodeCase{"InvalidPairIsOneCharacter", "\x81\x20x", 3, "?x"},
        DecodeCase{"ByteEightyLeadsAPair", "\x80" "Ab", 3, "?b"},
        DecodeCase{"LaterPairsDecodeAfterABadOne", "\x81\x20\xd6\xd0", 4, QString::fromUtf8("?中")},
        DecodeCase{"EmptyAndNegative", "abc", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeGbk, NullDataIsEmpty) { EXPECT_EQ(decodeGbk(nullptr, 10), QString()); }

struct EncodeCase {
    const char* name;
    QString text;
    QByteArray expected;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeGbk : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeGbk, GivesAsciiOrPairs) { EXPECT_EQ(encodeGbk(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeGbk,
    ::testing::Values(EncodeCase{"Ascii", "ab c", "ab c"},
                      EncodeCase{"Chinese", QString::fromUtf8("闻洛山庄"), "\xce\xc5\xc2\xe5\xc9\xbd\xd7\xaf"},
                      EncodeCase{"FullWidthSpace", QString::fromUtf8("\u3000"), "\xa1\xa1"},
                      // Outside GBK: one '?' per character, a surrogate pair included.
                      EncodeCase{"Emoji", QString::fromUtf8("a\U0001F600b"), "a?b"},
                      // The euro sign would be the single byte 0x80, which readers take for a lead byte.
                      EncodeCase{"EuroSign", QString::fromUtf8("1€2"), "1?2"},
                      EncodeCase{"LaterCharactersEncodeAfterABadOne", QString::fromUtf8("\U0001F600文"), "?\xce\xc4"},
                      EncodeCase{"LoneSurrogate", QString(QChar(0xD83D)) + "x", "?x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeGbk, RoundTripsThroughDecode) {
    const QString text = QString::fromUtf8("系统提示: [大侠]张三 ×2 吃炮");
    EXPECT_EQ(decodeGbk(encodeGbk(text)), text);
}

TEST(EncodeGbkPrefix, CountsCodePoints) {
    const QString text = QString::fromUtf8("中a\U0001F600文b");
    EXPECT_EQ(encodeGbkPrefix(text, 0), QByteArray());
    EXPECT_EQ(encodeGbkPrefix(text, -3), QByteArray());
    EXPECT_EQ(encodeGbkPrefix(text, 2), QByteArray("\xd6\xd0" "a"));
    EXPECT_EQ(encodeGbkPrefix(text, 3), QByteArray("\xd6\xd0" "a?"));
    EXPECT_EQ(encodeGbkPrefix(text, 4), QByteArray("\xd6\xd0" "a?\xce\xc4"));
    EXPECT_EQ(encodeGbkPrefix(text, 99), encodeGbk(text));
}

// The width kept for a character is the width of its encoding, asked once or again, whatever the plane.
TEST(GbkWidth, IsTheLengthOfTheEncoding) {
    for (int round = 0; round < 2; ++round)
        for (char32_t cp = 1; cp < 0x10000; cp += (cp < 0x3000 ? 1 : 7)) {
            if (QChar::isSurrogate(cp)) continue;
            ASSERT_EQ(gbkWidth(cp), encodeGbk(QString::fromUcs4(&cp, 1)).size()) << std::hex << unsigned(cp);
        }
    EXPECT_EQ(gbkWidth(0x1F600), 1);  // outside GBK: its '?'
    EXPECT_EQ(gbkWidth(0x20000), encodeGbk(QString::fromUcs4(U"\U00020000", 1)).size());
}

TEST(GbkCharacterCount, CountsPairsAsOne) {
    const struct {
        QByteArray bytes;
        int count;
    } cases[] = {{"", 0}, {"abc", 3}, {"\xd6\xd0\xce\xc4", 2}, {"a\xd6\xd0" "b", 3}, {"\x81\x40", 1}, {"ab\xd6", 3}};
    for (const auto& c : cases) EXPECT_EQ(gbkCharacterCount(c.bytes), c.count) << c.bytes.toHex().constData();
}

}  // namespace
}  // namespace platform
