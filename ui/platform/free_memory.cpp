// The heap's free pages handed back to the system, where the C library can.
#include "ui/platform/free_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dir5 {

void give_back_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace dir5
