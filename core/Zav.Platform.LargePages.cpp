#include "Zav.Platform.LargePages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void* AllocateLargePages(std::size_t Size) noexcept
{
    void* p = std::aligned_alloc(LargePageSize, Size);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only advice: refused, the pages stay ordinary ones.
    if (p)
        (void)madvise(p, Size, MADV_HUGEPAGE);
#endif
    return p;
}

void FreeLargePages(void* P, std::size_t /*Size*/) noexcept
{
    std::free(P);
}
