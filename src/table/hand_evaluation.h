// Automatic play's judgement of the own concealed hand: tile counts, suit scores, discard, kong acceptance.
#pragma once

namespace yx {

class Client;

// The modes of EvaluateSuit in use.
enum EvaluateMode {
    EvaluateAsCounted = 0,      // the suit as counted
    EvaluateWithoutTile = 1,    // with one tile of the given code taken out (and put back afterwards)
    EvaluateNoGroupReward = 4,  // as counted, without the reward for each complete group
};

// Rebuilds SuitCount from the local concealed run and zeroes GroupedCount. Each code of the run is
// reduced to its low byte; the wild tiles are left out while the hand is not opened.
void CountHandTiles(Client& c);

// Scores the suit of code (a 16-bit value, higher is better): takes out up to five complete groups,
// rewards each (unless mode 4) and scores the tiles left over. Consumes SuitCount, so every call
// follows a fresh CountHandTiles. A run-time error restores the lobby window and ends the program.
int EvaluateSuit(Client& c, int mode, int code);

// The tile that automatic play discards: the non-wild tile of the run whose removal leaves the best
// total score (the earlier slot on equal totals; the last slot when the run holds only wild tiles).
// A run-time error restores the lobby window and ends the program.
int ChooseDiscardTile(Client& c);

// Whether the whole hand scores at least -99 without group rewards.
bool IsHandAcceptable(Client& c);

}  // namespace yx
