#include "huge_pages.h"

#include <new>
#include <sys/mman.h>

void *allocateLargeBlock(std::size_t n)
{
    constexpr std::size_t page = 2u << 20;
    if (n < (1u << 20)) {
        if (void *p = std::malloc(n ? n : 1))
            return p;
        throw std::bad_alloc();
    }
    const std::size_t size = (n + page - 1) / page * page;
    void *p = std::aligned_alloc(page, size);
    if (!p)
        throw std::bad_alloc();
    // Only advice: without huge pages it is merely slower. Only the whole huge pages of the block
    // are advised: a huge page at its end would hold up to 2 MiB the block never uses.
    if (n >= page)
        madvise(p, n / page * page, MADV_HUGEPAGE);
    return p;
}
