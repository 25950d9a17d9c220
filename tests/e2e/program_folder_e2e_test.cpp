// The program as a process from a program folder that refuses files, as a system-wide install or a full
// disk does: it plays and settles hand after hand at the demo table, keeps each hand's record and its
// one-copy lock in the user's state folder for that folder on this machine, and still refuses a second
// copy from another login session; a copy on another machine sharing the home keeps a record of its own.
// And odd files where it reads (a FIFO, a folder, /dev/zero as the record, a FIFO as its music) neither
// hold it up nor fill its memory, and SIGTERM still ends it within a second. At a table waiting after
// the deal it writes nothing in its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "demo_table.h"
#include "program_process.h"
#include "support/folder_watch.h"
#include "support/private_audio_server.h"

namespace e2e {
namespace {

// Mounts a tmpfs of 2 MB at the folder given, with the program bound into it under its own name, then
// fills it up or makes it read-only, and runs the program from there: its folder is that tmpfs. A host
// name given is the machine's from then on (in a namespace of its own).
const char kMountAndRun[] = R"(set -e
how=$1; dir=$2; exe=$3; host=$4; shift 4
if [ -n "$host" ]; then hostname "$host"; fi
mount -t tmpfs -o size=2m,mode=0755 tmpfs "$dir"
: > "$dir/yunxiu-mahjong"
mount --bind "$exe" "$dir/yunxiu-mahjong"
if [ "$how" = full ]; then
  dd if=/dev/zero of="$dir/filler" bs=64k status=none 2>&1 || true
else
  mount -o remount,ro,bind "$dir"
fi
exec "$dir/yunxiu-mahjong" "$@"
)";

enum class Refusal { ReadOnly, Full };

struct RefusingFolder {
    Refusal how;
    const char* name;
};
void PrintTo(const RefusingFolder& r, std::ostream* os) { *os << r.name; }

// The robot launch: the program plays every turn by itself, so hands run to their end unattended.
QString robotLine(quint16 port) {
    return QStringLiteral("player1$pass-word$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(port);
}

// A port that takes connections and says nothing: where a copy that was not refused would log in.
class Listener {
public:
    bool listen() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (server_.nextPendingConnection()) ++connections;
        });
        return server_.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return server_.serverPort(); }
    int connections = 0;

private:
    QTcpServer server_;
};

class ProgramAtTheDemoTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.copied());
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(lobby.start()) << "the lobby stand-in did not start";
        testserver::DemoTable::Options o;
        o.paceMs = paceMs;
        o.startDelayMs = 100;
        o.seed = 2;  // two short hands: about 50 s in all, with the ready countdown between them
        table = std::make_unique<testserver::DemoTable>(server, o);
        table->onEvent = [this](const QString& e) { events << e; };
        QProcessEnvironment env = p.process.processEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state.path());
        p.process.setProcessEnvironment(env);
        // The second copy runs in another login session of the same user: a runtime directory of its own.
        QFile::setPermissions(otherSession.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), otherSession.path());
        p.twin.setProcessEnvironment(env);
    }
    void TearDown() override {
        for (QProcess* q : {&p.process, &p.twin})
            if (q->state() != QProcess::NotRunning) Program::msToEndOnSigterm(*q);
        QFile::setPermissions(p.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // Runs the program from a tmpfs mounted for it (unshare: root's own mount namespace, an ordinary
    // user's own user namespace), on a machine of another host name when one is given (a namespace of its
    // own for the host name too). False when this machine does not let them be made.
    bool fromATmpfs(QProcess& q, Refusal how, const QString& host = QString()) {
        const auto flags = [](bool renamed) {
            return QStringLiteral("-") + (::geteuid() == 0 ? QString() : QStringLiteral("r")) + QStringLiteral("m") +
                   (renamed ? QStringLiteral("u") : QString());
        };
        const auto allowed = [&](bool renamed) {
            QProcess probe;
            probe.start(QStringLiteral("unshare"),
                        {flags(renamed), QStringLiteral("sh"), QStringLiteral("-c"),
                         QStringLiteral("mount -t tmpfs tmpfs /mnt") + (renamed ? QStringLiteral(" && hostname probe") : QString())});
            return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
        };
        static const bool canMount = allowed(false), canRename = allowed(true);
        if (!canMount || (!host.isEmpty() && !canRename)) return false;
        q.setProgram(QStringLiteral("unshare"));
        q.setArguments({flags(!host.isEmpty()), QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(kMountAndRun),
                        QStringLiteral("sh"), how == Refusal::Full ? QStringLiteral("full") : QStringLiteral("ro"),
                        mountPoint.path(), p.folder() + QStringLiteral("/yunxiu-mahjong"), host});
        return true;
    }
    bool start(QProcess& q, const QString& line) {
        q.setArguments(q.arguments() << line);
        q.start();
        return q.waitForStarted(10000) && waitUntil([&] { return Program::catchesSigterm(q); });
    }
    int handEnds() const { return events.filter(QRegularExpression(QStringLiteral("^(win|drawn)"))).size(); }

    // The files in the state folder, by their path inside it.
    QStringList stateFiles() const {
        QStringList out;
        QDirIterator it(state.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next().mid(state.path().size() + 1);
        return out;
    }
    // The records in the state folder, by their path inside it.
    QStringList records() const { return stateFiles().filter(QRegularExpression(QStringLiteral("/info\\.wl$"))); }
    QByteArray record(const QString& path) const {
        QFile file(state.filePath(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray record() const { return records().isEmpty() ? QByteArray() : record(records().first()); }
    // The lines of a hand's section in the record.
    static QByteArray section(const QByteArray& record, int hand) {
        const QByteArray head = "[juNum:" + QByteArray::number(hand) + "]";
        const qsizetype at = record.indexOf(head);
        if (at < 0) return {};
        const qsizetype end = record.indexOf("\n[", at);
        return record.mid(at, end < 0 ? -1 : end - at).trimmed();
    }

    int paceMs = 0;  // between two robot moves
    Program p;  // first: its runtime folder is the one the lobby stand-in listens in
    testserver::TestServer server;
    LobbyStandIn lobby;
    std::unique_ptr<testserver::DemoTable> table;
    QStringList events;
    QTemporaryDir state, mountPoint, otherSession;
};

class RefusingProgramFolder : public ProgramAtTheDemoTable, public ::testing::WithParamInterface<RefusingFolder> {};

INSTANTIATE_TEST_SUITE_P(Kinds, RefusingProgramFolder,
                         ::testing::Values(RefusingFolder{Refusal::ReadOnly, "read_only"},
                                           RefusingFolder{Refusal::Full, "full_tmpfs"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RefusingProgramFolder, HandsSettleWithTheirRecordsAndASecondCopyIsRefused) {
    const Refusal how = GetParam().how;
    // An ordinary user cannot write into a folder without write permission; root can, and gets a
    // read-only tmpfs instead, as a full disk is a full tmpfs for everyone.
    QString programFolder = p.folder();
    if (how == Refusal::ReadOnly && ::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(p.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                          QFileDevice::ReadOther | QFileDevice::ExeOther));
    } else {
        if (!fromATmpfs(p.process, how) || !fromATmpfs(p.twin, how))
            GTEST_SKIP() << "this machine lets no tmpfs be mounted (unshare -m as root, -rm as a user)";
        programFolder = mountPoint.path();
    }
    ASSERT_TRUE(start(p.process, robotLine(server.port()))) << p.process.readAllStandardError().toStdString();

    // Two hands played to their results and the next one dealt: the second one's record is written
    // once its results are in.
    ASSERT_TRUE(waitUntil([&] { return handEnds() >= 2 && !section(record(), 2).isEmpty(); }, 120000))
        << "events: " << events.join(QStringLiteral("; ")).toStdString()
        << "\nstderr: " << p.process.readAllStandardError().toStdString();
    ASSERT_EQ(p.process.state(), QProcess::Running);

    // Each hand's own record: both sections hold the eight lists, and they are not one board twice.
    const QByteArray rec = record();
    const QByteArray one = section(rec, 1), two = section(rec, 2);
    for (const QByteArray& s : {one, two})
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(s.contains("count( " + QByteArray::number(i) + " )=")) << s.toStdString();
    EXPECT_NE(one.mid(one.indexOf('\n')), two.mid(two.indexOf('\n')));
    // The state folder holds the record and the lock, in a private folder of its own for this program
    // folder on this machine.
    QStringList files = stateFiles();
    files.sort();
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    const QRegularExpressionMatch where =
        QRegularExpression(QStringLiteral("^(yunxiu-mahjong/[0-9a-f]{32})/info\\.wl$")).match(files[0]);
    ASSERT_TRUE(where.hasMatch()) << files[0].toStdString();
    EXPECT_EQ(files[1], where.captured(1) + QStringLiteral("/yunxiu-mahjong.lock"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(state.filePath(where.captured(1))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    // A second copy from the same folder, from another login session, is refused: it stays under its box
    // and never connects.
    Listener elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    ASSERT_TRUE(start(p.twin, robotLine(elsewhere.port())));
    waitUntil([] { return false; }, 1500);
    EXPECT_EQ(p.twin.state(), QProcess::Running) << p.twin.readAllStandardError().toStdString();
    EXPECT_EQ(elsewhere.connections, 0) << "the second copy was not refused";
    const qint64 ms = Program::msToEndOnSigterm(p.twin);
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(p.process.state(), QProcess::Running) << "the first copy is untouched";

    // Nothing was said about the record: it was written, only elsewhere.
    EXPECT_EQ(Program::msToEndOnSigterm(p.process) >= 0, true);
    const QByteArray err = p.process.readAllStandardError();
    EXPECT_FALSE(err.contains("hand record")) << err.toStdString();
    if (programFolder == p.folder()) {
        EXPECT_FALSE(QFile::exists(p.folder() + QStringLiteral("/info.wl")));
        EXPECT_FALSE(QFile::exists(p.folder() + QStringLiteral("/yunxiu-mahjong.lock")));
    }
}

// Two machines sharing one home, each with the same read-only install: each copy keeps a record (and a
// lock) of its own, and neither copy's seat list deletes the other's record.
TEST_F(ProgramAtTheDemoTable, ACopyOnAnotherMachineWithTheSameHomeKeepsARecordOfItsOwn) {
    testserver::TestServer otherServer;
    ASSERT_TRUE(otherServer.listen());
    testserver::DemoTable::Options o;
    o.paceMs = 0;
    o.startDelayMs = 100;
    o.seed = 3;
    testserver::DemoTable otherTable(otherServer, o);
    LobbyStandIn otherLobby;  // the other machine's lobby, in its copy's runtime directory
    ASSERT_TRUE(otherLobby.start(otherSession.path()));
    if (!fromATmpfs(p.process, Refusal::ReadOnly) || !fromATmpfs(p.twin, Refusal::ReadOnly, QStringLiteral("other-machine")))
        GTEST_SKIP() << "this machine lets no tmpfs be mounted with a host name of its own (unshare -mu as root, -rmu as a user)";
    ASSERT_TRUE(start(p.process, robotLine(server.port()))) << p.process.readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !section(record(), 1).isEmpty(); }, 60000))
        << "stderr: " << p.process.readAllStandardError().toStdString();
    const QString first = records().value(0);
    const QByteArray firstHand = section(record(first), 1);

    // The other machine's copy is not refused: it logs in, is seated and records its own first hand.
    ASSERT_TRUE(start(p.twin, robotLine(otherServer.port()))) << p.twin.readAllStandardError().toStdString();
    QString second;
    ASSERT_TRUE(waitUntil([&] {
        const QStringList all = records();
        second = all.value(all.indexOf(first) == 0 ? 1 : 0);
        return all.size() == 2 && !section(record(second), 1).isEmpty();
    }, 60000)) << stateFiles().join(' ').toStdString() << "\nstderr: " << p.twin.readAllStandardError().toStdString();
    EXPECT_EQ(p.process.state(), QProcess::Running);
    EXPECT_EQ(p.twin.state(), QProcess::Running);
    EXPECT_NE(QFileInfo(first).path(), QFileInfo(second).path());
    // The first copy's record is still its own: its first hand as it was, none of the other's.
    EXPECT_EQ(section(record(first), 1), firstHand);
    EXPECT_NE(section(record(second), 1), firstHand);
    for (const QString& folder : {QFileInfo(first).path(), QFileInfo(second).path()})
        EXPECT_TRUE(QFile::exists(state.filePath(folder + QStringLiteral("/yunxiu-mahjong.lock")))) << folder.toStdString();
    for (QProcess* q : {&p.process, &p.twin}) EXPECT_GE(Program::msToEndOnSigterm(*q), 0);
}

// Where neither the program folder nor the user's state folder takes the record, the program plays on
// and says so once, in one line that carries no secret.
TEST_F(ProgramAtTheDemoTable, ARecordWrittenNowhereIsSaidOnceOnStandardError) {
    if (::geteuid() == 0) {
        if (!fromATmpfs(p.process, Refusal::ReadOnly))
            GTEST_SKIP() << "this machine lets no tmpfs be mounted (unshare -m as root)";
    } else {
        ASSERT_TRUE(QFile::setPermissions(p.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    QFile blocker(state.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    QProcessEnvironment env = p.process.processEnvironment();
    env.insert(QStringLiteral("XDG_STATE_HOME"), blocker.fileName());
    p.process.setProcessEnvironment(env);
    ASSERT_TRUE(start(p.process, robotLine(server.port()))) << p.process.readAllStandardError().toStdString();
    QByteArray err;
    ASSERT_TRUE(waitUntil([&] {
        err += p.process.readAllStandardError();
        return err.contains("hand record");
    }, 60000)) << "events: " << events.join(QStringLiteral("; ")).toStdString() << "\nstderr: " << err.toStdString();
    ASSERT_EQ(p.process.state(), QProcess::Running);
    ASSERT_GE(Program::msToEndOnSigterm(p.process), 0);
    err += p.process.readAllStandardError();
    QList<QByteArray> said;
    for (const QByteArray& line : err.split('\n'))
        if (line.contains("hand record")) said << line;
    ASSERT_EQ(said.size(), 1) << err.toStdString();
    EXPECT_TRUE(said[0].startsWith("yunxiu-mahjong: the hand record cannot be written (")) << said[0].toStdString();
    EXPECT_FALSE(err.contains("pass-word"));
}

// A table waiting for the robots' moves after the deal: the program blinks its chat-log button, and
// makes, writes, renames and deletes nothing in its folder.
class WaitingTable : public ProgramAtTheDemoTable {
protected:
    WaitingTable() { paceMs = 5000; }
};

TEST_F(WaitingTable, WritesNothingInTheProgramFolder) {
    ASSERT_TRUE(start(p.process, robotLine(server.port()))) << p.process.readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !events.filter(QStringLiteral("hand 1,")).isEmpty(); }));
    waitUntil([] { return false; }, 1500);  // the wall building, the dice and the deal
    testing_support::FolderWatch watch(p.folder());
    ASSERT_TRUE(watch.watching());
    waitUntil([] { return false; }, 4000);
    const QStringList changes = watch.changes();
    ASSERT_EQ(p.process.state(), QProcess::Running) << p.process.readAllStandardError().toStdString();
    EXPECT_EQ(handEnds(), 0) << "the hand ended while the table was to wait";
    EXPECT_TRUE(changes.isEmpty()) << changes.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(p.folder() + QStringLiteral("/tmp.GIF")));
    EXPECT_GE(Program::msToEndOnSigterm(p.process), 0);
}

enum class Odd { FifoAsTheRecord, FolderAsTheRecord, DevZeroAsTheRecord, FifoAsTheMusic };

struct OddFile {
    Odd kind;
    const char* name;
};
void PrintTo(const OddFile& o, std::ostream* os) { *os << o.name; }

// The most memory the process has held, in MB (-1: unknown).
double peakMb(const QProcess& q) {
    QFile f(QStringLiteral("/proc/%1/status").arg(q.processId()));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

class OddFileWhereTheProgramReads : public ProgramAtTheDemoTable, public ::testing::WithParamInterface<OddFile> {};

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileWhereTheProgramReads,
                         ::testing::Values(OddFile{Odd::FifoAsTheRecord, "fifo_as_the_record"},
                                           OddFile{Odd::FolderAsTheRecord, "folder_as_the_record"},
                                           OddFile{Odd::DevZeroAsTheRecord, "dev_zero_as_the_record"},
                                           OddFile{Odd::FifoAsTheMusic, "fifo_as_the_music"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OddFileWhereTheProgramReads, NeitherHoldsItUpNorFillsItsMemory) {
    // The program in a game centre's layout of its own: game/ beside common/music/.
    QTemporaryDir centre;
    const QString game = centre.filePath(QStringLiteral("game"));
    const QString music = centre.filePath(QStringLiteral("common/music"));
    ASSERT_TRUE(QDir().mkpath(game) && QDir().mkpath(music));
    const QString exe = game + QStringLiteral("/yunxiu-mahjong");
    const QByteArray from = QFile::encodeName(p.folder() + QStringLiteral("/yunxiu-mahjong"));
    ASSERT_TRUE(::link(from.constData(), QFile::encodeName(exe).constData()) == 0 || QFile::copy(QFile::decodeName(from), exe));
    p.process.setProgram(exe);
    // From the start to the end, the program touches no file in its folder but its lock and the record
    // (never a picture file: the pictures come from its resources).
    testing_support::FolderWatch watch(game);
    ASSERT_TRUE(watch.watching());

    const QByteArray record = QFile::encodeName(game + QStringLiteral("/info.wl"));
    testing_support::PrivateAudioServer audio;
    if (GetParam().kind == Odd::FifoAsTheMusic) {
        // The music is read at start-up, and only where a sound can be played: a sound server of the
        // test's own.
        if (!audio.start()) GTEST_SKIP() << "no private PulseAudio server (is pulseaudio installed?)";
        QProcessEnvironment env = p.process.processEnvironment();
        audio.setUpClient(env);
        p.process.setProcessEnvironment(env);
        ASSERT_EQ(::mkfifo(QFile::encodeName(music + QStringLiteral("/majiang.wav")).constData(), 0600), 0);
    }
    ASSERT_TRUE(start(p.process, robotLine(server.port()))) << p.process.readAllStandardError().toStdString();
    // The record is planted once the table is seated (the seat list deletes the record file), to be
    // met at the hand's settlement.
    ASSERT_TRUE(waitUntil([&] { return !events.filter(QStringLiteral("hand 1,")).isEmpty(); }));
    switch (GetParam().kind) {
    case Odd::FifoAsTheRecord:
        ASSERT_EQ(::mkfifo(record.constData(), 0600), 0);
        break;
    case Odd::FolderAsTheRecord:
        ASSERT_EQ(::mkdir(record.constData(), 0700), 0);
        break;
    case Odd::DevZeroAsTheRecord:
        ASSERT_EQ(::symlink("/dev/zero", record.constData()), 0);
        break;
    case Odd::FifoAsTheMusic:
        break;
    }

    // The first hand is played to its results, and its record is kept somewhere.
    ASSERT_TRUE(waitUntil([&] { return handEnds() >= 1; }, 60000))
        << "events: " << events.join(QStringLiteral("; ")).toStdString()
        << "\nstderr: " << p.process.readAllStandardError().toStdString();
    // Its record is kept: where the odd file stood (the file replaced, a link's target left alone),
    // or, where a folder takes the name, in the user's state folder.
    const QString recordPath = QFile::decodeName(record);
    const auto recorded = [&] {
        switch (GetParam().kind) {
        case Odd::FolderAsTheRecord:
            return !section(ProgramAtTheDemoTable::record(), 1).isEmpty();
        case Odd::FifoAsTheMusic:
            return true;
        default: {
            QFile f(recordPath);
            return QFileInfo(recordPath).isFile() && !QFileInfo(recordPath).isSymLink() && f.open(QIODevice::ReadOnly) &&
                   f.readAll().contains("[juNum:1]");
        }
        }
    };
    EXPECT_TRUE(waitUntil(recorded, 20000)) << stateFiles().join(' ').toStdString();
    ASSERT_EQ(p.process.state(), QProcess::Running) << p.process.readAllStandardError().toStdString();
    const double peak = peakMb(p.process);
    RecordProperty("peak_rss_mb", static_cast<int>(peak));
    std::printf("peak RSS: %.1f MB\n", peak);
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 200) << "the client read far past its bounds";

    const qint64 ms = Program::msToEndOnSigterm(p.process);
    std::printf("SIGTERM to exit: %lld ms\n", static_cast<long long>(ms));
    ASSERT_GE(ms, 0) << "still running five seconds after SIGTERM";
    EXPECT_LT(ms, 1000);
    EXPECT_EQ(p.process.exitCode(), 0) << p.process.readAllStandardError().toStdString();
    QStringList others;
    for (const QString& name : watch.changes())
        if (!name.startsWith(QStringLiteral("info.wl")) && name != QStringLiteral("yunxiu-mahjong.lock")) others << name;
    others.removeDuplicates();
    EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace e2e
