#include "platform/FreedMemory.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks up to 8 MB come from the heaps rather than mappings of their
    // own, and a heap gives back its free top only beyond 32 MB. Either call
    // also ends glibc's own adjustment of the two bounds.
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
#endif
}

}  // namespace platform
