// Fuzz target: the SOCKS5 proxy's replies, fed in arbitrary pieces, with silences that outlast a step's
// time limit and hang-ups between them, from the first greeting to the open tunnel and the server's
// frames behind the CONNECT reply. Each input starts a fresh negotiation (the lobby's log-in request).
#include <cstddef>
#include <cstdint>

#include "connection/frame_rings.h"
#include "connection/leaving.h"
#include "connection/lobby_window.h"
#include "fuzz_client.h"

namespace {

using Client = fuzzing::FuzzClient<>;

Client& Proxied() {
    static Client* h = nullptr;
    return fuzzing::KeptClient(h, QStringLiteral("fz$pw$10.1.2.3$5000$fuzz$5$127.0.0.1$1080$user$pass$0$$$"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::StartApplication(argc, argv);
    return 0;
}

// The input is a row of pieces: a length byte and that many bytes from the proxy. Length 0 is a silence
// of 31 seconds, 255 a hang-up; any other length above what is left takes the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Client& h = Proxied();
    yx::Client& c = h.c();
    yx::RunGuarded(c, [&] {
        yx::LeaveTable(c);
        yx::LobbyWindowProc(c, 0x16, 0, 0);  // connects to the proxy (at once) and greets it
    });
    std::size_t i = 0;
    while (i < size && !c.ended()) {
        const std::uint8_t length = data[i++];
        if (length == 0) {
            h.clock.advance(31);
        } else if (length == 255) {
            yx::RunGuarded(c, [&] { yx::Winsock1_Close(c); });
            h.clock.advance(0.2);
        } else {
            const std::size_t n = std::min<std::size_t>(length, size - i);
            yx::RunGuarded(c, [&] { yx::ReceiveBytes(c, fuzzing::Bytes(data + i, n)); });
            i += n;
            h.clock.advance(0.1);
        }
    }
    return 0;
}
