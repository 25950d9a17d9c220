// Benchmark of the connection: the real program started against the test server (launch to the login
// frame on the wire, processor time and resident memory idle at the table after login), and the cost of
// dispatching one received frame that has no designed wait.
#include "bench_support.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <unistd.h>

#include "client/client.h"
#include "connection/dispatcher.h"
#include "connection/frame_rings.h"
#include "connection/message_types.h"
#include "connection/program_start.h"
#include "platform/list_box.h"
#include "results/chat_log.h"
#include "support/sink_socket.h"
#include "platform/lobby_link.h"
#include "platform/message_boxes.h"
#include "platform/recording_sound_device.h"
#include "platform/virtual_clock.h"
#include "server_frames.h"
#include "support/recording_lobby_link.h"
#include "test_server.h"

namespace {

using bench::runEventsFor;
using bench::runEventsUntil;

// Processor seconds (user + system) a process has used so far, from /proc.
double processCpuSeconds(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double residentMegabytes(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The program as the lobby starts it: its own runtime folder, a lobby listening as "闻洛山庄" in this
// process, and a test server on loopback. The measured interval of idle processor time is given in
// seconds as the benchmark's argument (a minute is the requirement; a shorter interval shows the rate).
void ProgramAtTheTable(benchmark::State& state) {
    const int idleSeconds = static_cast<int>(state.range(0));
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    auto lobby = platform::makeSocketLobbyLink();
    if (!lobby->listen(QStringLiteral("闻洛山庄"), [](const platform::WindowMessage&) { return 0u; })) {
        state.SkipWithError("cannot listen as the lobby");
        return;
    }
    QTemporaryDir programFolder;
    const QString program = bench::privateProgramCopy(programFolder);
    double launchMs = 0, cpuPercent = 0, rssMb = 0;
    for (auto _ : state) {
        testserver::TestServer server;
        server.listen();
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        client.setProcessEnvironment(env);
        client.setProgram(program);
        client.setArguments({QStringLiteral("player1$pw$127.0.0.1$%1$一号桌$0$$1080$$$0$$$").arg(server.port())});
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer launch;
        launch.start();
        client.start();
        if (!runEventsUntil([&] { return !server.receivedOfType(yx::MsgLogin).empty(); }, 10000)) {
            state.SkipWithError("no login frame");
            return;
        }
        launchMs = static_cast<double>(launch.nsecsElapsed()) / 1e6;
        // Logged in and seated, the keep-alive stopped by the seat list: the idle table.
        runEventsFor(1000);
        const double cpu0 = processCpuSeconds(client.processId());
        QElapsedTimer idle;
        idle.start();
        runEventsFor(idleSeconds * 1000);
        const double cpu = processCpuSeconds(client.processId()) - cpu0;
        cpuPercent = 100.0 * cpu / (static_cast<double>(idle.nsecsElapsed()) / 1e9);
        rssMb = residentMegabytes(client.processId());
        client.kill();
        client.waitForFinished(3000);
    }
    state.counters["launch_to_login_ms"] = launchMs;
    state.counters["idle_cpu_percent_of_core"] = cpuPercent;
    state.counters["idle_rss_mb"] = rssMb;
}
BENCHMARK(ProgramAtTheTable)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

struct StartedClient {
    StartedClient() {
        os.clock = &clock;
        os.socket = &socket;
        os.lobby = &lobby;
        os.sound = &sound;
        os.messageBoxes = &boxes;
        os.programFolder = folder.path();
        os.screen = {1280, 1024};
        sound.requireExistingFiles = false;
        client = std::make_unique<yx::Client>(os);
        yx::RunGuarded(*client, [&] { yx::Form_Load(*client, QStringLiteral("player1$pw$127.0.0.1$5000$r$0$$1080$$$0$$$")); });
        clock.advance(0.25);
        client->table.Seats[0].SeatBit = 1;
        client->conn.HandStarted = 1;  // a later login: nothing goes to the lobby
    }
    // Reads and dispatches one frame as the receive block does.
    void dispatch(const yx::MessageFrame& f) {
        yx::Client& c = *client;
        c.conn.RecvReadPos = c.conn.RecvWritePos = 0;
        yx::ReceiveBytes(c, yx::FrameBytes(f));
        yx::ReadServerMessage(c);
        yx::DispatchServerMessage(c, c.conn.RecvHeader);
    }
    QTemporaryDir folder;
    platform::VirtualClock clock;
    testing_support::SinkSocket socket;
    testing_support::RecordingLobbyLink lobby;
    platform::RecordingSoundDevice sound;
    platform::AnsweringMessageBoxes boxes;
    platform::Platform os;
    std::unique_ptr<yx::Client> client;
};

void dispatchFrame(benchmark::State& state, const yx::MessageFrame& frame) {
    StartedClient s;
    for (auto _ : state) s.dispatch(frame);
    if (s.client->ended()) state.SkipWithError("the client ended");
}

void DispatchIgnoredType(benchmark::State& state) { dispatchFrame(state, testserver::Frame(30)); }
void DispatchChatLine(benchmark::State& state) {
    dispatchFrame(state, testserver::Chat(8, QStringLiteral("大家好，快点出牌吧！")));
}
// A chatty table: the same line over and over, the chat log bounded by its own rule, shown on screen
// (the chat log is mostly hidden, as in the benchmark above).
void DispatchChatLineLogShown(benchmark::State& state) {
    StartedClient s;
    yx::Talk(*s.client).window.show();
    const yx::MessageFrame frame = testserver::Chat(8, QStringLiteral("大家好，快点出牌吧！我们一起来打麻将，看谁的运气好，今天一定要赢回来"));
    for (auto _ : state) s.dispatch(frame);
    state.counters["log_entries"] = yx::Talk(*s.client).Text1->count();
    if (s.client->ended()) state.SkipWithError("the client ended");
}
// The same, each frame followed by a turn of the event loop and the paint the frame caused (the list laid
// out, scrolled and drawn, and the table's ticker line), as when chat frames come one per tick.
void ChatLineLogShownThenPainted(benchmark::State& state) {
    StartedClient s;
    yx::Talk(*s.client).window.show();
    const yx::MessageFrame frame = testserver::Chat(8, QStringLiteral("大家好，快点出牌吧！我们一起来打麻将，看谁的运气好，今天一定要赢回来"));
    struct CountPaints : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    static_cast<QAbstractScrollArea*>(yx::Talk(*s.client).Text1->widget())->viewport()->installEventFilter(&counter);
    bench::runEventsFor(100);  // the window exposed
    counter.paints = 0;
    int frames = 0;
    for (auto _ : state) {
        s.dispatch(frame);
        QCoreApplication::processEvents();
        ++frames;
    }
    state.counters["paints_per_frame"] = frames ? static_cast<double>(counter.paints) / frames : 0;
    if (s.client->ended()) state.SkipWithError("the client ended");
}
void DispatchLoginReply(benchmark::State& state) { dispatchFrame(state, testserver::LoginReply(1)); }
void DispatchSeatName(benchmark::State& state) { dispatchFrame(state, testserver::SeatName(2, "robot1")); }

BENCHMARK(DispatchIgnoredType)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DispatchChatLine)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DispatchChatLineLogShown)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ChatLineLogShownThenPainted)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DispatchLoginReply)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(DispatchSeatName)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
