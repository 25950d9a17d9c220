// Fuzz target: bytes from the server go through the receive ring, the frame reader, the dispatcher and
// the offscreen board of a started, logged-in client. Any end must be one of the client's own.
#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "client/client.h"
#include "connection/frame_rings.h"
#include "connection/message_frame.h"
#include "connection/program_start.h"
#include "support/sink_socket.h"
#include "platform/message_boxes.h"
#include "platform/recording_sound_device.h"
#include "platform/virtual_clock.h"
#include "support/recording_lobby_link.h"

namespace {

struct Harness {
    Harness(bool spectator, bool handRunning) {
        os.clock = &clock;
        os.socket = &socket;
        os.lobby = &lobby;
        os.sound = &sound;
        os.messageBoxes = &boxes;
        os.programFolder = folder.path();
        os.screen = {1024, 768};
        sound.requireExistingFiles = false;
        client = std::make_unique<yx::Client>(os);
        const QString line = spectator ? QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$77")
                                       : QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$0$$1080$$$0$$$");
        yx::RunGuarded(*client, [&] { yx::Form_Load(*client, line); });
        clock.advance(0.25);  // the login block writes the login frame
        client->table.Seats[0].SeatBit = 1;
        client->flags.HandRunning = handRunning;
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

// Structured input: records of type, seat, four parameter bytes, a payload length and the payload,
// each made into one whole frame.
QByteArray framesFrom(const std::uint8_t* data, std::size_t size) {
    QByteArray out;
    std::size_t i = 0;
    while (i + 7 <= size) {
        yx::MessageFrame f;
        f[3] = data[i];
        f[6] = data[i + 1];
        for (int k = 0; k < 4; ++k) f[9 + 2 * k] = data[i + 2 + k];
        const std::size_t length = data[i + 6];
        i += 7;
        for (std::size_t p = 0; p < length && i < size && 16 + p < 260; ++p) f[16 + static_cast<int>(p)] = data[i++];
        out += yx::FrameBytes(f);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);  // lives as long as the process
    return 0;
}

namespace {

// One started client per mode, used again for later inputs until it ends (starting a client with its
// whole window costs far more than one input), and made afresh now and then.
// The harnesses are never destroyed at exit: the application's windows go with the process.
Harness& harnessFor(bool spectator) {
    static Harness* harnesses[2] = {nullptr, nullptr};
    static int uses[2] = {0, 0};
    Harness*& h = harnesses[spectator ? 1 : 0];
    int& n = uses[spectator ? 1 : 0];
    if (!h || h->client->ended() || ++n > 200) {
        delete h;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        h = new Harness(spectator, false);
        n = 0;
    }
    return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    Harness& h = harnessFor((mode & 2) != 0);
    yx::Client& c = *h.client;
    if (c.ended()) return 0;
    yx::EmptyRings(c);
    c.flags.HandRunning = (mode & 4) != 0;
    const QByteArray bytes = (mode & 1) ? framesFrom(data + 1, size - 1)
                                        : QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    // Chunks of varying size, as the socket may deliver them.
    qsizetype at = 0;
    while (at < bytes.size() && !c.ended()) {
        const qsizetype chunk = 1 + (static_cast<unsigned char>(bytes[at]) * 7) % 600;
        yx::RunGuarded(c, [&] { yx::ReceiveBytes(c, bytes.mid(at, chunk)); });
        at += chunk;
        // Enough ticks to dispatch what has arrived (one frame a tick, two to start).
        for (int t = 0; t < 4 + chunk / yx::kFrameSize && !c.ended(); ++t) h.clock.advance(0.05);
    }
    for (int t = 0; t < 4 + yx::ReceiveRingWaiting(c) / yx::kFrameSize && !c.ended(); ++t) h.clock.advance(0.05);
    return 0;
}
