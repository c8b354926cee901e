// BigAllocator: the allocator of the engine's large sequential buffers
// (pairs of a result, sort keys, lookup tables).
//
// Memory comes from the ordinary heap. A block of at least kHugeFrom bytes
// is marked for transparent huge pages, so that filling it takes one page
// fault per 2 MB instead of one per 4 KB: a large result touches hundreds
// of megabytes once, and on a virtual machine every fault is costly. The
// marking is advice only; where the system ignores it nothing changes.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Marks the whole pages within [begin, begin + bytes) for huge pages.
void AdviseHugePages(void* begin, std::size_t bytes);

template <class T>
struct BigAllocator {
  using value_type = T;
  static constexpr std::size_t kHugeFrom = std::size_t{4} << 20;

  BigAllocator() = default;
  template <class U>
  BigAllocator(const BigAllocator<U>&) {}  // NOLINT: converting, as allocators are

  T* allocate(std::size_t n) {
    T* p = std::allocator<T>().allocate(n);
    if (n * sizeof(T) >= kHugeFrom) AdviseHugePages(p, n * sizeof(T));
    return p;
  }
  void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
  // Elements made without a value are left uninitialised (resize of plain
  // values writes nothing, so no page is touched before it is filled).
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const BigAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const BigAllocator<U>&) const {
    return false;
  }
};

// A vector whose large blocks use huge pages; resize without a value leaves
// plain elements uninitialised.
template <class T>
using BigVector = std::vector<T, BigAllocator<T>>;
