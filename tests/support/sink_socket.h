// A socket that connects at once and swallows what the client sends: for driving a client frame by frame.
#pragma once

#include "platform/socket.h"

namespace testing_support {

class SinkSocket : public platform::Socket {
public:
    void connectToHost() override { state_ = platform::kSocketConnected; }
    int state() const override { return state_; }
    void send(const QByteArray&) override {}
    QByteArray fetch(qint64) override { return {}; }
    qint64 bytesAvailable() const override { return 0; }
    void close() override { state_ = platform::kSocketClosed; }

private:
    int state_ = platform::kSocketClosed;
};

}  // namespace testing_support
