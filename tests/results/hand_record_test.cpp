// Tests of the hand record file and the ini access object: sections, loading back, counts, blanks, stale
// keys.
#include "results/hand_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>

#include "connection/leaving.h"
#include "connection/seat_list.h"
#include "platform/plain_files.h"
#include "platform/gbk.h"
#include "results/class_ini_file.h"
#include "results/result_window.h"
#include "support/test_client.h"

namespace {

class HandRecordTest : public ::testing::Test {
  protected:
    yx::Client& c() { return t.c(); }
    yx::ScoreForm& board() { return yx::Score(c()); }
    void show(std::initializer_list<QStringList> lists) {
        int i = 0;
        for (const QStringList& l : lists) {
            board().State[i].clear();
            for (const QString& line : l) board().State[i].addItem(line);
            ++i;
        }
        for (; i < 8; ++i) board().State[i].clear();
    }
    QStringList lines(int i) {
        QStringList out;
        for (int j = 0; j < board().State[i].count(); ++j) out << board().State[i].item(j);
        return out;
    }
    QByteArray file() {
        QFile f(yx::HandRecordPath(c()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    yx::classIniFile ini() {
        yx::classIniFile i;
        i.INIFileName(yx::HandRecordPath(c()));
        return i;
    }
    testing_support::TestClient t;
};

TEST_F(HandRecordTest, SectionHoldsCountsAndEntriesInListOrder) {
    show({{" 杠开   ×2", "红中"}, {}, {"    "}});
    yx::SaveResultRecord(c(), 3);
    const QString text = platform::decodeGbk(file());
    EXPECT_EQ(text.count(QStringLiteral("[juNum:3]")), 1);
    const QStringList keys = {
        "count( 0 )=2", "count( 0 )( 0 )=杠开   ×2", "count( 0 )( 1 )=红中", "count( 1 )=0",
        "count( 2 )=1", "count( 2 )( 0 )=",          "count( 3 )=0",         "count( 7 )=0"};
    qsizetype at = 0;
    for (const QString& key : keys) {
        const qsizetype found = text.indexOf(key, at);
        EXPECT_GE(found, at) << key.toStdString();
        at = found < 0 ? at : found;
    }
    EXPECT_TRUE(file().contains(platform::encodeGbk(QStringLiteral("红中"))));
}

TEST_F(HandRecordTest, LoadRewritesTheListsWithBlanksAsOneSpace) {
    show({{" 杠开   ×2", "    ", "", " 吃炮    "}, {"a", "b", "c"}, {"x"}, {}, {"最终分：5金币"}});
    yx::SaveResultRecord(c(), 1);
    show({{"other"}, {"1", "2", "3", "4", "5"}, {}, {"stale"}});
    yx::LoadResultRecord(c(), 1);
    EXPECT_EQ(lines(0), (QStringList{"杠开   ×2", " ", " ", "吃炮"}));
    EXPECT_EQ(lines(1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(lines(2), (QStringList{"x"}));
    EXPECT_EQ(lines(3), QStringList{});
    EXPECT_EQ(lines(4), (QStringList{"最终分：5金币"}));
}

TEST_F(HandRecordTest, HandZeroAndMissingSectionsLeaveTheBoard) {
    show({{"kept"}});
    yx::SaveResultRecord(c(), 1);
    show({{"shown"}, {"too"}});
    yx::LoadResultRecord(c(), 0);
    yx::LoadResultRecord(c(), 9);
    EXPECT_EQ(lines(0), QStringList{"shown"});
    EXPECT_EQ(lines(1), QStringList{"too"});
}

TEST_F(HandRecordTest, LoadStopsAtTheFirstListTheSectionLacks) {
    const yx::classIniFile record = ini();
    for (int i = 0; i < 3; ++i) {
        record.WriteIniKey("juNum:4", QStringLiteral("count( %1 )").arg(i), "1");
        record.WriteIniKey("juNum:4", QStringLiteral("count( %1 )( 0 )").arg(i),
                           QStringLiteral("L%1").arg(i));
    }
    record.WriteIniKey("juNum:4", "count( 4 )", "1");
    show({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}});
    yx::LoadResultRecord(c(), 4);
    EXPECT_EQ(lines(0), QStringList{"L0"});
    EXPECT_EQ(lines(2), QStringList{"L2"});
    EXPECT_EQ(lines(3), QStringList{"d"});
    EXPECT_EQ(lines(4), QStringList{"e"});
}

TEST_F(HandRecordTest, RewritingAHandKeepsSurplusKeysButLoadsTheNewCounts) {
    show({{"1", "2", "3", "4"}});
    yx::SaveResultRecord(c(), 2);
    show({{"only"}});
    yx::SaveResultRecord(c(), 2);
    EXPECT_EQ(ini().GetIniKey("juNum:2", "count( 0 )( 3 )"), QStringLiteral("4"));
    show({});
    yx::LoadResultRecord(c(), 2);
    EXPECT_EQ(lines(0), QStringList{"only"});
}

TEST_F(HandRecordTest, CountsThatNoSaveWritesLoadNothingFurther) {
    const yx::classIniFile record = ini();
    record.WriteIniKey("juNum:5", "count( 0 )", "2.9");
    record.WriteIniKey("juNum:5", "count( 0 )( 0 )", "x");
    record.WriteIniKey("juNum:5", "count( 1 )", "lots");
    record.WriteIniKey("juNum:6", "count( 0 )", "99999999");
    show({{"a"}, {"b"}});
    yx::LoadResultRecord(c(), 5);
    EXPECT_EQ(lines(0), (QStringList{"x", " "}));
    EXPECT_EQ(lines(1), QStringList{"b"});
    yx::LoadResultRecord(c(), 6);
    EXPECT_EQ(lines(0), (QStringList{"x", " "}));
}

TEST_F(HandRecordTest, IniObjectReadsTrimsAndDeletes) {
    const yx::classIniFile record = ini();
    EXPECT_EQ(record.INIFileName(), yx::HandRecordPath(c()));
    EXPECT_EQ(record.GetIniKey("s", "k"), QString());  // no file yet
    record.WriteIniKey("s", "k", "  value with  blanks  ");
    record.WriteIniKey("s", "other", "2");
    record.WriteIniKey("t", "k", "3");
    EXPECT_EQ(record.GetIniKey("S", "K"), QStringLiteral("value with  blanks"));
    EXPECT_EQ(record.GetIniKey("s", "missing"), QString());
    record.WriteIniKey("s", "long", QString(1500, QLatin1Char('z')));
    EXPECT_EQ(record.GetIniKey("s", "long"), QString(1023, QLatin1Char('z')));
    record.DelIniKey("s", "k");
    EXPECT_EQ(record.GetIniKey("s", "k"), QString());
    EXPECT_EQ(record.GetIniKey("s", "other"), QStringLiteral("2"));
    record.DelIniSec("s");
    EXPECT_EQ(record.GetIniKey("s", "other"), QString());
    EXPECT_EQ(record.GetIniKey("t", "k"), QStringLiteral("3"));
}

TEST_F(HandRecordTest, AServerTextCannotAddKeys) {
    show({{"line\r\ncount( 1 )=9"}, {"kept"}});
    yx::SaveResultRecord(c(), 1);
    EXPECT_EQ(ini().GetIniKey("juNum:1", "count( 0 )"), QStringLiteral("1"));
    EXPECT_EQ(ini().GetIniKey("juNum:1", "count( 0 )( 0 )"), QString());
    EXPECT_EQ(ini().GetIniKey("juNum:1", "count( 1 )"), QStringLiteral("1"));
}

// A hand's keys written in one go leave the file byte for byte as the same writes one by one do: over a
// file with other sections, a key written twice, a refused key, and a link planted at the name.
TEST_F(HandRecordTest, KeysWrittenInOneGoEqualTheWritesOneByOne) {
    const std::vector<std::pair<QString, QString>> keys = {
        {"count( 0 )", "2"}, {"COUNT( 0 )( 0 )", " 杠开   ×2"}, {"count( 0 )( 1 )", "bad\nline"},
        {"count( 0 )", "3"}, {"new", ""}};
    QTemporaryDir dir;
    const QString one = dir.filePath("one.ini"), batch = dir.filePath("batch.ini");
    const QByteArray start = platform::encodeGbk(QStringLiteral("; 注\r\n[juNum:2]\r\ncount( 0 )( 0 )=old\r\n\r\n[x]\r\na=1\r\n"));
    for (const QString& section : {QStringLiteral("juNum:2"), QStringLiteral("juNum:9")}) {
        for (const QString& path : {one, batch}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(start);
        }
        yx::classIniFile a, b;
        a.INIFileName(one);
        b.INIFileName(batch);
        for (const auto& [k, v] : keys) a.WriteIniKey(section, k, v);
        b.WriteIniKeys(section, keys);
        QFile fa(one), fb(batch);
        ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        EXPECT_EQ(fa.readAll(), fb.readAll()) << section.toStdString();
    }
    QFile target(dir.filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(target.fileName(), link));
    yx::classIniFile l;
    l.INIFileName(link);
    l.WriteIniKeys("s", keys);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(l.GetIniKey("s", "count( 0 )"), QStringLiteral("3"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("keep"));
}

TEST_F(HandRecordTest, ANewSeatNameAndLeavingTheTableDeleteTheFile) {
    show({{"x"}});
    yx::SaveResultRecord(c(), 1);
    ASSERT_TRUE(platform::fileExists(yx::HandRecordPath(c())));
    yx::MessageHeader h;
    h.MsgType = 3;
    yx::RunGuarded(c(), [&] { yx::HandleSeatName(c(), h); });
    EXPECT_FALSE(platform::fileExists(yx::HandRecordPath(c())));
    yx::SaveResultRecord(c(), 1);
    yx::RunGuarded(c(), [&] { yx::LeaveTable(c()); });
    EXPECT_FALSE(platform::fileExists(yx::HandRecordPath(c())));
}

}  // namespace
