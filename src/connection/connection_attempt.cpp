// Connection attempts: starting one, waiting for it to connect, and writing its login frame.
#include "connection/connection_attempt.h"

#include "client/client.h"
#include "connection/frame_rings.h"

namespace yx {

namespace {
constexpr double kConnectPollSeconds = 0.01;
}

unsigned long long BeginConnectionAttempt(Client& c) {
    c.conn.LoginWritten = false;
    // The new connection's stream starts on a frame boundary: a frame the old one sent only in part is
    // dropped, whole frames still wait to be handled.
    DropPartialFrame(c);
    return ++c.conn.ConnectAttempt;
}

void CancelConnectionAttempt(Client& c) { BeginConnectionAttempt(c); }

bool AttemptCurrent(const Client& c, unsigned long long attempt) {
    return !c.ended() && c.conn.ConnectAttempt == attempt;
}

ConnectWait WaitForConnection(Client& c, unsigned long long attempt) {
    const double start = c.os.clock->seconds();
    for (;;) {
        if (!AttemptCurrent(c, attempt)) return ConnectWait::Superseded;
        const int state = c.os.socket->state();
        if (state == platform::kSocketConnected) return ConnectWait::Connected;
        if (state == platform::kSocketError) return ConnectWait::Failed;
        if (c.os.clock->seconds() - start >= kConnectTimeout) return ConnectWait::Failed;
        c.os.clock->waitSeconds(kConnectPollSeconds);
    }
}

void WriteLoginFrame(Client& c) {
    c.os.socket->send(FrameBytes(c.conn.LoginFrame));
    c.conn.LoginWritten = true;
}

bool LinkReady(const Client& c) {
    return c.os.socket->state() == platform::kSocketConnected && c.conn.TunnelOpen && c.conn.LoginWritten;
}

}  // namespace yx
