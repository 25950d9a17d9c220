// Tests of the ini module against real files: reading as the classic profile calls read, writing,
// deleting, GBK on disk, refused input and links planted at the file's name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include <unistd.h>

#include "platform/gbk.h"
#include "platform/ini_file.h"

namespace platform {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("info.wl");

    void put(const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray contents() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString get(const QString& section, const QString& key, int size = 1024, const QString& def = "dflt") {
        return getProfileString(section, key, def, size, file);
    }
};

// One file, read by many questions.
TEST_F(IniFileTest, ReadsAsTheClassicCallDoes) {
    put("; a comment line\r\n"
        "before=any header\r\n"
        "[juNum:3]\r\n"
        "count( 0 )=2\r\n"
        "count( 0 )( 0 )=   \xb8\xdc\xbf\xaa   \xa1\xc1" "2   \r\n"   // "   杠开   ×2   "
        "count( 0 )( 1 )=\r\n"
        "  Spaced Key   =  value with  inner  blanks \t\r\n"
        "quoted=\"  kept inside  \"\r\n"
        "single='x'\r\n"
        "half=\"open\r\n"
        "noequals\r\n"
        "dup=first\r\n"
        "DUP=second\n"  // a bare LF ends a line too
        "eq=a=b\r\n"
        "[ Other ]\r\n"
        "; inside=a comment\r\n"
        "k=other section\r\n"
        "[JUNUM:3]\r\n"
        "late=in the second section of the same name\r\n"
        "[\xa6\xb2\xa6\xa5\xa6\xaa]\r\n"  // "ΣΕΚ"
        "\xa6\xa1\xa6\xa2=greek\r\n"       // "ΑΒ"
        "A\xa6\xa1=mixed\r\n"                // "AΑ"
        "[last]\r\n"
        "unended=at the end of the file");
    const struct {
        const char* section;
        const char* key;
        QString expected;
    } cases[] = {
        {"juNum:3", "count( 0 )", "2"},
        {"JUNUM:3", "COUNT( 0 )", "2"},                               // names ignore case
        {"juNum:3", "count( 0 )( 0 )", QString::fromUtf8("杠开   ×2")},  // value trimmed, GBK decoded
        {"juNum:3", "count( 0 )( 1 )", ""},                           // empty value, not the default
        {"juNum:3", "spaced key", "value with  inner  blanks"},
        {" juNum:3 ", "  Spaced Key ", "value with  inner  blanks"},  // the names asked for are trimmed too
        {"juNum:3", "quoted", "  kept inside  "},
        {"juNum:3", "single", "x"},
        {"juNum:3", "half", "\"open"},
        {"juNum:3", "noequals", "dflt"},  // a line without '=' is no key
        {"juNum:3", "dup", "first"},
        {"juNum:3", "eq", "a=b"},
        {"juNum:3", "late", "dflt"},   // only the first section of a name counts
        {"Other", "k", "other section"},  // "[ Other ]" names the section "Other"
        {"juNum:3", "; a comment line", "dflt"},
        {"juNum:4", "count( 0 )", "dflt"},
        {"juNum:3", "count( 9 )", "dflt"},
        {"juNum:3", "before", "dflt"},
        {"juNum:3", "", "dflt"},  // neither a line without '=' nor a comment is a key without a name
        {"Other", "", "dflt"},
        {"Other", "; inside", "dflt"},  // the lines before the first header are in no section
        {"σεκ", "αβ", "greek"},        // names beyond ASCII ignore case too
        {"ΣΕΚ", "aα", "mixed"},
        {"ΣΕΚ", "a", "dflt"},
        {"last", "unended", "at the end of the file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected) << c.section << " / " << c.key;
}

TEST_F(IniFileTest, MissingFileGivesTheDefaultWithoutTrailingBlanks) {
    EXPECT_EQ(get("s", "k", 1024, "  def  "), "  def");
    EXPECT_EQ(get("s", "k", 1024, ""), "");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(getProfileString("s", "k", "d", 1024, QString()), "d");
}

TEST_F(IniFileTest, BufferSizeCutsTheGbkBytes) {
    put("[s]\r\nascii=abcdef\r\nwide=\xd6\xd0\xce\xc4" "ab\r\n");  // 中文ab: six bytes
    const struct {
        const char* key;
        int size;
        QString expected;
    } cases[] = {
        {"ascii", 1024, "abcdef"}, {"ascii", 7, "abcdef"}, {"ascii", 4, "abc"}, {"ascii", 1, ""}, {"ascii", 0, ""},
        {"ascii", -5, ""},
        {"wide", 5, QString::fromUtf8("中文")},
        {"wide", 4, QString::fromUtf8("中")},  // three bytes fit: the second character is cut in half
        {"wide", 2, ""},
        {"missing", 3, "df"},  // the default is cut the same way
    };
    for (const auto& c : cases) EXPECT_EQ(get("s", c.key, c.size), c.expected) << c.key << " " << c.size;

    // A name is read up to a NUL in it, as the classic call sees a string.
    put(QByteArray("[s]\r\nna\0me=cut\r\n", 15));
    EXPECT_EQ(get("s", "na"), "cut");

    // A value longer than the 1024-byte buffer comes back as its first 1023 bytes.
    put("[s]\r\nlong=" + QByteArray(1500, 'x') + "\r\n");
    EXPECT_EQ(get("s", "long").size(), 1023);
}

TEST_F(IniFileTest, WritesCreateFileSectionAndKeyInGbk) {
    EXPECT_TRUE(writeProfileString("juNum:1", QString("count( 0 )"), QString("2"), file));
    EXPECT_TRUE(writeProfileString("juNum:1", QString("count( 0 )( 0 )"), QString::fromUtf8(" 吃炮    "), file));
    EXPECT_TRUE(writeProfileString(QString::fromUtf8("闻洛"), QString("k"), QString("v"), file));
    EXPECT_EQ(contents(), QByteArray("[juNum:1]\r\ncount( 0 )=2\r\ncount( 0 )( 0 )=\xb3\xd4\xc5\xda    \r\n"
                                     "\r\n[\xce\xc5\xc2\xe5]\r\nk=v\r\n"));
    EXPECT_EQ(get("juNum:1", "count( 0 )( 0 )"), QString::fromUtf8("吃炮"));
    EXPECT_EQ(get(QString::fromUtf8("闻洛"), "K"), "v");
}

TEST_F(IniFileTest, RewritingKeepsEverythingElse) {
    put("; note\r\n[A]\r\nOne = 1\r\ntwo=2\r\n\r\n[B]\r\nx=y\r\n");
    EXPECT_TRUE(writeProfileString("a", QString("one"), QString("  uno"), file));  // spelling kept, blanks dropped
    EXPECT_TRUE(writeProfileString("a", QString("three"), QString("3"), file));   // new key ends its section
    EXPECT_TRUE(writeProfileString("b", QString("z"), QString(""), file));
    EXPECT_EQ(contents(), QByteArray("; note\r\n[A]\r\nOne=uno\r\ntwo=2\r\nthree=3\r\n\r\n[B]\r\nx=y\r\nz=\r\n"));
}

// Sections that a write does not touch come back with every line ended by CR LF, as the sections it
// changes do; a new section follows a blank line unless the file already ends with one.
TEST_F(IniFileTest, UntouchedSectionsEndEveryLineWithCrLf) {
    struct Case {
        QByteArray before;
        QByteArray after;
    };
    const Case cases[] = {
        {"k=0\n[A]\nx=1\n  [B] \r\ny=2", "k=0\r\n[A]\r\nx=1\r\n  [B] \r\ny=2\r\n\r\n[new]\r\nn=v\r\n"},
        {"[A]\r\nx=1\r\r\n\r\n", "[A]\r\nx=1\r\r\n\r\n[new]\r\nn=v\r\n"},
        {"[A]\r\nx=1\r\n \t\r\n", "[A]\r\nx=1\r\n \t\r\n[new]\r\nn=v\r\n"},
        {"\r\n", "\r\n[new]\r\nn=v\r\n"},
        {"\n[A]\r\nx=1\r\n", "\r\n[A]\r\nx=1\r\n\r\n[new]\r\nn=v\r\n"},
        {"", "[new]\r\nn=v\r\n"},
    };
    for (const Case& k : cases) {
        put(k.before);
        EXPECT_TRUE(writeProfileString("new", QString("n"), QString("v"), file));
        EXPECT_EQ(contents(), k.after) << k.before.toStdString();
    }
    // A key added to a section whose last lines are blank goes before them; later sections keep their bytes.
    put("[A]\nx=1\n\n[B]\r\ny=2\r\n");
    IniDocument doc(file);
    EXPECT_TRUE(doc.write("a", QString("z"), QString("3")));
    EXPECT_EQ(doc.read("A", "Z", "", 1024), "3");
    EXPECT_EQ(doc.read("b", "y", "", 1024), "2");
    EXPECT_TRUE(doc.save());
    EXPECT_EQ(contents(), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
    put("[A]\r\nk=1\r\nj=2\r\n[B]\r\nk=3\r\n[C]\r\nm=4\r\n");
    EXPECT_TRUE(writeProfileString("a", QString("K"), std::nullopt, file));
    EXPECT_EQ(get("A", "k"), "dflt");
    EXPECT_EQ(get("A", "j"), "2");
    EXPECT_TRUE(writeProfileString("b", std::nullopt, std::nullopt, file));
    EXPECT_TRUE(writeProfileString("C", std::nullopt, QString("ignored"), file));  // no key: the section goes
    EXPECT_EQ(contents(), QByteArray("[A]\r\nj=2\r\n"));
    // Deleting what is not there succeeds and creates nothing.
    EXPECT_TRUE(writeProfileString("nope", QString("k"), std::nullopt, dir.filePath("other.ini")));
    EXPECT_TRUE(writeProfileString("nope", std::nullopt, std::nullopt, dir.filePath("other.ini")));
    EXPECT_FALSE(QFile::exists(dir.filePath("other.ini")));
    // One document whose every section was deleted takes a new one.
    put("[A]\r\nk=1\r\n");
    IniDocument doc(file);
    EXPECT_TRUE(doc.write("a", std::nullopt, std::nullopt));
    EXPECT_TRUE(doc.write("B", QString("k"), QString("2")));
    EXPECT_TRUE(doc.save());
    EXPECT_EQ(contents(), QByteArray("[B]\r\nk=2\r\n"));
}

TEST_F(IniFileTest, LineBreaksAndNulAreRefused) {
    put("[s]\r\nk=v\r\n");
    const QByteArray before = contents();
    const QString bad[] = {"a\nb", "a\rb", QString("a") + QChar(0) + "b"};
    for (const QString& b : bad) {
        EXPECT_FALSE(writeProfileString(b, QString("k"), QString("v"), file));
        EXPECT_FALSE(writeProfileString("s", b, QString("v"), file));
        EXPECT_FALSE(writeProfileString("s", QString("k"), b, file));
        EXPECT_FALSE(writeProfileString(b, std::nullopt, std::nullopt, file));
        EXPECT_FALSE(writeProfileString("s", b, std::nullopt, file));
    }
    EXPECT_EQ(contents(), before);
}

TEST_F(IniFileTest, LinkAtTheNameIsReplacedNotFollowed) {
    const QString target = dir.filePath("precious.txt");
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("[s]\r\nsecret=1\r\n");
    }
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(file).constData()), 0);
    EXPECT_TRUE(writeProfileString("s", QString("k"), QString("v"), file));
    EXPECT_FALSE(QFileInfo(file).isSymLink());
    EXPECT_EQ(contents(), QByteArray("[s]\r\nk=v\r\n"));  // nothing of the target was taken over
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("[s]\r\nsecret=1\r\n"));
}

