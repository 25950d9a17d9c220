// The local player's claims: the kong and chow options found in the own hand, and the requests that
// copy a meld-to-be into the meld window and send it to the server.
#pragma once

namespace yx {

class Client;

// Lists the own hand's kong candidates of the offered kinds in KongChoice (red dragon and pong
// additions, kongs with the discard, concealed kongs, the wild tile; at most one per Gang picture) with
// each candidate's face on its Gang picture. After a time-out the first candidate is sent; a single one
// is sent at once; several are shown as choices with the countdown restarted at half the turn time.
// Any run-time error restores the lobby window and ends the program.
void ChooseKong(Client& c);

// The automatic play's kong check: fills KongChoice (no pictures) and is true when the run's one wild
// tile is the first candidate, false otherwise and for a run of fewer than six tiles.
bool FindAutoKongCandidates(Client& c);

// Lists the chow options of the claimed discard tile in ChowChoice (at most one per pair of Chi
// pictures); a single one is sent at once, several are shown as choices with the choice countdown.
void ChooseChow(Client& c, int tile);

// The requests (type 7). Each copies the meld-to-be into the meld window first and marks the offer
// answered. A slot outside the concealed run, or a tile without an image, is a run-time error.
void SendChow(Client& c, int slotA, int slotB);
void SendPong(Client& c, int tile);
void SendExposedKong(Client& c, int slot);
void SendConcealedKong(Client& c, int slot);
void SendSingleKong(Client& c, int slot);
void SendWin(Client& c);
// The pass (type 7, operation 1); the callers mark the offer answered.
void SendPass(Client& c);

// The choice countdown: Countdown at half the turn time, shown green with the clock, counted down by
// the scheduler into automatic play.
void StartChoiceCountdown(Client& c);

}  // namespace yx
