// State of the connection subsystem: link, rings, scheduler, command line, player records, lobby link.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "connection/message_frame.h"
#include "connection/player_info.h"
#include "platform/error.h"

namespace platform {
class SingleInstance;
class Timer;
}

namespace yx {

class ExitWindow;
class GameOverWindow;
class ReconnectWindow;

inline constexpr int kRingSize = 34816;  // 128 frames
inline constexpr int kProxyBufSize = 1024;

// The host name of the game centre's web site, shown after the welcome text of an accepted login.
inline const QString GameCentreHost = QStringLiteral("www.yunxiu.example");

struct HostPort {
    QString Addr;
    int Port = 0;
};

struct ProxyLogin {
    QString User;
    QString Password;
    int UserLen = 0;
    int PassLen = 0;
};

// A scheduler enable flag: switching it on wakes the scheduler when it sleeps (see TimerBong_Timer).
class WakingFlag {
public:
    WakingFlag() = default;
    explicit WakingFlag(const std::function<void()>* wake) : wake_(wake) {}
    WakingFlag(const WakingFlag&) = default;
    WakingFlag& operator=(bool on) {
        on_ = on;
        if (on && wake_ && *wake_) (*wake_)();
        return *this;
    }
    WakingFlag& operator=(const WakingFlag& other) { return *this = other.on_; }
    operator bool() const { return on_; }
    void attach(const std::function<void()>* wake) { wake_ = wake; }

private:
    bool on_ = false;
    const std::function<void()>* wake_ = nullptr;
};

// The enable flags of the scheduler's blocks 0-9, each index checked.
class BlockFlags {
public:
    WakingFlag& operator[](long long k) { return flags_[k]; }
    bool operator[](long long k) const { return flags_[k]; }
    void attach(const std::function<void()>* wake) {
        for (WakingFlag& f : flags_) f.attach(wake);
    }

private:
    platform::CheckedArray<WakingFlag, 10> flags_;
};

struct ConnectionState {
    ConnectionState();
    ~ConnectionState();
    ConnectionState(const ConnectionState&) = delete;
    ConnectionState& operator=(const ConnectionState&) = delete;

    // The exact title by which the lobby window is found ("闻洛山庄" unless robot mode names another).
    QString LobbyTitle = QStringLiteral("闻洛山庄");
    bool LobbyWnd = false;  // whether the last lookup that keeps its result found the lobby window

    // Command line.
    HostPort ServerHost;
    HostPort ProxyHost;
    ProxyLogin ProxyUser;
    QString AccountName;      // field 1, the local account; seat 0's name again when seated anew
    int ConnectMode = 0;      // 0 direct, 5 through the SOCKS5 proxy, other: no connection
    bool RobotLaunch = false;
    QString WindowCaption;    // field 13, the caption in robot mode
    std::unique_ptr<platform::SingleInstance> Instance;  // held while the program runs

    // The login frame built at start-up (type 18, or 28 for a re-login).
    MessageFrame LoginFrame;

    // The rings between the socket and the client; equal positions mean empty.
    platform::CheckedArray<std::uint8_t, kRingSize> ReceiveRing;
    int RecvReadPos = 0;
    int RecvWritePos = 0;
    platform::CheckedArray<std::uint8_t, kRingSize> SendRing;
    int SendReadPos = 0;
    int SendWritePos = 0;
    // Replies of the SOCKS5 proxy while the tunnel is not open.
    platform::CheckedArray<std::uint8_t, kProxyBufSize> ProxyBuf;
    int ProxyWritePos = 0;
    int ProxyReadPos = 0;
    int ProxyState = 0;                    // the negotiation's step (see socks5_proxy.h)
    unsigned long long ProxyAttempt = 0;   // the connection attempt the negotiation belongs to
    std::unique_ptr<platform::Timer> ProxyStepTimer;  // bounds the wait for each reply (made on first use)
    bool TunnelOpen = true;  // received bytes go to the receive ring

