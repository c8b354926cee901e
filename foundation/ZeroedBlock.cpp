/*
 * Blocks under kMappedFrom come from calloc and larger ones from an anonymous private mapping.
 * Free chooses its release call by the same size test, so it must get the size that Allocate was
 * given.
 */
#include "ZeroedBlock.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace zeroed {

void* Allocate(std::size_t bytes) {
  if (bytes < kMappedFrom) {
    // A zero request asks for one byte, so a null result can only mean failure.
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

}  // namespace zeroed
