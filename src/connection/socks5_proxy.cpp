// The SOCKS5 proxy negotiation: connecting to the proxy, the greeting, user name and password, CONNECT, the tunnel.
#include "connection/socks5_proxy.h"

#include <functional>

#include "client/client.h"
#include "connection/connection_attempt.h"
#include "connection/frame_rings.h"
#include "connection/lobby_window.h"
#include "connection/reconnect_window.h"
#include "connection/scheduler.h"
#include "platform/clock.h"
#include "platform/gbk.h"
#include "window/main_form.h"

namespace yx {

namespace {

constexpr int kMaxProxyText = 255;
constexpr std::uint32_t kTunnelOpenToLobby = 0x303;

// Runs one step; a run-time error of the step skips it and the next one runs.
void step(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError&) {
    }
}

// The byte of a character that code page 936 holds in one byte; 0 for any other character.
char singleByteOrZero(QChar ch) {
    const QByteArray b = platform::encodeGbk(QString(ch));
    if (b.size() != 1 || (b[0] == '?' && ch != u'?')) return 0;
    return b[0];
}

void appendCounted(QByteArray& out, const QString& text) {
    if (text.size() > kMaxProxyText) platform::fail("proxy user name or password too long");
    out += static_cast<char>(text.size());
    for (QChar ch : text) out += singleByteOrZero(ch);
}

// A dotted part of 1-3 decimal digits with a value up to 255; anything else is 0.
char addressPart(const QString& part) {
    if (part.isEmpty() || part.size() > 3) return 0;
    int value = 0;
    for (QChar ch : part) {
        if (ch < u'0' || ch > u'9') return 0;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value <= 255 ? static_cast<char>(value) : 0;
}

int repliedBytes(const ConnectionState& s) {
    return static_cast<int>(platform::floorMod(s.ProxyWritePos - s.ProxyReadPos, kProxyBufSize));
}

std::uint8_t replyByte(const ConnectionState& s, int k) { return s.ProxyBuf[(s.ProxyReadPos + k) % kProxyBufSize]; }

// The whole length of a successful CONNECT reply by its address type (byte 3); 0 for an unknown type.
int connectReplyLength(std::uint8_t addressType, std::uint8_t nameLength) {
    switch (addressType) {
        case 1: return 4 + 4 + 2;               // IPv4
        case 3: return 4 + 1 + nameLength + 2;  // a host name with its length byte
        case 4: return 4 + 16 + 2;              // IPv6
        default: return 0;
    }
}

// The message of a step that the proxy refused, left unanswered or hung up on.
QString stepRefusal(int state) {
    switch (state) {
        case ProxyGreetingSent: return QStringLiteral("请求代理失败！");
        case ProxyLoginSent: return QStringLiteral("代理服务器用户验证失败！");
        default: return QStringLiteral("通过代理连接主站失败！");
    }
}

bool stepWaiting(int state) {
    return state == ProxyGreetingSent || state == ProxyLoginSent || state == ProxyConnectSent;
}

void stopStepTimer(Client& c) {
    if (c.conn.ProxyStepTimer) c.conn.ProxyStepTimer->setEnabled(false);
}

// The attempt failed: the message box, then the socket is closed and the attempt ends as a lost link.
// Nothing more of this negotiation is judged, and a negotiation that a newer attempt replaced while the
// box was up keeps its socket.
void failAttempt(Client& c, const QString& text) {
    const unsigned long long attempt = c.conn.ProxyAttempt;
    stopStepTimer(c);
    // During a reconnection a refusal is one failed attempt of many: no box for each.
    if (!ReconnectWindowLoaded(c)) ShowMessageBox(c, text);
    if (AttemptCurrent(c, attempt)) ProxyAttemptFailed(c);
}

// A step failed: the attempt ends with the step's message.
void refuse(Client& c, int& state) {
    const QString text = stepRefusal(state);
    state = ProxyConnected;
    failAttempt(c, text);
}

// Every step waits at most as long as the connection does; its timer starts when its request goes out.
void startStepTimer(Client& c) {
    ConnectionState& s = c.conn;
    if (!s.ProxyStepTimer) {
        s.ProxyStepTimer = c.os.clock->createTimer();
        s.ProxyStepTimer->setInterval(static_cast<int>(kConnectTimeout * 1000));
        s.ProxyStepTimer->onTimer = [&c] {
            if (c.ended()) return;
            RunGuarded(c, [&c] {
                ConnectionState& st = c.conn;
                stopStepTimer(c);
                if (!st.TunnelOpen && AttemptCurrent(c, st.ProxyAttempt) && stepWaiting(st.ProxyState))
                    refuse(c, st.ProxyState);
            });
        };
    }
    s.ProxyStepTimer->setEnabled(false);
    s.ProxyStepTimer->setEnabled(true);
}

// The proxy has connected through to the game server: received bytes go to the receive ring from now on,
// the lobby is told, the login frame goes out and the scheduler starts.
void openTunnel(Client& c, const QByteArray& behindReply) {
    c.conn.TunnelOpen = true;
    stopStepTimer(c);
    step([&] { PostToLobby(c, kTunnelOpenToLobby); });
    step([&] {
        platform::ListBox& line = c.form().Sysmsg[0];
        line.clear();
        line.addItem(QStringLiteral("连接代理服务器成功！"));
    });
    step([&] { WriteLoginFrame(c); });
    step([&] { EnableTimerBong(c, true); });
    // Bytes of the server that came together with the reply.
    if (!behindReply.isEmpty()) ReceiveBytes(c, behindReply);
}

}  // namespace

QByteArray ProxyGreeting() { return QByteArray("\x05\x02\x00\x02", 4); }

QByteArray ProxyLoginRequest(const ProxyLogin& login) {
    QByteArray out(1, '\x01');
    appendCounted(out, login.User);
    appendCounted(out, login.Password);
    return out;
}

QByteArray ProxyConnectRequest(const HostPort& server) {
    QByteArray out("\x05\x01\x00\x01", 4);
    const QStringList parts = server.Addr.split(u'.');
    for (int i = 0; i < 4; ++i) out += i < parts.size() ? addressPart(parts[i]) : '\0';
    out += static_cast<char>((server.Port >> 8) & 0xFF);
    out += static_cast<char>(server.Port & 0xFF);
    return out;
}

void ResetProxyReplyBuffer(Client& c) {
    c.conn.ProxyWritePos = 0;
    c.conn.ProxyReadPos = 0;
}

void SendProxyRequest(Client& c, int& state) {
    QByteArray request;
    step([&] {
        switch (state) {
            case ProxyGreetingDue:
                state = ProxyGreetingSent;
                request = ProxyGreeting();
                break;
            case ProxyLoginDue:
                state = ProxyLoginSent;
                request = ProxyLoginRequest(c.conn.ProxyUser);
                break;
            case ProxyConnectDue:
                state = ProxyConnectSent;
                request = ProxyConnectRequest(c.conn.ServerHost);
                break;
            default:
                break;
        }
    });
    ResetProxyReplyBuffer(c);
    if (!request.isEmpty()) c.os.socket->send(request);
    request.fill('\0');  // it may hold the password
    if (stepWaiting(state)) startStepTimer(c);
}

void HandleProxyReply(Client& c, int& state) {
    ConnectionState& s = c.conn;
    if (s.TunnelOpen || !AttemptCurrent(c, s.ProxyAttempt)) return;
    const int replied = repliedBytes(s);
    if (replied < 2) return;  // judged once both bytes are in
    const std::uint8_t b0 = replyByte(s, 0);
    const std::uint8_t b1 = replyByte(s, 1);
    switch (state) {
        case ProxyGreetingSent:
            if (b0 == 5 && b1 == 0) {
                state = ProxyConnectDue;
                SendProxyRequest(c, state);
            } else if (b0 == 5 && b1 == 2) {
                state = ProxyLoginDue;
                SendProxyRequest(c, state);
            } else {
                refuse(c, state);
            }
            return;
        case ProxyLoginSent:
            if (b0 == 1 && b1 == 0) {
                state = ProxyConnectDue;
                SendProxyRequest(c, state);
            } else {
                refuse(c, state);
            }
            return;
        case ProxyConnectSent: {
            if (b0 != 5 || b1 != 0) {
                refuse(c, state);
                return;
            }
            if (replied < 5) return;  // the address type and the first address byte are not in yet
            const int length = connectReplyLength(replyByte(s, 3), replyByte(s, 4));
            if (length == 0) {
                refuse(c, state);
                return;
            }
            if (replied < length) return;
            QByteArray behind;
            for (int k = length; k < replied; ++k) behind += static_cast<char>(replyByte(s, k));
            s.ProxyReadPos = s.ProxyWritePos;
            openTunnel(c, behind);
            return;
        }
        default:
            return;
    }
}

void ProxyAttemptFailed(Client& c) {
    c.os.socket->close();
    c.flags.LoginPending = false;
    // Outside a hand the link check finds the closed socket and treats it as a lost link; during a hand
    // or a reconnection the reconnect window's timers try again.
    if (!c.flags.HandRunning && !ReconnectWindowLoaded(c)) {
        ArmBlock(c, BlockLinkCheck);
        EnableTimerBong(c, true);
    }
}

void ReceiveProxyBytes(Client& c, const QByteArray& bytes) {
    ConnectionState& s = c.conn;
    const unsigned long long attempt = s.ProxyAttempt;
    // A reply is judged as soon as its last byte is in, so the bytes behind it are never taken for it:
    // once the tunnel is open they go to the receive ring.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (s.TunnelOpen) {
            ReceiveBytes(c, bytes.mid(i));
            return;
        }
        // Bytes that no step waits for (before the greeting, after a failed step) are dropped.
        if (!AttemptCurrent(c, attempt) || !stepWaiting(s.ProxyState)) return;
        s.ProxyBuf[s.ProxyWritePos] = static_cast<std::uint8_t>(bytes[i]);
        s.ProxyWritePos = (s.ProxyWritePos + 1) % kProxyBufSize;
        if (s.ProxyWritePos == s.ProxyReadPos) {
            RestoreLobbyAndEnd(c, EndCause::ProxyBufferFull);
        }
        HandleProxyReply(c, s.ProxyState);
    }
}

void ProxyLinkClosed(Client& c) {
    ConnectionState& s = c.conn;
    if (!s.TunnelOpen && AttemptCurrent(c, s.ProxyAttempt) && stepWaiting(s.ProxyState)) refuse(c, s.ProxyState);
}

void ConnectViaProxy(Client& c) {
    ConnectionState& s = c.conn;
    platform::Socket& sock = *c.os.socket;
    s.TunnelOpen = false;
    s.ProxyState = ProxyConnected;  // nothing is judged before the greeting has gone
    stopStepTimer(c);
    step([&] {
        sock.remoteHost = s.ProxyHost.Addr;
        sock.remotePort = s.ProxyHost.Port;
        if (sock.state() != platform::kSocketClosed) sock.close();
    });
    const unsigned long long attempt = BeginConnectionAttempt(c);
    s.ProxyAttempt = attempt;
    step([&] { sock.connectToHost(); });
    switch (WaitForConnection(c, attempt)) {
        case ConnectWait::Superseded:
            return;
        case ConnectWait::Failed:
            // A proxy that cannot be reached, or not within the time limit, has refused the greeting.
            failAttempt(c, stepRefusal(ProxyGreetingSent));
            return;
        case ConnectWait::Connected:
            break;
    }
    c.flags.LoginPending = true;
    s.ProxyState = ProxyConnected;
    ResetProxyReplyBuffer(c);
    s.ProxyState = ProxyGreetingDue;
    SendProxyRequest(c, s.ProxyState);
    ArmBlock(c, BlockLinkCheck);
}

}  // namespace yx