    // Connection attempts: each start of a connection gets a new number; a wait that belongs to an
    // older number has been superseded or cancelled and returns without acting.
    unsigned long long ConnectAttempt = 0;
    // The login (or re-login) frame of the current connection has been written: queued frames may go.
    bool LoginWritten = false;

    // The frame being dispatched, its decoded header, and what the reader keeps of frames.
    MessageFrame CurFrame;
    MessageHeader RecvHeader;
    platform::CheckedArray<QString, 4> SeatNames;  // by absolute seat index, appended by type-3 frames
    QString ChatOut;                               // outgoing chat text of the next type-19 frame
    platform::CheckedArray<std::uint8_t, 2> LinkToken;
    int ChatFlash = 0;  // flashes left for the chat-log button

    // The main window's timers: the 50 ms scheduler and the 5 s keep-alive (made on first use).
    std::unique_ptr<platform::Timer> TimerBong;
    std::unique_ptr<platform::Timer> TimerKeepAlive;

    // Scheduler: enable flags and tick counters of the blocks 0-9 (no blocks 4 and 8).
    BlockFlags TickFlag;
    platform::CheckedArray<int, 10> TickCount;
    WakingFlag BubbleShown;    // block 9's flag
    bool TimerBongOn = false;  // TimerBong is enabled (its timer may sleep while nothing is to be done)
    bool SchedulerAsleep = false;
    std::function<void()> WakeScheduler;  // set with the timer; every arming calls it
    int BubbleSeat = 0;        // the announcement bubble that block 9 hides
    bool InTick = false;       // a tick of TimerBong is running (ticks never nest)
    long IdleTicks = 0;        // block-1 runs without a dispatched frame during a hand
    int BlinkCount = 0;        // blinks left for the last filed discard
    int BlinkPrevImage = -1;   // the tile image that blinked last
    int TimeoutStreak = 0;     // consecutive timed-out turns
    int AutoAfter = 0;         // time-outs after which away mode starts by itself; 0 never
    int LoginTurnSecs = 8;     // the answer time the login reply set, which away mode gives back

    // Login and table status.
    int HandStarted = 0;       // 0 until the first hand start since the program started
    int HandNo = 0;            // number of the current hand at this table
    bool ResultPending = false;
    bool Reconnected = false;  // an accepted re-login; the leave frame then waits 0.8 s
    QString AdPageUrl;         // the embedded page's address from the login reply
    bool FirstStart = true;    // the start button has not been pressed at this table yet
    bool TableCleared = false; // the table has been cleared for the coming hand
    bool GameClosed = false;   // the player stayed at a closed table

    // Players and series.
    platform::CheckedArray<PlayerInfo, 4> Players;  // by RelativeSeat
    int SeriesCount = 0;      // messages of the four-message series under way
    int ResultMsgCount = 0;   // coin results of the current hand
    bool AwaitInfos = false;  // from a seat name until the fourth player record after it
    int OthersSeated = 0;     // other players shown at the table

    // The exit window, created when first shown.
    std::unique_ptr<ExitWindow> frmExit;
    // The game-over notice, created when first shown.
    std::unique_ptr<GameOverWindow> frmOtherExit;
    // The reconnect window, created when a link is first lost during a hand; never shown.
    std::unique_ptr<ReconnectWindow> frmReconnect;

    // Score details of the hand by RelativeSeat: column 0 and 1 parameters 1 and 3, 2-47 payload bytes.
    platform::CheckedArray<platform::CheckedArray<int, 48>, 4> ResultDetail;
    int DetailMsgCount = 0;  // score-detail messages of the current hand
    bool NoTaxLine = false;  // the last score-detail message asked to leave out the tax line
    // Spectating: the four player records kept for the watched table; a column is free while byte 3 is 0.
    platform::CheckedArray<MessageFrame, 4> WatchFrames;
};

}  // namespace yx
