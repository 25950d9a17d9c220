// What the fuzz targets share: a started client on test doubles (virtual clock, a socket that connects at
// once, a recorded lobby, answered message boxes) in a private folder, and the QApplication they need.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "client/client.h"
#include "connection/program_start.h"
#include "support/sink_socket.h"
#include "support/test_client.h"

namespace fuzzing {

// Made once per process, before the first input; lives as long as the process. The temporary folders
// the target makes (each client's program folder, a runtime folder) go into one of its own, removed
// when the process ends: the clients kept from input to input are never destroyed, so their folders
// would stay behind.
inline void StartApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    QTemporaryDir all;
    if (!all.isValid()) return;
    all.setAutoRemove(false);
    static const QString folder = all.path();
    qputenv("TMPDIR", QFile::encodeName(folder));
    std::atexit([] { QDir(folder).removeRecursively(); });
}

// A client made and started with a command line (Form_Load), driven by virtual time, with its socket
// replaced by one of SocketType.
template <class SocketType = testing_support::SinkSocket>
struct FuzzClient {
    explicit FuzzClient(const QString& commandLine) : os(t.os), clock(t.clock), lobby(t.lobby), boxes(t.boxes) {
        os.socket = &socket;
        os.screen = {1024, 768};
        t.sound.requireExistingFiles = false;
        yx::RunGuarded(c(), [&] { yx::Form_Load(c(), commandLine); });
    }
    yx::Client& c() { return t.c(); }

    testing_support::TestClient t;
    SocketType socket;
    platform::Platform& os;
    platform::VirtualClock& clock;
    testing_support::RecordingLobbyLink& lobby;
    platform::AnsweringMessageBoxes& boxes;
};

// Drops a client and the windows it left for deletion.
template <class T>
void Discard(T*& p) {
    delete p;
    p = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A client kept from one input to the next (starting one with its whole window costs far more than an
// input), made afresh once it has ended.
template <class T = FuzzClient<>>
T& KeptClient(T*& slot, const QString& commandLine) {
    if (slot && slot->c().ended()) Discard(slot);
    if (!slot) slot = new T(commandLine);
    return *slot;
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzzing
