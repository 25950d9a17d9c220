// Connection attempts: starting one, waiting for it to connect, and writing its login frame.
#pragma once

namespace yx {

class Client;

// Starts a new attempt: every wait of an earlier one returns without acting, and queued frames wait
// until this attempt's login frame is written. Returns the attempt's number.
unsigned long long BeginConnectionAttempt(Client& c);
// Cancels the current attempt (leaving the table): its waits return without acting.
void CancelConnectionAttempt(Client& c);

// The longest wait for a connection, in seconds.
inline constexpr double kConnectTimeout = 30.0;

enum class ConnectWait {
    Connected,   // the socket reports connected
    Superseded,  // a newer attempt, a leave or the end of the program came first: do nothing
    Failed,      // the connection failed or did not come within the time limit
};

// Waits, yielding to the event loop, until the socket of this attempt reports connected.
ConnectWait WaitForConnection(Client& c, unsigned long long attempt);

// The waits of this attempt are still in force.
bool AttemptCurrent(const Client& c, unsigned long long attempt);

// Writes the login frame (or re-login frame) straight to the socket; queued frames may follow.
void WriteLoginFrame(Client& c);

// The socket is connected, the tunnel (if any) is open and this connection's login has been written:
// frames may go to the server.
bool LinkReady(const Client& c);

}  // namespace yx
