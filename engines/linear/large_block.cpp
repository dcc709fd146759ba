// Huge pages for large arrays, where the system offers them on request.
#include "engines/linear/large_block.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t k_huge_page = std::size_t(2) << 20;

}  // namespace

void* allocate_large_block(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= k_huge_page) {
    const std::size_t rounded = (bytes + k_huge_page - 1) / k_huge_page * k_huge_page;
    void* block = std::aligned_alloc(k_huge_page, rounded);
    // Only advice: where huge pages are not to be had the block still works.
    if (block) madvise(block, rounded, MADV_HUGEPAGE);
    return block;
  }
#endif
  return std::malloc(bytes > 0 ? bytes : 1);
}

void release_large_block(void* block) { std::free(block); }
