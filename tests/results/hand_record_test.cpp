// Tests of the hand record file and the ini access object: sections, loading back, counts, blanks, stale
// keys.
#include "results/hand_record.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>

#include <unistd.h>

#include "connection/leaving.h"
#include "connection/seat_list.h"
#include "platform/plain_files.h"
#include "platform/gbk.h"
#include "results/class_ini_file.h"
#include "results/result_window.h"
#include "support/test_client.h"

namespace {

// Most tests take the same round: show() fills the board's lists, SaveResultRecord writes them as
// one hand, show() puts other text there, and LoadResultRecord must bring the saved lines back,
// read through lines(). ini() and file() look at the record on disk without the board.
class HandRecordTest : public ::testing::Test {
  protected:
    yx::Client& c() { return t.c(); }
    yx::ScoreForm& board() { return yx::Score(c()); }
    // Replaces the whole board: lists beyond those given are emptied, so show({}) clears all
    // eight. Pass at most eight, since the first loop does not check the index.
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
    // The raw GBK bytes. A file that is missing or cannot be opened reads as empty.
    QByteArray file() {
        QFile f(yx::HandRecordPath(c()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The path is asked for at each call, because the record can move to another folder during a
    // test.
    yx::classIniFile ini() {
        yx::classIniFile i;
        i.INIFileName(yx::HandRecordPath(c()));
        return i;
    }
    testing_support::TestClient t;
};

TEST_F(HandRecordTest, SectionHoldsCountsAndEntriesInListOrder) {
    // The three spaces inside the first entry must survive while its leading one goes. The blank
    // entry of list 2 is counted, yet its value is written empty.
    show({{" 杠开   ×2", "红中"}, {}, {"    "}});
    yx::SaveResultRecord(c(), 3);
    const QString text = platform::decodeGbk(file());
    EXPECT_EQ(text.count(QStringLiteral("[juNum:3]")), 1);
    const QStringList keys = {
        "count( 0 )=2", "count( 0 )( 0 )=杠开   ×2", "count( 0 )( 1 )=红中", "count( 1 )=0",
        "count( 2 )=1", "count( 2 )( 0 )=",          "count( 3 )=0",         "count( 7 )=0"};
    // Each search starts where the previous key was found, so a key that stands too early in the
    // file counts as missing. After a miss the position stays put, and the remaining keys are
    // still checked.
    qsizetype at = 0;
    for (const QString& key : keys) {
        const qsizetype found = text.indexOf(key, at);
        EXPECT_GE(found, at) << key.toStdString();
        at = found < 0 ? at : found;
    }
    // Decoding alone would not show which encoding is on disk, so the bytes themselves are
    // compared.
    EXPECT_TRUE(file().contains(platform::encodeGbk(QStringLiteral("红中"))));
}

TEST_F(HandRecordTest, LoadRewritesTheListsWithBlanksAsOneSpace) {
    show({{" 杠开   ×2", "    ", "", " 吃炮    "}, {"a", "b", "c"}, {"x"}, {}, {"最终分：5金币"}});
    yx::SaveResultRecord(c(), 1);
    // The board now differs from the record in every list that could hide a fault: list 1 is
    // longer than its saved three lines, and list 3 has a line where the saved count is 0. Loading
    // must replace, not append.
    show({{"other"}, {"1", "2", "3", "4", "5"}, {}, {"stale"}});
    yx::LoadResultRecord(c(), 1);
    // The entries "    " and "" both come back as a single space, while " 吃炮    " loses the blanks
    // at its ends.
    EXPECT_EQ(lines(0), (QStringList{"杠开   ×2", " ", " ", "吃炮"}));
    EXPECT_EQ(lines(1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(lines(2), (QStringList{"x"}));
    EXPECT_EQ(lines(3), QStringList{});
    EXPECT_EQ(lines(4), (QStringList{"最终分：5金币"}));
}

TEST_F(HandRecordTest, HandZeroLeavesTheBoardAndAHandWithoutARecordEmptiesIt) {
    show({{"kept"}});
    // A record of hand 1 makes the file exist, so the load of hand 9 further down meets a missing
    // section rather than a missing file.
    yx::SaveResultRecord(c(), 1);
    show({{"shown"}, {"too"}, {}, {}, {"final"}});
    yx::LoadResultRecord(c(), 0);
    EXPECT_EQ(lines(0), QStringList{"shown"});
    EXPECT_EQ(lines(1), QStringList{"too"});
    // No section of hand 9: not one line of the hand shown before stays under its number.
    yx::LoadResultRecord(c(), 9);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lines(i), QStringList{}) << "list " << i;
    // No file at all: the same.
    show({{"shown"}});
    yx::DeleteHandRecord(c());
    yx::LoadResultRecord(c(), 1);
    EXPECT_EQ(lines(0), QStringList{});
}

TEST_F(HandRecordTest, LoadStopsAtTheFirstListTheSectionLacks) {
    const yx::classIniFile record = ini();
    for (int i = 0; i < 3; ++i) {
        record.WriteIniKey("juNum:4", QStringLiteral("count( %1 )").arg(i), "1");
        record.WriteIniKey("juNum:4", QStringLiteral("count( %1 )( 0 )").arg(i),
                           QStringLiteral("L%1").arg(i));
    }
    // List 4 has a count but list 3 has none, so loading ends at list 3 and never reaches this
    // key. Lists 3 and 4 keep their old lines, unlike a hand with no section at all, which empties
    // the board.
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
    // Saving only writes keys and removes none: the fourth entry of the first save is still in the
    // file. The count, now 1, is what keeps it off the board.
    EXPECT_EQ(ini().GetIniKey("juNum:2", "count( 0 )( 3 )"), QStringLiteral("4"));
    show({});
    yx::LoadResultRecord(c(), 2);
    EXPECT_EQ(lines(0), QStringList{"only"});
}

TEST_F(HandRecordTest, CountsThatNoSaveWritesLoadNothingFurther) {
    const yx::classIniFile record = ini();
    // Cut to 2, not rounded to 3: the load gives entry 0 and, for entry 1, which has no key, a
    // single space. The count "lots" is no number and ends the load there, so list 1 keeps its
    // line.
    record.WriteIniKey("juNum:5", "count( 0 )", "2.9");
    record.WriteIniKey("juNum:5", "count( 0 )( 0 )", "x");
    record.WriteIniKey("juNum:5", "count( 1 )", "lots");
    record.WriteIniKey("juNum:6", "count( 0 )", "99999999");
    show({{"a"}, {"b"}});
    yx::LoadResultRecord(c(), 5);
    EXPECT_EQ(lines(0), (QStringList{"x", " "}));
    EXPECT_EQ(lines(1), QStringList{"b"});
    yx::LoadResultRecord(c(), 6);
    // The huge count of hand 6 is refused before its list is touched, so list 0 still shows what
    // hand 5 left there.
    EXPECT_EQ(lines(0), (QStringList{"x", " "}));
}

TEST_F(HandRecordTest, IniObjectReadsTrimsAndDeletes) {
    const yx::classIniFile record = ini();
    EXPECT_EQ(record.INIFileName(), yx::HandRecordPath(c()));
    EXPECT_EQ(record.GetIniKey("s", "k"), QString());  // no file yet
    record.WriteIniKey("s", "k", "  value with  blanks  ");
    record.WriteIniKey("s", "other", "2");
    record.WriteIniKey("t", "k", "3");
    // Section and key names match whatever their case. Values lose the blanks at both ends but
    // keep the inner ones.
    EXPECT_EQ(record.GetIniKey("S", "K"), QStringLiteral("value with  blanks"));
    EXPECT_EQ(record.GetIniKey("s", "missing"), QString());
    record.WriteIniKey("s", "long", QString(1500, QLatin1Char('z')));
    // A value is read back up to 1023 characters, so the 1500 written come back shortened.
    EXPECT_EQ(record.GetIniKey("s", "long"), QString(1023, QLatin1Char('z')));
    record.DelIniKey("s", "k");
    EXPECT_EQ(record.GetIniKey("s", "k"), QString());
    EXPECT_EQ(record.GetIniKey("s", "other"), QStringLiteral("2"));
    // Section t has a key of the same name, k, which must survive both the deletion of a key and
    // that of the whole section.
    record.DelIniSec("s");
    EXPECT_EQ(record.GetIniKey("s", "other"), QString());
    EXPECT_EQ(record.GetIniKey("t", "k"), QStringLiteral("3"));
}

TEST_F(HandRecordTest, AServerTextCannotAddKeys) {
    // Written as it stands, the line break would start a second line that reads as a count of 9
    // for list 1. The entry's key is left out instead: list 0 still counts one entry, which has no
    // value, and list 1 keeps its true count.
    show({{"line\r\ncount( 1 )=9"}, {"kept"}});
    yx::SaveResultRecord(c(), 1);
    EXPECT_EQ(ini().GetIniKey("juNum:1", "count( 0 )"), QStringLiteral("1"));
    EXPECT_EQ(ini().GetIniKey("juNum:1", "count( 0 )( 0 )"), QString());
    EXPECT_EQ(ini().GetIniKey("juNum:1", "count( 1 )"), QStringLiteral("1"));
}

// A hand's keys written in one go leave the file byte for byte as the same writes one by one do: over a
// file with other sections, a key written twice, a refused key, and a link planted at the name.
TEST_F(HandRecordTest, KeysWrittenInOneGoEqualTheWritesOneByOne) {
    // The upper-case key has to land on the existing "count( 0 )( 0 )=old" of juNum:2, the value
    // with a line break has to be refused without stopping the rest, and of the two values for
    // "count( 0 )" the later one, 3, has to win.
    const std::vector<std::pair<QString, QString>> keys = {
        {"count( 0 )", "2"}, {"COUNT( 0 )( 0 )", " 杠开   ×2"}, {"count( 0 )( 1 )", "bad\nline"},
        {"count( 0 )", "3"}, {"new", ""}};
    QTemporaryDir dir;
    const QString one = dir.filePath("one.ini"), batch = dir.filePath("batch.ini");
    // Holds a comment line, a blank line and a second section, all of which both ways of writing
    // must treat alike.
    const QByteArray start = platform::encodeGbk(QStringLiteral("; 注\r\n[juNum:2]\r\ncount( 0 )( 0 )=old\r\n\r\n[x]\r\na=1\r\n"));
    // The start text has juNum:2 but not juNum:9, so one round changes an existing section and the
    // other adds a new one. Truncating gives both files the same start in each round.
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
    // Writing puts a regular file in place of the link; the link's target must still hold "keep",
    // as checked at the end.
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
    // Makes the file again. Without it the check after LeaveTable would pass on a file that the
    // seat name had already deleted.
    yx::SaveResultRecord(c(), 1);
    yx::RunGuarded(c(), [&] { yx::LeaveTable(c()); });
    EXPECT_FALSE(platform::fileExists(yx::HandRecordPath(c())));
}


// The program folder takes no file: a regular file stands where its folder would be, so that nothing,
// not even root, can make a file in it.
class UnwritableProgramFolderTest : public HandRecordTest {
  protected:
    // A path below a regular file cannot be created, whoever runs the test. The user folder does
    // not exist yet either, nor do its parents, so the first save has to make them. Lines meant
    // for stderr are collected in said.
    void SetUp() override {
        QFile blocker(place.filePath("program"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        t.os.programFolder = blocker.fileName() + QStringLiteral("/folder");
        t.os.userFolder = place.filePath("state/yunxiu-mahjong/key");
        t.os.sayOnStderr = [this](const QString& line) { said << line; };
    }
    QTemporaryDir place;
    QStringList said;
};

TEST_F(UnwritableProgramFolderTest, TheRecordLivesInTheUsersFolderWithItsRulesAndDeletions) {
    show({{"hand one"}, {"a"}});
    yx::SaveResultRecord(c(), 1);
    show({{"hand two"}});
    yx::SaveResultRecord(c(), 2);
    // Asked after the saves, when the record has already gone to the user's folder.
    EXPECT_EQ(yx::HandRecordPath(c()), place.filePath("state/yunxiu-mahjong/key/info.wl"));
    EXPECT_TRUE(platform::fileExists(yx::HandRecordPath(c())));
    // The mask covers the group and other bits of QFileDevice's permissions, so only the owner may
    // have access.
    EXPECT_EQ(QFileInfo(place.filePath("state/yunxiu-mahjong/key")).permissions() & 0x0077, 0) << "private folder";
    // Each hand reopens its own board.
    yx::LoadResultRecord(c(), 1);
    EXPECT_EQ(lines(0), QStringList{"hand one"});
    EXPECT_EQ(lines(1), QStringList{"a"});
    yx::LoadResultRecord(c(), 2);
    EXPECT_EQ(lines(0), QStringList{"hand two"});
    EXPECT_EQ(lines(1), QStringList{});
    // Falling back to the user's folder is no failure, so nothing is reported.
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    // A new seat list deletes it there.
    yx::MessageHeader h;
    h.MsgType = 3;
    yx::RunGuarded(c(), [&] { yx::HandleSeatName(c(), h); });
    EXPECT_FALSE(platform::fileExists(place.filePath("state/yunxiu-mahjong/key/info.wl")));
    yx::SaveResultRecord(c(), 1);
    yx::RunGuarded(c(), [&] { yx::LeaveTable(c()); });
    EXPECT_FALSE(platform::fileExists(place.filePath("state/yunxiu-mahjong/key/info.wl")));
}

TEST_F(UnwritableProgramFolderTest, ARecordWrittenNowhereIsSaidOnceARun) {
    // The same trick for the second place: a regular file named state stands where the user
    // folder's parent would be, so both places refuse the record.
    QFile blocker(place.filePath("state"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // no user folder can be made either
    show({{"hand one"}});
    yx::SaveResultRecord(c(), 1);
    yx::SaveResultRecord(c(), 2);
    // Deleting the record between failed saves must not bring the message back: three saves fail
    // and one line is said.
    yx::DeleteHandRecord(c());
    yx::SaveResultRecord(c(), 1);
    ASSERT_EQ(said.size(), 1);
    EXPECT_FALSE(said[0].contains('\n'));
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("the hand record cannot be written ("))) << said[0].toStdString();
    EXPECT_TRUE(said[0].endsWith(QStringLiteral("): hands are not recorded while it cannot be written (said once)")))
        << said[0].toStdString();
    // The board itself is unaffected, and the hand has no record to reopen.
    EXPECT_EQ(lines(0), QStringList{"hand one"});
    yx::LoadResultRecord(c(), 1);
    // The hand was never written, so loading it empties the board, as for any hand without a
    // record.
    EXPECT_EQ(lines(0), QStringList{});
    // Once there is room again the next hands are recorded, and nothing more is said.
    ASSERT_TRUE(blocker.remove());
    show({{"hand two"}});
    yx::SaveResultRecord(c(), 2);
    show({});
    yx::LoadResultRecord(c(), 2);
    EXPECT_EQ(lines(0), QStringList{"hand two"});
    // The later success does not add a line either; the count stays at the one message from the
    // first failure.
    EXPECT_EQ(said.size(), 1);
}

// A program folder that refuses the record part way through the table: the hands recorded there go
// along to the user's folder. Only an ordinary user is refused by a folder's permissions.
TEST_F(HandRecordTest, HandsRecordedBeforeTheProgramFolderRefusedGoAlong) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder; the unwritable folder is tested above";
    QTemporaryDir place;
    t.os.userFolder = place.filePath("state");
    show({{"hand one"}});
    yx::SaveResultRecord(c(), 1);
    ASSERT_EQ(yx::HandRecordPath(c()), t.folder.filePath("info.wl"));
    // Read and search rights stay, so the record already there can still be read and taken along;
    // only new writes are refused.
    ASSERT_TRUE(QFile::setPermissions(t.folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The record file itself can no longer be replaced, nor rewritten.
    ASSERT_TRUE(QFile::setPermissions(t.folder.filePath("info.wl"), QFileDevice::ReadOwner));
    show({{"hand two"}});
    yx::SaveResultRecord(c(), 2);
    // Given back before the checks, so that the temporary folder can be removed even if one of
    // them fails. The record's path stays in the user's folder although the program folder takes
    // files again.
    QFile::setPermissions(t.folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(yx::HandRecordPath(c()), place.filePath("state/info.wl"));
    yx::LoadResultRecord(c(), 1);
    // Hand one was saved only to the program folder, so finding it here shows that the old record
    // was carried over before hand two was added.
    EXPECT_EQ(lines(0), QStringList{"hand one"});
    yx::LoadResultRecord(c(), 2);
    EXPECT_EQ(lines(0), QStringList{"hand two"});
}

}  // namespace
