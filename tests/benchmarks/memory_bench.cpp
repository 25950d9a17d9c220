// Memory of the client as a player runs it: the real program at a table on an X display (Xvfb, named by
// YX_BENCH_DISPLAY) and offscreen, before any page and with the page shown; the program through a whole
// robot hand with sound playing through a PulseAudio null sink; and a long evening of robot play in
// hands, under virtual time, with chat arriving, measured after the first hand and after the last
// (YX_BENCH_HANDS hands, 90 unless set).
#include "bench_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <malloc.h>
#include <memory>

#include "client/client.h"
#include "connection/message_types.h"
#include "connection/program_start.h"
#include "connection/scheduler.h"
#include "demo_table.h"
#include "platform/container.h"
#include "platform/lobby_link.h"
#include "platform/message_boxes.h"
#include "platform/picture.h"
#include "platform/qt_socket.h"
#include "platform/recording_sound_device.h"
#include "platform/virtual_clock.h"
#include "results/chat_log.h"
#include "server_frames.h"
#include "support/private_audio_server.h"
#include "test_server.h"
#include "window/main_form.h"

namespace {

using bench::runEventsFor;
using bench::runEventsUntil;

// One process's memory from /proc: resident and proportional set (MB), threads, shared libraries mapped,
// and the sound server's shared-memory pools it maps.
struct Memory {
    double rssMb = -1, pssMb = -1, anonMb = -1, fileMb = -1;  // resident: all, proportional, anonymous, of files
    int threads = -1, libraries = 0, soundPools = 0;
};

Memory memoryOf(qint64 pid) {
    Memory m;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:")) m.rssMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
            if (line.startsWith("RssAnon:")) m.anonMb = line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
            if (line.startsWith("RssFile:")) m.fileMb = line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024.0;
            if (line.startsWith("Threads:")) m.threads = line.mid(8).trimmed().toInt();
        }
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (rollup.open(QIODevice::ReadOnly))
        for (const QByteArray& line : rollup.readAll().split('\n'))
            if (line.startsWith("Pss:")) m.pssMb = line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024.0;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (maps.open(QIODevice::ReadOnly)) {
        QSet<QByteArray> libs, pools;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const int slash = line.indexOf('/');
            if (slash < 0) continue;
            const QByteArray path = line.mid(slash);
            if (path.contains(".so")) libs.insert(path);
            // An inode field tells one pool from another of the same name.
            if (path.contains("memfd:pulseaudio") || path.contains("pulse-shm")) pools.insert(line.split(' ').value(4) + path);
        }
        m.libraries = static_cast<int>(libs.size());
        m.soundPools = static_cast<int>(pools.size());
    }
    return m;
}

// The resident memory of a process's children (the browser engine's helper processes), MB.
double childrenRssMb(qint64 pid) {
    double total = 0;
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-o"), QStringLiteral("pid="), QStringLiteral("--ppid"),
                                    QString::number(pid)});
    ps.waitForFinished(3000);
    for (const QByteArray& line : ps.readAllStandardOutput().split('\n')) {
        const qint64 child = line.trimmed().toLongLong();
        if (child <= 0) continue;
        total += std::max(0.0, memoryOf(child).rssMb) + childrenRssMb(child);
    }
    return total;
}

void report(benchmark::State& state, const Memory& m, const char* prefix = "") {
    const std::string p(prefix);
    state.counters[p + "rss_mb"] = m.rssMb;
    state.counters[p + "pss_mb"] = m.pssMb;
    state.counters[p + "thread_count"] = m.threads;
    state.counters[p + "libraries"] = m.libraries;
}

// Answers every request on loopback with a page; the first page moves on to a second address by itself.
class PageServer {
public:
    PageServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    if (!request.contains("\r\n\r\n")) return;
                    const bool second = request.startsWith("GET /next");
                    requests << (second ? QStringLiteral("next") : QStringLiteral("first"));
                    if (second) secondAt = since.elapsed();
                    else if (firstAt < 0) firstAt = since.elapsed();
                    const QByteArray body =
                        second ? "<html><body style='background:#0a0'>next</body></html>"
                               : "<html><body style='background:#00f'>ad<script>setTimeout(function(){"
                                 "location.href='/next.html';},200);</script></body></html>";
                    s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        since.start();
    }
    QByteArray url() const { return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()) + "/ad.html"; }
    QStringList requests;
    qint64 firstAt = -1, secondAt = -1;
    QElapsedTimer since;

