// The reconnect window frmReconnect: loaded, never shown, it drives the automatic reconnection after a
// link lost during a hand with its two timers.
#pragma once

#include <memory>

#include "connection/message_frame.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace yx {

class Client;

class ReconnectWindow {
public:
    explicit ReconnectWindow(Client& c);
    platform::Form window;
    platform::Label* lbReconnect = nullptr;  // "网络断开，需要重连吗？"
    platform::Label* lbTime = nullptr;       // the countdown text
    platform::Image* pbReconnect = nullptr;  // reconnect now
    platform::Image* pbCancel = nullptr;     // give up
    std::unique_ptr<platform::Timer> TimerReconnect;  // every second until the first attempt
    std::unique_ptr<platform::Timer> TimerCount;      // every 3 seconds: one attempt
    int ReconnectTries = 0;  // attempts made in this reconnection, at most 16
    int ReconnectWait = 1;   // seconds left before the first attempt
    bool loaded = false;
};

// The link check found the link lost during a hand: the window is loaded afresh (counters reset) and
// kept hidden; its timers make the attempts. A reconnection already under way keeps its count.
void StartReconnection(Client& c);
// A reconnection is under way: the window is loaded and one of its timers runs.
bool Reconnecting(const Client& c);
// The window is loaded: the connection being made belongs to a reconnection, and a wait of it that
// fails is only a failed attempt.
bool ReconnectWindowLoaded(const Client& c);
// Unloads the window: its timers stop (it is loaded afresh next time).
void UnloadReconnectWindow(Client& c);
// No further attempt: the window's timers stop. It stays loaded, so a failed step of an attempt still
// under way counts as one of the reconnection's.
void StopReconnecting(Client& c);

// One reconnection attempt: the status line, the re-login frame (type 28 with the link token of the
// last frame received) made of the login frame in place, and a new connection, direct or through the
// proxy, whose login step sends it.
void ReconnectServer(Client& c, MessageFrame& frame);

void frmReconnect_Form_Load(Client& c);
void frmReconnect_TimerReconnect_Timer(Client& c);
void frmReconnect_TimerCount_Timer(Client& c);
void frmReconnect_pbReconnect_Click(Client& c);
void frmReconnect_pbCancel_Click(Client& c);

}  // namespace yx
