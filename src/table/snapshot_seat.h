// One seat of a table snapshot: its side piles, melds and concealed hand laid from the seat frame.
#pragma once

#include "platform/error.h"

namespace yx {

class Client;

// Lays RelativeSeat r from the 24 tagged entries of the seat frame in CurFrame (bytes 16 + 2i tag,
// 17 + 2i tile code): exposed red dragons and wild tiles onto the side piles, the other exposed tiles
// sorted into melds face up (a tile equal to the one three before it is a kong's fourth and is stacked),
// the concealed tiles into the hand face down in frame order. Every image comes from the snapshot pool.
// A 15th concealed entry, a slot past the hand's 18, a fifth tile on a side pile or a tile code with no
// picture is a run-time error.
void LaySnapshotSeat(Client& c, int r);

// Sorts the first n codes: suit bit descending, rank ascending within a suit.
void SortTileCodes(platform::CheckedArray<int, 24>& list, int n);

}  // namespace yx
