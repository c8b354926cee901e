/*
 * Asks the kernel to back the whole pages of a buffer with huge pages.
 */
#include "BigBuffer.h"

#include <sys/mman.h>

#include <cstdint>

void AdviseHugePages(void* begin, std::size_t bytes) {
  constexpr std::uintptr_t kPage = 4096;
  const auto first = reinterpret_cast<std::uintptr_t>(begin);
  // E.g. begin 5000 and 10000 bytes give start 8192 and end 12288, so one page is advised.
  const std::uintptr_t start = (first + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (first + bytes) & ~(kPage - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
