// Handing the heap's free pages back to the system, through the C library's own call.
#include "platform/free_memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace platform {

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace platform
