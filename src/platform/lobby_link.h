// Window messages between the client and the lobby, carried over Unix-domain sockets named after window titles.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

inline constexpr std::uint32_t kWmSysCommand = 0x0112;
inline constexpr std::uint32_t kScRestore = 0xF120;
inline constexpr std::uint32_t kScMinimize = 0xF020;

struct WindowMessage {
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
    std::uint32_t kind = 0;  // 0 posted, 1 sent
    bool operator==(const WindowMessage&) const = default;
};

// A window takes part in the link by listening at the endpoint of its title: a file named after the
// lower-case hex of the title's UTF-8 bytes in a directory private to the user
// ($XDG_RUNTIME_DIR/mjlink/ or /tmp/mjlink-<uid>/, mode 0700). A message is 16 bytes, four unsigned
// 32-bit little-endian numbers: message, wParam, lParam, kind. A sent message is answered with the
// receiver's 32-bit result. Connections from other users are closed unread.
class LobbyLink {
public:
    virtual ~LobbyLink() = default;

    // Starts listening at the endpoint of title; every message received runs handler, whose result
    // answers a sent message. False when the directory is unsafe or the endpoint cannot be made.
    virtual bool listen(const QString& title, std::function<std::uint32_t(const WindowMessage&)> handler) = 0;
    virtual void stopListening() = 0;
    virtual bool listening() const = 0;

    // Whether a window with this title is there (its endpoint accepts a connection).
    virtual bool find(const QString& title) = 0;
    // Posts a message: no answer awaited. False when the window is not found.
    virtual bool post(const QString& title, std::uint32_t message, std::uint32_t wParam = 0,
                      std::uint32_t lParam = 0) = 0;
    // Sends a message and waits for the receiver's answer. Nothing when the window is not found or
    // does not answer in time.
    virtual std::optional<std::uint32_t> send(const QString& title, std::uint32_t message,
                                              std::uint32_t wParam = 0, std::uint32_t lParam = 0) = 0;

    // While a handler runs: the process id of the message's sender (from the connection's peer
    // credentials; this process for a send within the thread). 0 outside a handler.
    virtual qint64 senderProcess() const = 0;
};

// The directory of the endpoints; empty when no safe directory can be had.
QString lobbyLinkDirectory();
// The endpoint path of a title within that directory.
QString lobbyEndpointPath(const QString& directory, const QString& title);

// The link over local sockets.
std::unique_ptr<LobbyLink> makeSocketLobbyLink();

}  // namespace platform
