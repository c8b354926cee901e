#include "ZeroedBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Zeroes bytes [from, to) of a mapped block: whole pages are handed back to
// the system, which maps zero pages there again, so clearing a large unused
// tail commits no memory; only the partial pages at its ends are written.
void ClearMapped(char* block, std::size_t from, std::size_t to) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t first = (from + page - 1) / page * page;
  const std::size_t last = to / page * page;
  if (first >= last) {
    std::memset(block + from, 0, to - from);
    return;
  }
  std::memset(block + from, 0, first - from);
  madvise(block + first, last - first, MADV_DONTNEED);
  std::memset(block + last, 0, to - last);
}

}  // namespace

namespace zeroed {

void* Allocate(std::size_t bytes) {
  if (bytes < kMappedFrom) {
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  // Advice only: where huge pages are off, the block still works.
  madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void Free(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (bytes < kMappedFrom) {
    std::free(block);
  } else {
    munmap(block, bytes);
  }
}

void* Resize(void* block, std::size_t bytes, std::size_t newBytes, std::size_t keptBytes) {
  if (bytes >= kMappedFrom && newBytes >= kMappedFrom) {
    void* moved = mremap(block, bytes, newBytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) throw std::bad_alloc();
    madvise(moved, newBytes, MADV_HUGEPAGE);
    // Pages the system added read as zero; what the block held past the
    // kept bytes is cleared.
    const std::size_t held = std::min(bytes, newBytes);
    if (keptBytes < held) ClearMapped(static_cast<char*>(moved), keptBytes, held);
    return moved;
  }
  void* fresh = Allocate(newBytes);
  if (keptBytes > 0) std::memcpy(fresh, block, keptBytes);
  Free(block, bytes);
  return fresh;
}

}  // namespace zeroed
