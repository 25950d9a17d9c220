// A socket for tests: its state is set by the test, what the client sends is kept, data is handed in.
#pragma once

#include <QByteArray>
#include <vector>

#include "connection/message_frame.h"
#include "platform/socket.h"

namespace conntest {

class FakeSocket : public platform::Socket {
public:
    void connectToHost() override {
        ++connects;
        state_ = platform::kSocketConnecting;
    }
    int state() const override { return state_; }
    void send(const QByteArray& bytes) override {
        if (state_ == platform::kSocketConnected) sent += bytes;
    }
    QByteArray fetch(qint64 maxBytes = -1) override {
        const QByteArray out = maxBytes < 0 ? inbox : inbox.left(maxBytes);
        inbox.remove(0, out.size());
        return out;
    }
    qint64 bytesAvailable() const override { return inbox.size(); }
    void close() override {
        ++closes;
        state_ = platform::kSocketClosed;
    }

    // The connection comes up, fails, or the peer goes away, with the event a real socket reports.
    void connectNow() {
        state_ = platform::kSocketConnected;
        if (onConnected) onConnected();
    }
    void failNow() {
        state_ = platform::kSocketError;
        if (onError) onError(QStringLiteral("refused"));
    }
    void dropNow() {
        state_ = platform::kSocketClosing;
        if (onClose) onClose();
    }
    // Bytes from the server, with the data-arrival event.
    void deliver(const QByteArray& bytes) {
        inbox += bytes;
        if (onDataArrival) onDataArrival(inbox.size());
    }

    // The frames sent so far, whole ones only.
    std::vector<yx::MessageFrame> frames() const {
        std::vector<yx::MessageFrame> out;
        for (qsizetype i = 0; i + yx::kFrameSize <= sent.size(); i += yx::kFrameSize)
            out.push_back(yx::FrameFromBytes(sent.mid(i, yx::kFrameSize)));
        return out;
    }
    std::vector<int> sentTypes() const {
        std::vector<int> out;
        for (const auto& f : frames()) out.push_back(yx::FrameType(f));
        return out;
    }

    QByteArray sent;
    QByteArray inbox;
    int connects = 0;
    int closes = 0;

private:
    int state_ = platform::kSocketClosed;
};

}  // namespace conntest
