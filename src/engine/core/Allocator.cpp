#include "engine/core/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void TuneAllocatorForFrames() {
#if defined(__GLIBC__)
    // Freed memory below 256 MiB stays with the process; big blocks up to 64 MiB come from the heap
    // rather than fresh mappings; every heap growth takes 64 MiB more than asked.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

}  // namespace eng
