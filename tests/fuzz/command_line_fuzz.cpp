// Fuzz target: the lobby's command line, read into a client and made into its login frame, and the
// public form of it that other users see, which must hold neither secret field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "connection/command_line.h"
#include "fuzz_client.h"

namespace {

using Client = fuzzing::FuzzClient<>;

Client& Reader() {
    static Client* h = nullptr;
    return fuzzing::KeptClient(h, QStringLiteral("fz$pw$127.0.0.1$5000$fuzz$3$$1080$$$0$$$"));
}

// Field k of the bytes ("$"-ended, counted from 1); empty when the line has fewer.
QByteArray Field(const QByteArray& line, int k) {
    const QList<QByteArray> parts = line.split('$');
    return k - 1 < parts.size() ? parts[k - 1] : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzzing::Bytes(data, size);
    const QByteArray shown = yx::PublicCommandLine(bytes);
    if (!Field(shown, 2).isEmpty() || !Field(shown, 10).isEmpty() || shown.count('$') != bytes.count('$'))
        std::abort();

    const QString line = QString::fromUtf8(bytes);
    if (!yx::SplitCommandLine(line)) return 0;  // an empty line ends the program with its message
    Client& h = Reader();
    yx::Client& c = h.c();
    yx::RunGuarded(c, [&] {
        QString verification;
        try {
            yx::ReadCommandLine(c, line, verification);
            yx::FillLoginFrame(c, verification);
        } catch (const platform::RuntimeError&) {
            // the start-up error exit: a refused line
        }
    });
    return 0;
}
