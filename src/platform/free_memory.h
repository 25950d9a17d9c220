// Handing the heap's free pages back to the system.
#pragma once

namespace platform {

// Gives back to the system the pages of memory the allocator holds free, at the top of the heap and
// between the blocks still in use. The C library keeps a freed page resident until a later block takes
// it, so over an evening of pictures decoded, scaled and dropped again every page of the heap ends up
// resident although the blocks in use stay the same. Takes well under a millisecond; does nothing where
// the C library has no such call.
void returnFreeMemory();

}  // namespace platform
