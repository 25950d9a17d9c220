// The socket over QTcpSocket.
#pragma once

#include <memory>

#include "platform/socket.h"

class QTcpSocket;

namespace platform {

class QtSocket : public Socket {
public:
    QtSocket();
    ~QtSocket() override;
    void connectToHost() override;
    int state() const override;
    void send(const QByteArray& bytes) override;
    QByteArray fetch(qint64 maxBytes = -1) override;
    qint64 bytesAvailable() const override;
    void close() override;

private:
    void failLater(const QString& description);
    void dispatchError(const QString& description);
    std::unique_ptr<QTcpSocket> socket_;
    bool failed_ = false;      // a connection failed or broke: state 9 until close or the next connect
    bool peerClosed_ = false;  // the peer closed the link: state 8 until close or the next connect
    bool closing_ = false;     // our own close() is under way: its signals are not the peer's doing
    int inEvent_ = 0;          // depth of event handlers running (the socket may be deleted in one)
    std::shared_ptr<bool> alive_;
};

}  // namespace platform
