// Handing the heap's free pages back to the system, through the C library's own calls.
#include "platform/free_memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void keepLargeBlocksOffTheHeap() {
#if defined(__GLIBC__)
    // The C library's own starting value; set, it no longer moves.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