private:
    QTcpServer server_;
};

enum class Display { Offscreen = 0, Xvfb = 1 };

// The environment of the real program: its own runtime folder, and the display asked for.
bool programEnvironment(benchmark::State& state, Display display, QProcessEnvironment& env) {
    env = QProcessEnvironment::systemEnvironment();
    if (display == Display::Xvfb) {
        const QString x = qEnvironmentVariable("YX_BENCH_DISPLAY");
        if (x.isEmpty()) {
            state.SkipWithError("no X display: set YX_BENCH_DISPLAY (scripts/bench.sh starts Xvfb)");
            return false;
        }
        env.insert(QStringLiteral("DISPLAY"), x);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") +
                                                          qEnvironmentVariable("YX_BENCH_SCREEN_CONFIG"));
        if (qEnvironmentVariableIsEmpty("YX_BENCH_SCREEN_CONFIG"))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    return true;
}

// The program and the lobby that starts it: a private runtime folder with the lobby listening in this
// process, and the command line of a player (or of a robot).
struct Launch {
    QTemporaryDir runtime;
    std::unique_ptr<platform::LobbyLink> lobby = platform::makeSocketLobbyLink();
    QProcess client;

    bool listen() {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        return lobby->listen(QStringLiteral("闻洛山庄"), [](const platform::WindowMessage&) { return 0u; });
    }
    void start(const QString& program, QProcessEnvironment env, quint16 port, bool robot) {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        client.setProcessEnvironment(env);
        client.setProgram(program);
        client.setArguments({robot ? QStringLiteral("player1$pw$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(port)
                                   : QStringLiteral("player1$pw$127.0.0.1$%1$一号桌$0$$1080$$$0$$$").arg(port)});
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        client.start();
    }
    ~Launch() {
        if (client.state() == QProcess::NotRunning) return;
        client.terminate();
        if (!client.waitForFinished(3000)) client.kill();
        client.waitForFinished(3000);
    }
};

// The built program, copied into a folder of its own for as long as the benchmark program runs.
QString builtProgram() {
    static QTemporaryDir folder;
    static const QString program = bench::privateProgramCopy(folder);
    return program;
}

// Seated at a table, logged in, before any page: the client's own memory after three idle seconds.
void AtTheTable(benchmark::State& state) {
    const Display display = static_cast<Display>(state.range(0));
    QProcessEnvironment env;
    if (!programEnvironment(state, display, env)) return;
    Memory m;
    for (auto _ : state) {
        Launch launch;
        if (!launch.listen()) return state.SkipWithError("cannot listen as the lobby");
        testserver::TestServer server;
        server.listen();
        launch.start(builtProgram(), env, server.port(), false);
        if (!runEventsUntil([&] { return server.receivedOfType(yx::MsgLogin).size() > 0; }, 15000))
            return state.SkipWithError("no login frame");
        runEventsFor(3000);
        m = memoryOf(launch.client.processId());
    }
    report(state, m);
}
BENCHMARK(AtTheTable)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The login reply names a page: the time until the engine asks for it and until it has followed the
// page's own move to a second address, and the memory then (the client, and the engine's helpers).
void PageShown(benchmark::State& state) {
    const Display display = static_cast<Display>(state.range(0));
    QProcessEnvironment env;
    if (!programEnvironment(state, display, env)) return;
    Memory before, after;
    double helpersMb = 0, requestMs = 0, navigatedMs = 0;
    for (auto _ : state) {
        Launch launch;
        if (!launch.listen()) return state.SkipWithError("cannot listen as the lobby");
        PageServer pages;
        testserver::TestServer server;
        server.pageUrl = pages.url();
        server.listen();
        launch.start(builtProgram(), env, server.port(), false);
        if (!runEventsUntil([&] { return server.receivedOfType(yx::MsgLogin).size() > 0; }, 15000))
            return state.SkipWithError("no login frame");
        pages.since.restart();
        if (!runEventsUntil([&] { return pages.secondAt >= 0; }, 60000))
            return state.SkipWithError("the page was not loaded and followed to its second address");
        requestMs = static_cast<double>(pages.firstAt);
        navigatedMs = static_cast<double>(pages.secondAt);
        runEventsFor(3000);
        after = memoryOf(launch.client.processId());
        helpersMb = childrenRssMb(launch.client.processId());
    }
    report(state, after);
    state.counters["engine_helpers_rss_mb"] = helpersMb;
    state.counters["page_requested_ms"] = requestMs;
    state.counters["second_page_ms"] = navigatedMs;
}
BENCHMARK(PageShown)->Arg(0)->Arg(1)->ArgName("xvfb")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo table with its robots, counting the hands that ended.
struct DemoHands {
    DemoHands(testserver::TestServer& server, unsigned seed, int paceMs, int startDelayMs)
        : table(server, [&] {
              testserver::DemoTable::Options o;
              o.seed = seed;
              o.paceMs = paceMs;
              o.startDelayMs = startDelayMs;
              return o;
          }()) {
        table.onEvent = [this](const QString& e) {
            if (e.startsWith(QStringLiteral("win")) || e.startsWith(QStringLiteral("drawn"))) ++ends;
            if (e.startsWith(QStringLiteral("hand "))) {
                ++deals;
                if (onDeal) onDeal();
            }
        };
    }
    testserver::DemoTable table;
    int ends = 0, deals = 0;
    std::function<void()> onDeal;  // as each hand is dealt
};

// A robot at the demo table from its launch through the end of its first hand, with the sound server
// running and the demo's sound and voice files beside the program (YX_BENCH_SOUND_ROOT: a folder with
// common/music and common/pnqx): the largest resident memory seen and the sound server's pools mapped.
void HandWithSound(benchmark::State& state) {
    QProcessEnvironment env;
    if (!programEnvironment(state, Display::Xvfb, env)) return;
    const QString sounds = qEnvironmentVariable("YX_BENCH_SOUND_ROOT");
    if (sounds.isEmpty() || !QDir(sounds + QStringLiteral("/common/music")).exists())
        return state.SkipWithError("no demo sounds: set YX_BENCH_SOUND_ROOT (scripts/bench.sh makes them)");
    testing_support::PrivateAudioServer pulse;
    if (!pulse.start()) return state.SkipWithError("pulseaudio did not start");
    pulse.setUpClient(env);
    // The program folder beside the sounds, as a game centre lays it out.
    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("tqkp")));
    const QString program = root.filePath(QStringLiteral("tqkp/yunxiu-mahjong"));
    QFile::copy(builtProgram(), program);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../../yx_web_engine.so"),
                root.filePath(QStringLiteral("tqkp/yx_web_engine.so")));
    QFile::link(sounds + QStringLiteral("/common"), root.filePath(QStringLiteral("common")));

    Memory peak, end;
    double handSeconds = 0;
    for (auto _ : state) {
        Launch launch;
        if (!launch.listen()) return state.SkipWithError("cannot listen as the lobby");
        testserver::TestServer server;
        DemoHands table(server, 5, 150, 500);
        const int& ends = table.ends;
        server.listen();
        QElapsedTimer hand;
        hand.start();
        launch.start(program, env, server.port(), true);
        while (ends == 0 && hand.elapsed() < 240000 && launch.client.state() != QProcess::NotRunning) {
            runEventsFor(250);
            const Memory now = memoryOf(launch.client.processId());
            if (now.rssMb > peak.rssMb) peak = now;
        }
        if (ends == 0) return state.SkipWithError("the hand did not end");
        handSeconds = static_cast<double>(hand.elapsed()) / 1000.0;
        runEventsFor(1000);
        end = memoryOf(launch.client.processId());
    }
    report(state, peak, "peak_");
    state.counters["sound_pools"] = peak.soundPools;
    state.counters["end_rss_mb"] = end.rssMb;
    state.counters["hand_s"] = handSeconds;
}
BENCHMARK(HandWithSound)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program as a player runs it, in robot mode at the demo table on the X display for YX_BENCH_MINUTES
// minutes of real time (20 unless set), the robots moving every 150 ms and a chat line arriving every
// five seconds: its resident memory as the second hand is dealt (the first one played and its results
// put away), once a minute after that, and at the end, with the anonymous memory and the pages of
// files (fonts, libraries) apart.
void RobotEvening(benchmark::State& state) {
    const int minutes = qEnvironmentVariableIsSet("YX_BENCH_MINUTES") ? qEnvironmentVariableIntValue("YX_BENCH_MINUTES") : 20;
    QProcessEnvironment env;
    if (!programEnvironment(state, Display::Xvfb, env)) return;
    Memory first, last, highest;
    int hands = 0, chatLines = 0;
    for (auto _ : state) {
        Launch launch;
        if (!launch.listen()) return state.SkipWithError("cannot listen as the lobby");
        testserver::TestServer server;
        server.keepReceived = false;
        DemoHands table(server, 7, 150, 500);
        server.listen();
        launch.start(builtProgram(), env, server.port(), true);
        const qint64 pid = launch.client.processId();
        table.onDeal = [&] {
            if (table.deals == 2) first = memoryOf(pid);
        };
        QElapsedTimer since, chat, minute;
        since.start();
        chat.start();
        minute.start();
        while (since.elapsed() < minutes * 60000ll && launch.client.state() != QProcess::NotRunning) {
            runEventsFor(250);
            if (chat.elapsed() >= 5000 && server.clientConnected()) {
                chat.restart();
                server.sendFrame(testserver::Chat(4, QStringLiteral("robot2说道: 第%1句，大家好，快点出牌吧！").arg(++chatLines)));
            }
            if (minute.elapsed() >= 60000) {
                minute.restart();
                const Memory now = memoryOf(pid);
                if (now.rssMb > highest.rssMb) highest = now;
                fprintf(stderr, "robot evening: minute %lld, %d hands, RSS %.1f MB (anonymous %.1f, files %.1f)\n",
                        since.elapsed() / 60000, table.ends, now.rssMb, now.anonMb, now.fileMb);
            }
        }
        if (launch.client.state() == QProcess::NotRunning) return state.SkipWithError("the client ended");
        if (first.rssMb < 0) return state.SkipWithError("the second hand was not dealt");
        last = memoryOf(pid);
        hands = table.ends;
    }
    state.counters["minutes"] = minutes;
    state.counters["hands"] = hands;
    state.counters["rss_after_first_hand_mb"] = first.rssMb;
    state.counters["rss_at_end_mb"] = last.rssMb;
    state.counters["growth_mb"] = last.rssMb - first.rssMb;
    state.counters["highest_growth_mb"] = std::max(highest.rssMb, last.rssMb) - first.rssMb;
    state.counters["anonymous_growth_mb"] = last.anonMb - first.anonMb;
    state.counters["file_pages_growth_mb"] = last.fileMb - first.fileMb;
}
BENCHMARK(RobotEvening)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// This process's resident memory in MB, and the bytes its allocator has handed out and not had back.
double ownRssMb() { return memoryOf(QCoreApplication::applicationPid()).rssMb; }
double heapInUseMb() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// A long evening at the demo table in robot mode: the whole client in this process (its window on this
// process's display) under virtual time, every robot move at once, a chat line every five seconds of the
// client's time, YX_BENCH_HANDS hands (90 unless set). The level after the first hand is taken as the
// client starts the second hand (the first one played, its results shown and put away), the level after
// the last as it starts the hand after it, and the highest level seen between them (every five seconds
// of the client's time) is reported too. Only the client
// grows here: the server keeps no copy of what it is sent, and the sound device's record of what it
// played is emptied as it goes.
void LongEvening(benchmark::State& state) {
    const int hands = qEnvironmentVariableIsSet("YX_BENCH_HANDS") ? qEnvironmentVariableIntValue("YX_BENCH_HANDS") : 90;
    struct Level {
        double rssMb, heapMb, decodedKb, scaledKb, at;
    };
    std::vector<Level> levels;  // as every hand from the second starts
    double highest = 0;         // the highest level seen from the start of the second hand, every 5 s
    double clientMinutes = 0;
    int chatLines = 0;
    for (auto _ : state) {
        QTemporaryDir runtime, folder;
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // The lobby stand-in and the client each have a link of their own: a link listens at one title,
        // and the client's listening at its window's title would end the lobby's.
        auto lobby = platform::makeSocketLobbyLink();
        auto clientLink = platform::makeSocketLobbyLink();
        if (!lobby->listen(QStringLiteral("闻洛山庄"), [](const platform::WindowMessage&) { return 0u; }))
            return state.SkipWithError("cannot listen as the lobby");
        testserver::TestServer server;
        server.keepReceived = false;
        server.listen();
        DemoHands table(server, 11, 0, 50);
        platform::VirtualClock clock;
        platform::QtSocket socket;
        platform::RecordingSoundDevice sound;
        sound.requireExistingFiles = false;
        platform::AnsweringMessageBoxes boxes;
        platform::Platform os;
        os.clock = &clock;
        os.socket = &socket;
        os.lobby = clientLink.get();
        os.sound = &sound;
        os.messageBoxes = &boxes;
        os.programFolder = folder.path();
        os.screen = {1280, 1024};
        auto client = std::make_unique<yx::Client>(os);
        yx::Client& c = *client;
        yx::RunGuarded(c, [&] {
            yx::Form_Load(c, QStringLiteral("player1$pw$127.0.0.1$%1$一号桌$0$$1080$$$1$闻洛山庄$tqkp$").arg(server.port()));
        });
        QElapsedTimer since;
        since.start();
        double nextChat = clock.seconds() + 5;
        bool handRunning = false;
        int started = 0;
        while (static_cast<int>(levels.size()) < hands && !c.ended() && since.elapsed() < 1800000) {
            const bool waitingForReady = !c.flags.HandRunning && c.conn.TickFlag[yx::BlockReadyCountdown];
            clock.advance(waitingForReady ? 1.0 : 0.05);
            QCoreApplication::processEvents();
            sound.log.clear();
            if (c.flags.HandRunning && !handRunning && ++started >= 2)
                levels.push_back({ownRssMb(), heapInUseMb(), platform::Picture::unheldDecodedBytes() / 1024.0,
                                  platform::Container::scaledPicturesBytes() / 1024.0, clock.seconds()});
            handRunning = c.flags.HandRunning;
            if (clock.seconds() >= nextChat && server.clientConnected()) {
                server.sendFrame(testserver::Chat(4, QStringLiteral("robot2说道: 第%1句，大家好，快点出牌吧！").arg(++chatLines)));
                nextChat += 5;
                if (!levels.empty()) highest = std::max(highest, ownRssMb());
            }
        }
        if (static_cast<int>(levels.size()) < hands) {
            const std::string why = c.ended() ? "the client ended after " + std::to_string(table.ends) + " hands (cause " +
                                                    std::to_string(static_cast<int>(c.endCause())) + "): " + c.endDetail()
                                              : "the hands did not end in time";
            return state.SkipWithError(why.c_str());
        }
        clientMinutes = (levels.back().at - levels.front().at) / 60.0;
        state.counters["chat_log_entries"] = yx::Talk(c).Text1->count();
        client.reset();
    }
    const Level& first = levels.front();
    const Level& last = levels.back();
    state.counters["hands"] = hands;
    state.counters["client_minutes"] = clientMinutes;
    state.counters["chat_lines"] = chatLines;
    state.counters["rss_after_first_hand_mb"] = first.rssMb;
    state.counters["rss_after_last_hand_mb"] = last.rssMb;
    state.counters["growth_mb"] = last.rssMb - first.rssMb;
    state.counters["highest_growth_mb"] = std::max(highest, last.rssMb) - first.rssMb;
    state.counters["heap_growth_mb"] = last.heapMb - first.heapMb;
    state.counters["unheld_decoded_pictures_kb_first"] = first.decodedKb;
    state.counters["unheld_decoded_pictures_kb_last"] = last.decodedKb;
    state.counters["scaled_pictures_kb_first"] = first.scaledKb;
    state.counters["scaled_pictures_kb_last"] = last.scaledKb;
}
BENCHMARK(LongEvening)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
