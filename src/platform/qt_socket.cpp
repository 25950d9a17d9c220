// The client's TCP socket over QTcpSocket, with the socket control's state numbers and events.
#include "platform/qt_socket.h"

#include <QTcpSocket>
#include <QTimer>
#include <utility>

namespace platform {

namespace {

// Runs an event handler through a copy (the handler may replace itself or delete the socket).
template <class F, class... A>
void runHandler(const F& handler, A&&... args) {
    if (!handler) return;
    const F copy = handler;
    copy(std::forward<A>(args)...);
}

}  // namespace

QtSocket::QtSocket() : socket_(std::make_unique<QTcpSocket>()), alive_(std::make_shared<bool>(true)) {
    QTcpSocket* s = socket_.get();
    // Each event runs with inEvent_ raised, so that deleting this object inside a handler defers the
    // QTcpSocket's deletion until it has finished emitting.
    auto guarded = [this](auto&& body) {
        const std::shared_ptr<bool> alive = alive_;
        ++inEvent_;
        body();
        if (*alive) --inEvent_;
    };
    QObject::connect(s, &QTcpSocket::connected, s, [this, guarded] { guarded([this] { runHandler(onConnected); }); });
    QObject::connect(s, &QTcpSocket::readyRead, s, [this, guarded] {
        guarded([this] { runHandler(onDataArrival, socket_->bytesAvailable()); });
    });
    QObject::connect(s, &QTcpSocket::disconnected, s, [this, guarded] {
        if (closing_) return;
        if (!failed_) peerClosed_ = true;
        guarded([this] { runHandler(onClose); });
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, s, [this, guarded](QAbstractSocket::SocketError e) {
        // The peer's orderly close comes as an "error" too; the disconnected signal reports it.
        if (closing_ || e == QAbstractSocket::RemoteHostClosedError) return;
        failed_ = true;
        const QString description = socket_->errorString();
        guarded([this, &description] { dispatchError(description); });
    });
}

QtSocket::~QtSocket() {
    *alive_ = false;
    QObject::disconnect(socket_.get(), nullptr, nullptr, nullptr);
    closing_ = true;
    socket_->abort();
    if (inEvent_ > 0) socket_.release()->deleteLater();
}

void QtSocket::dispatchError(const QString& description) { runHandler(onError, description); }

// A connection that cannot even be tried is reported from the event loop, like any failed one.
void QtSocket::failLater(const QString& description) {
    failed_ = true;
    const std::weak_ptr<bool> alive = alive_;
    QTimer::singleShot(0, socket_.get(), [this, alive, description] {
        const auto a = alive.lock();
        if (!a || !*a || !failed_ || socket_->state() != QAbstractSocket::UnconnectedState) return;
        ++inEvent_;
        dispatchError(description);
        if (*a) --inEvent_;
    });
}

void QtSocket::connectToHost() {
    closing_ = true;
    socket_->abort();
    closing_ = false;
    failed_ = false;
    peerClosed_ = false;
    if (remotePort < 1 || remotePort > 65535) {
        failLater(QStringLiteral("invalid port %1").arg(remotePort));
        return;
    }
    socket_->connectToHost(remoteHost, static_cast<quint16>(remotePort));
}

int QtSocket::state() const {
    if (failed_) return kSocketError;
    if (peerClosed_) return kSocketClosing;
    switch (socket_->state()) {
        case QAbstractSocket::UnconnectedState:
            return kSocketClosed;
        case QAbstractSocket::HostLookupState:
            return kSocketResolvingHost;
        case QAbstractSocket::ConnectingState:
            return kSocketConnecting;
        case QAbstractSocket::ConnectedState:
            return kSocketConnected;
        case QAbstractSocket::BoundState:
            return kSocketOpen;
        case QAbstractSocket::ListeningState:
            return kSocketListening;
        case QAbstractSocket::ClosingState:
            return kSocketClosing;
    }
    return kSocketClosed;
}

void QtSocket::send(const QByteArray& bytes) {
    if (bytes.isEmpty() || socket_->state() != QAbstractSocket::ConnectedState || peerClosed_ || failed_) return;
    socket_->write(bytes);
    // Hand the bytes to the system now, so a blocking sleep right after a send does not hold them back.
    socket_->flush();
}

QByteArray QtSocket::fetch(qint64 maxBytes) {
    if (maxBytes < 0) return socket_->readAll();
    if (maxBytes == 0) return {};
    return socket_->read(maxBytes);
}

qint64 QtSocket::bytesAvailable() const { return socket_->bytesAvailable(); }

void QtSocket::close() {
    closing_ = true;
    if (socket_->state() == QAbstractSocket::ConnectedState) socket_->flush();
    socket_->abort();
    closing_ = false;
    failed_ = false;
    peerClosed_ = false;
}

}  // namespace platform
