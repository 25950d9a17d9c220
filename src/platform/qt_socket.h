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
    std::unique_ptr<QTcpSocket> socket_;
    bool failed_ = false;
};

}  // namespace platform
