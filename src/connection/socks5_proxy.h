// The SOCKS5 proxy negotiation: connecting to the proxy, the greeting, user name and password, CONNECT, the tunnel.
#pragma once

#include <QByteArray>

#include "connection/connection_state.h"

namespace yx {

class Client;

// Negotiation states (ProxyState).
enum ProxyStep {
    ProxyConnected = 0,      // connected to the proxy, nothing sent
    ProxyGreetingDue = 1,
    ProxyGreetingSent = 2,   // waiting for the method choice
    ProxyLoginDue = 3,
    ProxyLoginSent = 4,      // waiting for the verdict on user name and password
    ProxyConnectDue = 5,
    ProxyConnectSent = 6,    // waiting for the CONNECT reply
};

// Connects the socket to the proxy, waits (yielding) for the connection and sends the greeting, then arms
// the link check. A connection that fails or does not come within the time limit counts as a refused
// greeting: its message, then the socket closed; outside a hand the link check then treats it as a lost
// link.
void ConnectViaProxy(Client& c);

// Bytes from the proxy while the tunnel is not open: each goes to the reply buffer and the reply is judged;
// bytes behind the reply that opens the tunnel go to the receive ring.
void ReceiveProxyBytes(Client& c, const QByteArray& bytes);

// The proxy hung up: a step that waits for its reply fails as a refusal would.
void ProxyLinkClosed(Client& c);

// The attempt through the proxy has failed (no connection, or a step refused, unanswered within the time
// limit or hung up on): the socket is closed, LoginPending cleared, and outside a hand the link check
// takes the lost-link path.
void ProxyAttemptFailed(Client& c);

// Sends the request of state 1, 3 or 5 and advances the state to 2, 4 or 6.
void SendProxyRequest(Client& c, int& state);

// Judges the proxy's reply to the request of the current state; called after every byte that arrives
// while the tunnel is not open. A reply is judged once its bytes have arrived. A refused step, and one
// that gets no reply within the connection time limit, shows its message and ends the attempt
// (ProxyAttemptFailed).
void HandleProxyReply(Client& c, int& state);

// Both positions of the reply buffer back to 0.
void ResetProxyReplyBuffer(Client& c);

// The requests, byte by byte.
QByteArray ProxyGreeting();
// Version 1, the user name's length and bytes, the password's length and bytes (a character with no
// single-byte code is sent as 0). Throws when either is longer than 255 characters.
QByteArray ProxyLoginRequest(const ProxyLogin& login);
// CONNECT to an IPv4 address: a part of the address that is not a number of 0-255 is sent as 0.
QByteArray ProxyConnectRequest(const HostPort& server);

}  // namespace yx
