// ZeroedBlock: storage of n zeroed elements of a plain type, whose pages
// cost nothing until they are written.
//
// A block of at least kMappedFrom bytes is mapped straight from the system,
// whose fresh pages read as zero, and is marked for transparent huge pages:
// an array sized for millions of elements of which few are used (a store
// given a large capacity) touches only the pages it fills, and filling it
// takes one page fault per 2 MB instead of one per 4 KB. Smaller blocks come
// zeroed from the heap. The deleter knows the block's size, so a
// ZeroedBlock<T> frees what it holds whichever way it was made.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "FoundationExport.h"

namespace zeroed {

constexpr std::size_t kMappedFrom = std::size_t{4} << 20;

// `bytes` zero bytes (one at least); std::bad_alloc when they cannot be had.
NOREK_FOUNDATION_API void* Allocate(std::size_t bytes);
// Gives back a block Allocate(bytes) made; nothing for null.
NOREK_FOUNDATION_API void Free(void* block, std::size_t bytes) noexcept;

struct Deleter {
  std::size_t bytes = 0;
  void operator()(void* block) const noexcept { Free(block, bytes); }
};

}  // namespace zeroed

template <class T>
using ZeroedBlock = std::unique_ptr<T[], zeroed::Deleter>;

// `n` elements of T, each with all its bytes zero, which must be its value
// made without arguments (as for the store's tokens and their tuples).
template <class T>
ZeroedBlock<T> MakeZeroedBlock(std::size_t n) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "zeroed storage holds plain values only");
  const std::size_t bytes = n * sizeof(T);
  return ZeroedBlock<T>(static_cast<T*>(zeroed::Allocate(bytes)), zeroed::Deleter{bytes});
}
