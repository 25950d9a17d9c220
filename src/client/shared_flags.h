// The flags and values that several subsystems read: mode, login, hand, claim and tile-size state.
#pragma once

#include "platform/error.h"

namespace yx {

struct SharedFlags {
    // Layout scale, 1.0 or 0.78125, set once at start-up before the picture tables are filled.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    bool IsSpectator = false;   // the command line did not end with "$"
    bool RobotMode = false;     // the lobby started the client in robot mode
    bool LoginOk = false;       // the server accepted the login or re-login
    bool LoginPending = false;  // from sending the login until its reply
    bool HandRunning = false;   // from a hand start until its settlement or leaving
    int TurnSecs = 8;           // answer time per offer in seconds
    int Countdown = 0;          // seconds shown in Number (answer and ready countdowns)
    int ActionState = 0;        // 0 after an offer, 2 while a claim click runs, 1 done, 3 automatic play
    bool ClaimAnswered = false; // a claim request or pass was queued for the current offer
    bool MayDiscard = false;    // the server allows the local player to discard
    int LastDiscard = 0;        // TileCode of the last discarded tile
    int LastDiscardImage = -1;  // tile image of the last discard, -1 for none
    int LastDiscarder = 0;      // RelativeSeat of the last discarder
    int WinnerSeat = -1;        // RelativeSeat of the hand's first winner, -1 for none
    platform::CheckedArray<int, 4> TileW;  // current tile width per RelativeSeat (board pixels)
    platform::CheckedArray<int, 4> TileH;  // current tile height per RelativeSeat
    bool SoundOn = true;        // sound effects and voices
};

}  // namespace yx
