// The animations of a new seat list and of each hand start: the seat-wind draw, the compass, the walls
// growing stack by stack, and the dice.
#pragma once

#include <span>

namespace yx {

class Client;

// Four standing tiles in the board's centre; after 0.5 s a random one shows the wind of the local
// player's absolute seat index a (0-3); after another 0.5 s all four are hidden. Blocks about 1 s.
void AnimateSeatWindDraw(Client& c, int a);

// The compass for the local seat (a seat bit still 0 becomes 1 first).
void ShowCompass(Client& c);

// The four walls face down, grown together stack by stack with a short yielding wait between stacks;
// then the lobby hears 0x467 and the per-hand tables are emptied. Stops where it is when the table is
// reset during a wait. Any run-time error restores the lobby window and ends the program.
void AnimateWallBuild(Client& c);

// The dice: seat 0-3 throws two pairs (entries 0, 1, then 2, 3), seat 4 one pair (entries 0, 1). A die
// of 0 becomes 1 in the caller's list before it is shown; a die above 6 is a run-time error. Each throw
// tumbles through at least 21 yielding frames and rests 0.6 s (blocking); a second throw waits 0.6 s
// more first. Stops where it is when the table is reset during a frame.
void AnimateDiceRoll(Client& c, int seat, std::span<int> dice);

}  // namespace yx
