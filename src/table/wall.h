// The wall: wall positions, the front and back draw pointers, the wild indicator and the peek positions.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

// A wall position p (0-135) lies on side p / 34 (the RelativeSeat in front of that wall), in stack
// p / 2; even positions are the upper tiles of their stacks. Positions rise around the table and 135 is
// followed by 0. Each position is also the index of the MJ_Image lying there when the walls are built.

// A die as the server sends it: 0 (taken as 1 where it is shown) to 6. Anything above is a run-time error.
int RequireDie(int value);

// Where the front starts for dealer d (RelativeSeat) and the dice p0, p1 (which wall) and p2, p3
// (which stack): the upper tile of stack p2 + p3 of the wall counted from the dealer by p0 + p1.
int HandStartFrontPos(int d, int p0, int p1, int p2, int p3);
// The next back position: an upper tile gives the lower tile below it, a lower tile the upper tile of the
// stack before.
int NextBackPos(int pos);
// Where the indicator lies: the upper tile of the stack (wild dice total - 1) stacks before the back
// pointer's stack.
int IndicatorPosFor(int backPos, int wild0, int wild1);

// Hand start: the front and back pointers from the dealer's RelativeSeat d and the four dice, the wild
// dice kept for the wild tile, and no indicator yet.
void SetHandStartPointers(Client& c, int d, const platform::CheckedArray<int, 4>& dice, int wild0, int wild1);

// The wild tile is announced: the indicator's position from the back pointer and the wild dice; when it
// falls on the back pointer's own tile, the back pointer moves to the lower tile under it.
void PlaceWildIndicator(Client& c);

// Moves the front pointer after a single tile taken from the front. Before the wild tile is known it
// walks every position; then it takes only upper tiles up to the indicator, jumps to the lower tile under
// it (laying the indicator on the next stack), and walks back along the lower tiles it left.
void AdvanceWallFront(Client& c);

// A replacement draw: the position whose image is taken, with both pointers moved. Once the back pointer
// stands on the lower tile of the stack after the indicator's (and for the rest of the hand) the tile
// comes from the front instead; taking the upper tile of that stack lays the indicator on its lower tile.
// Both turns apply only while the wild tile is known.
int TakeReplacementDraw(Client& c);

// Shows the indicator's face where it lies, in its own wall's view. Nothing while no indicator is placed.
void ShowWildIndicator(Client& c);
// Lays the indicator, face up, on top of the next stack (on its lower tile when the upper one is gone).
// Nothing once a replacement draw has reached the indicator, or while the wild tile is not known.
void LiftWildIndicator(Client& c);

// The wall positions of the tiles shown after the hand, in the order of the reveal message's five bytes:
// the next two back positions, then the front positions in order.
platform::CheckedArray<int, 5> WallPeekPositions(const Client& c);

}  // namespace yx
