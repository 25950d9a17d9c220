// Fuzz target: bytes from the server go through the receive ring, the scheduler, the frame reader, the
// dispatcher and the offscreen board of a client that is logged in and seated at a table, so the answer
// countdown, automatic play, the claim senders and leaving run too. Between inputs the table is cleared
// as for a new hand; an input that changed the seating (or ended the client) has the client leave and be
// seated afresh, so no input sees what an earlier one left. Any end must be one of the client's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "connection/connection_attempt.h"
#include "connection/dispatcher.h"
#include "connection/frame_rings.h"
#include "connection/leaving.h"
#include "connection/message_frame.h"
#include "connection/player_info.h"
#include "connection/ready_message.h"
#include "connection/seat_list.h"
#include "results/hand_record.h"
#include "connection/scheduler.h"
#include "fuzz_client.h"
#include "platform/form.h"
#include "platform/plain_files.h"
#include "results/history_window.h"
#include "server_frames.h"
#include "table/game_reset.h"
#include "window/main_form.h"
#include "window/window_state.h"
#include "window/table_reset.h"

namespace {

using Client = fuzzing::FuzzClient<>;

// The login reply (answer time 1 s, away mode after 2 time-outs) and the four seat names with the client
// in seat 1; then the four player records.
QByteArray LoginFrames() {
    QByteArray out = yx::FrameBytes(testserver::LoginReply(1, 1, 2));
    const QByteArray accounts[4] = {"fz", "east", "south", "west"};
    for (int a = 0; a < 4; ++a) out += yx::FrameBytes(testserver::SeatName(1 << a, accounts[a]));
    return out;
}

QByteArray PlayerFrames() {
    QByteArray out;
    const QByteArray accounts[4] = {"fz", "east", "south", "west"};
    for (int a = 0; a < 4; ++a) {
        testserver::Player p;
        p.account = accounts[a];
        p.nickname = QString::fromLatin1(accounts[a]);
        p.coins = 10000;
        p.title = QStringLiteral("云岫");
        out += yx::FrameBytes(testserver::PlayerInfoFrame(a == 0 ? 15 : 1 << a, p));
    }
    return out;
}

// Hands every whole frame in the ring to the reader and the dispatcher at once.
void DispatchAll(yx::Client& c) {
    while (!c.ended() && yx::ReceiveRingWaiting(c) >= yx::kFrameSize) {
        yx::ReadServerMessage(c);
        yx::DispatchServerMessage(c, c.conn.RecvHeader);
    }
}

// What the login fixes: the mode, the login, the link and the table's state. An input that changed any
// of it (a lost link, the lobby's leave, the table closed) or ended the client makes the next input
// seat the client afresh.
QString Login(yx::Client& c) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(c.flags.LoginOk)
        .arg(c.flags.IsSpectator)
        .arg(c.conn.GameClosed)
        .arg(c.conn.TunnelOpen)
        .arg(yx::LinkReady(c))
        .arg(c.conn.TickFlag[yx::BlockLinkCheck]);
}

// What the player records leave: the seat list, the seats' names and bits, the records themselves (with
// the voices drawn for them), the seat-list counters and the window's state. An input that changed any
// of it (a new seat list, a player leaving or arriving) has it put back as it was; a client seated afresh
// gets it back instead of reading the four records again (their portraits are the dearest part of a
// seating, and the records would only lay the same state again).
struct Seating {
    platform::CheckedArray<QString, 4> seatNames;
    platform::CheckedArray<yx::PlayerInfo, 4> players;
    QString names[4];
    int bits[4] = {};
    int series = 0, awaitInfos = 0, othersSeated = 0;
    yx::WindowState win;