TEST_F(IniFileTest, WriteFailureIsReported) {
    EXPECT_FALSE(writeProfileString("s", QString("k"), QString("v"), dir.filePath("no/such/folder/x.ini")));
    EXPECT_FALSE(writeProfileString("s", QString("k"), QString("v"), QString()));
}

// Saving a hand twice: a shorter second writing leaves the old surplus keys, and reading takes the new
// count, as the record file relies on.
// One document taking many writes gives byte for byte what the same writes give one call each, and reads
// what they would read: duplicate keys (the first counts), removals that uncover a later duplicate, names
// in other cases, keys added before trailing blank lines.
TEST_F(IniFileTest, OneDocumentWritesAsKeyByKeyWrites) {
    const QByteArray start = "[A]\r\nk=1\r\nK=2\r\nj=3\r\n\r\n[B]\r\nx=4\r\n";
    struct Op {
        const char* section;
        std::optional<QString> key, value;
    };
    const std::vector<Op> ops = {
        {"a", QString("K"), QString("10")},      // the first k changes
        {"A", QString("k"), std::nullopt},       // the first k goes: K=2 is found now
        {"A", QString("new"), QString("n")},     // before the blank line
        {"a", QString("NEW"), QString("m")},
        {"b", QString("x"), std::nullopt},
        {"B", QString("x"), QString("5")},
        {"A", QString("j"), std::nullopt},
        {"A", QString("j"), QString("6")},
        {"C", QString("c"), QString("7")},
        {"c", std::nullopt, std::nullopt},
    };
    const QString one = dir.filePath("one.ini"), each = dir.filePath("each.ini");
    for (const QString& f : {one, each}) {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(start);
    }
    IniDocument doc(one);
    for (const Op& op : ops) {
        ASSERT_TRUE(doc.write(op.section, op.key, op.value));
        ASSERT_TRUE(writeProfileString(op.section, op.key, op.value, each));
        for (const char* key : {"k", "new", "x", "j", "c"})
            EXPECT_EQ(doc.read(op.section, key, "-", 64), getProfileString(op.section, key, "-", 64, each))
                << op.section << " " << key;
    }
    ASSERT_TRUE(doc.save());
    file = each;
    const QByteArray expected = contents();
    file = one;
    EXPECT_EQ(contents(), expected);
    EXPECT_EQ(get("a", "K"), "2");
}

TEST_F(IniFileTest, RecordFileRoundTrip) {
    const QString section = "juNum:2";
    auto save = [&](const QStringList& entries) {
        ASSERT_TRUE(writeProfileString(section, QString("count( 0 )"), QString::number(entries.size()), file));
        for (int j = 0; j < entries.size(); ++j)
            ASSERT_TRUE(writeProfileString(section, QString("count( 0 )( %1 )").arg(j), entries[j], file));
    };
    save({QString::fromUtf8(" 杠开   ×2"), "    ", "c"});
    save({"x"});
    EXPECT_EQ(get(section, "count( 0 )"), "1");
    EXPECT_EQ(get(section, "count( 0 )( 0 )"), "x");
    EXPECT_EQ(get(section, "count( 0 )( 1 )"), "");
    EXPECT_EQ(get(section, "count( 0 )( 2 )"), "c");
}

}  // namespace
}  // namespace platform
