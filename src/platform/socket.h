// A TCP socket as the client's connection uses it: connect, state, send, data-arrival and close events.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// States as numbered by the socket control the client was designed for.
enum SocketState {
    kSocketClosed = 0,
    kSocketOpen = 1,
    kSocketListening = 2,
    kSocketConnectionPending = 3,
    kSocketResolvingHost = 4,
    kSocketHostResolved = 5,
    kSocketConnecting = 6,
    kSocketConnected = 7,
    kSocketClosing = 8,
    kSocketError = 9,
};

class Socket {
public:
    virtual ~Socket() = default;
    QString remoteHost;
    int remotePort = 0;
    // Connects to remoteHost:remotePort; the result shows in state() and the events.
    virtual void connectToHost() = 0;
    virtual int state() const = 0;
    // Queues bytes for sending; nothing happens unless connected.
    virtual void send(const QByteArray& bytes) = 0;
    // Takes up to maxBytes of the received bytes not yet fetched (all when maxBytes < 0).
    virtual QByteArray fetch(qint64 maxBytes = -1) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual void close() = 0;

    std::function<void(qint64 bytesTotal)> onDataArrival;
    std::function<void()> onConnected;
    std::function<void()> onClose;  // the peer closed the link
    // A refused or failed connection, or a later socket error: the state is kSocketError.
    std::function<void(const QString& description)> onError;
};


}  // namespace platform
