// The 50 ms scheduler TimerBong with its blocks, and the keep-alive timer.
#pragma once

namespace yx {

class Client;

// Block numbers of the scheduler (there are no blocks 4 and 8).
enum SchedulerBlock {
    BlockSend = 0,
    BlockReceive = 1,
    BlockLogin = 2,
    BlockBlink = 3,
    BlockLinkCheck = 5,
    BlockAnswerCountdown = 6,
    BlockReadyCountdown = 7,
    BlockBubble = 9,
};

// Arms block k: its flag on and its counter 0, so it first runs one full period later.
void ArmBlock(Client& c, int k);
// Stops block k (its flag off).
void StopBlock(Client& c, int k);

// One tick of the scheduler.
void TimerBong_Timer(Client& c);
// Queues a keep-alive frame.
void TimerKeepAlive_Timer(Client& c);

// The timers of the main window. While TimerBong is enabled its timer sleeps whenever no block has
// anything to do; arming a block, received bytes and socket events wake it.
void EnableTimerBong(Client& c, bool on);
bool TimerBongEnabled(const Client& c);
// Wakes a sleeping scheduler (the socket's events call it).
void WakeScheduler(Client& c);
void EnableTimerKeepAlive(Client& c, bool on);

// The link was lost (or could not be made) outside a hand: the lobby window is restored and the
// client leaves the table; without a lobby window the program ends.
void LeaveAfterLostLink(Client& c);

}  // namespace yx