    static Seating of(const yx::Client& c) {
        Seating s;
        s.seatNames = c.conn.SeatNames;
        s.players = c.conn.Players;
        for (int r = 0; r < 4; ++r) {
            s.names[r] = c.table.Seats[r].Name;
            s.bits[r] = c.table.Seats[r].SeatBit;
        }
        s.series = c.conn.SeriesCount;
        s.awaitInfos = c.conn.AwaitInfos;
        s.othersSeated = c.conn.OthersSeated;
        s.win = c.win;
        return s;
    }
    void restore(yx::Client& c) const {
        c.conn.SeatNames = seatNames;
        c.conn.Players = players;
        for (int r = 0; r < 4; ++r) {
            c.table.Seats[r].Name = names[r];
            c.table.Seats[r].SeatBit = bits[r];
        }
        c.conn.SeriesCount = series;
        c.conn.AwaitInfos = awaitInfos;
        c.conn.OthersSeated = othersSeated;
        c.win = win;
    }
};

// The client leaves the table (as the lobby's forced leave does), connects and logs in anew and is
// seated: by the player records the first time, from what they left (seated) afterwards.
void Seat(Client& h, const Seating* seated) {
    yx::Client& c = h.c();
    yx::RunGuarded(c, [&] {
        yx::LeaveTable(c);
        yx::ResetGameState(c);
        yx::ResetTableView(c);
        c.conn.TunnelOpen = true;
        c.flags.LoginPending = true;
        c.table.Seats[0].Name = c.conn.AccountName;  // leaving emptied it
        yx::BeginConnectionAttempt(c);
        h.socket.connectToHost();
        yx::WriteLoginFrame(c);
        yx::ArmBlock(c, yx::BlockLinkCheck);
        // The scheduler starts once the seating frames are in: a tick inside one of their waits would
        // read the next frame inside the handler of this one.
        static const QByteArray login = LoginFrames(), players = PlayerFrames();
        yx::ReceiveBytes(c, seated ? login : login + players);
        DispatchAll(c);
        if (seated) seated->restore(c);
        yx::EnableTimerBong(c, true);
    });
}

// Between inputs: a client still logged in as the seating left it has its seating put back and its table
// cleared as for a new hand, with the history, the record file and the away mode of earlier hands gone;
// one that ended, or whose login changed, is seated afresh.
void Reset(Client& h) {
    static QString login[3];
    static std::optional<Seating> seated[3];
    yx::Client& c = h.c();
    const int mode = c.flags.IsSpectator ? 2 : c.flags.RobotMode ? 1 : 0;
    const bool ended = c.ended();
    c.forgetEnd();
    if (ended || !seated[mode] || Login(c) != login[mode]) {
        Seat(h, seated[mode] ? &*seated[mode] : nullptr);
        login[mode] = Login(c);
        if (!seated[mode]) seated[mode] = Seating::of(c);
        return;
    }
    seated[mode]->restore(c);
    yx::RunGuarded(c, [&] {
        c.conn.TableCleared = false;
        yx::ClearTableForComingHand(c);
        yx::ClearHandHistory(c);
        c.conn.HandNo = 0;
        platform::deleteFile(yx::HandRecordPath(c));
        for (int k : {yx::BlockAnswerCountdown, yx::BlockReadyCountdown, yx::BlockBlink}) yx::StopBlock(c, k);
        yx::StopBlock(c, yx::BlockBubble);
        c.win.AwayMode = false;
        c.conn.TimeoutStreak = 0;
        c.flags.TurnSecs = c.flags.RobotMode ? 0 : 1;
        c.flags.Countdown = 0;
    });
}

// One client per mode (player, robot, spectator), made once: starting a client with its whole window
// costs far more than an input. A client that ended forgets its end and is seated afresh.
Client& ClientFor(int mode) {
    static Client* clients[3] = {nullptr, nullptr, nullptr};
    static const QString lines[3] = {
        QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$0$$1080$$$0$$$"),
        QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$0$$1080$$$1$闻洛山庄$tqkp$"),
        QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$77"),
    };
    if (!clients[mode]) {
        clients[mode] = new Client(lines[mode]);
        // The socket is a double and the window is painted only now and then (see the end of an input):
        // the clock hands out posted events alone, without polling, and the window takes no updates.
        clients[mode]->clock.setEvents(platform::VirtualClock::Events::PostedOnly);
        clients[mode]->c().form().window.setUpdatesEnabled(false);
    }
    return *clients[mode];
}

