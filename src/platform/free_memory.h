// Handing the heap's free pages back to the system.
#pragma once

namespace platform {

// From now on every block of 128 kB or more (a decoded or scaled picture, a window's buffer, the hand
// record as it is rewritten) gets pages of its own, which go back to the system as the block is freed.
// The C library otherwise raises that limit to the largest block freed so far and then carves such
// blocks from the heap, where their pages stay resident when they are freed, and it trims the heap's top
// only beyond twice that limit. Called once, as the program starts.
void keepLargeBlocksOffTheHeap();

// Gives back to the system the pages of memory the allocator holds free, at the top of the heap and
// between the blocks still in use. The C library keeps a freed page resident until a later block takes
// it, so over an evening of pictures decoded, scaled and dropped again every page of the heap ends up
// resident although the blocks in use stay the same. Takes well under a millisecond; does nothing where
// the C library has no such call.
void returnFreeMemory();

}  // namespace platform