// Structured input: records of type, seat, the four parameters' low bytes and a last byte that gives
// the payload's length (its low six bits) and whether the parameters' high bytes follow (bit 6), then
// those and the payload; each record is made into one whole frame.
QByteArray FramesFrom(const std::uint8_t* data, std::size_t size) {
    QByteArray out;
    std::size_t i = 0;
    while (i + 7 <= size) {
        yx::MessageFrame f;
        f[3] = data[i];
        f[6] = data[i + 1];
        for (int k = 0; k < 4; ++k) f[9 + 2 * k] = data[i + 2 + k];
        const std::size_t length = data[i + 6] & 0x3F;
        const bool highBytes = (data[i + 6] & 0x40) != 0;
        i += 7;
        for (int k = 0; highBytes && k < 4 && i < size; ++k) f[8 + 2 * k] = data[i++];
        for (std::size_t p = 0; p < length && i < size; ++p) f[16 + static_cast<int>(p)] = data[i++];
        out += yx::FrameBytes(f);
    }
    return out;
}

// Whole frames that reached the receive ring, over all inputs.
std::uint64_t framesDelivered = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::StartApplication(argc, argv);
    std::atexit([] { std::fprintf(stderr, "frames through the target: %llu\n", static_cast<unsigned long long>(framesDelivered)); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    Client& h = ClientFor((mode & 2) ? 2 : (mode & 8) ? 1 : 0);
    yx::Client& c = h.c();
    Reset(h);
    if (c.ended()) return 0;
    c.flags.HandRunning = (mode & 4) != 0;
    // Bytes as they stand (the framing itself) for one input in four, records made into frames for the rest.
    const bool raw = (mode & 0x11) == 0x11;
    const QByteArray bytes = raw ? fuzzing::Bytes(data + 1, size - 1) : FramesFrom(data + 1, size - 1);
    framesDelivered += static_cast<std::uint64_t>(bytes.size() / yx::kFrameSize);
    // Chunks of varying size, as the socket may deliver them, with scheduler ticks between them (one
    // frame a tick, two to start); a chunk's first byte also lets more than the answer time pass, at most
    // twice an input, so the countdowns run out and automatic play answers.
    qsizetype at = 0;
    int longPauses = 0;
    while (at < bytes.size() && !c.ended()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[at]);
        // (A zero, the commonest byte of a frame, delivers a whole frame's worth.)
        const qsizetype chunk = lead == 0 ? yx::kFrameSize : 1 + (lead * 7) % 600;
        yx::RunGuarded(c, [&] { yx::ReceiveBytes(c, bytes.mid(at, chunk)); });
        at += chunk;
        const bool longPause = (lead & 0xC0) == 0xC0 && longPauses < 2;
        longPauses += longPause;
        const int ticks = 2 + chunk / yx::kFrameSize + (longPause ? 25 : 0);
        for (int t = 0; t < ticks && !c.ended(); ++t) h.clock.advance(0.05);
    }
    for (int t = 0; t < 4 + yx::ReceiveRingWaiting(c) / yx::kFrameSize && !c.ended(); ++t) h.clock.advance(0.05);
    // The window takes updates and is painted as it stands after every 32nd input, as the event loop
    // would paint it (painting costs more than many frames).
    static unsigned inputs = 0;
    if (++inputs % 32 == 0 && !c.ended()) yx::RunGuarded(c, [&] {
        platform::Form& window = c.form().window;
        window.setUpdatesEnabled(true);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        window.setUpdatesEnabled(false);
    });
    return 0;
}
