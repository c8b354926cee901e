// TaggedSlots: the open-addressed table of entry indices that both of the
// vocabulary's indexes keep (EntryIndex by content, WordIndex by text).
//
// Each slot holds an entry index together with 32 bits of the entry's
// hash, its tag: tag << 32 | (index + 1), 0 marking a free slot. A tag's
// home slot is its top bits, so homes rise with the tags: the table
// doubles without reading an entry, in one pass from its start to its end,
// and values placed in the order of their tags are written from start to
// end too. Linear probing. The slot count is a power of two, or 0 before
// the first Reserve; the owner keeps the table from filling up. Owns its
// slots, which the system hands over zeroed (on huge pages when large), so
// a new table costs no clearing pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZeroedBlock.h"

class TaggedSlots {
 public:
  static constexpr std::uint64_t ValueOf(std::uint32_t tag, int index) {
    return (static_cast<std::uint64_t>(tag) << 32) | (static_cast<std::uint32_t>(index) + 1u);
  }
  static constexpr std::uint32_t TagOf(std::uint64_t value) {
    return static_cast<std::uint32_t>(value >> 32);
  }
  static constexpr int IndexOf(std::uint64_t value) {
    return static_cast<int>(value & 0xffffffffu) - 1;
  }

  // Gives back the table's memory; no slots remain.
  void Clear();
  // Makes the table at least `wanted` slots large, keeping its values.
  void Reserve(std::size_t wanted);
  std::size_t SlotCount() const { return slotCount_; }

  std::size_t Home(std::uint32_t tag) const {
    return static_cast<std::size_t>(static_cast<std::uint64_t>(tag) >> homeShift_);
  }
  std::size_t Next(std::size_t s) const { return (s + 1) & (slotCount_ - 1); }
  std::uint64_t operator[](std::size_t s) const { return slots_[s]; }
  // The index of the first value along `tag`'s probe whose tag is `tag`
  // and whose index `accept` takes, or -1 at the probe's first free slot.
  template <class Accept>
  int FindTagged(std::uint32_t tag, Accept accept) const {
    if (slotCount_ == 0) return -1;
    for (std::size_t s = Home(tag);; s = Next(s)) {
      const std::uint64_t held = slots_[s];
      if (held == 0) return -1;
      if (TagOf(held) == tag && accept(IndexOf(held))) return IndexOf(held);
    }
  }
  // Writes `value` into the first free slot of its tag's probe; the table
  // has a free slot.
  void Place(std::uint64_t value) {
    std::size_t s = Home(TagOf(value));
    while (slots_[s] != 0) s = Next(s);
    slots_[s] = value;
  }
  // Starts fetching the home slot of `tag`, for reading. Changes nothing.
  void Prefetch(std::uint32_t tag) const {
    if (slotCount_ != 0) __builtin_prefetch(slots_.get() + Home(tag), 0, 3);
  }
  // Starts fetching the home slot of `tag`, for writing. Changes nothing.
  void PrefetchForWrite(std::uint32_t tag) const {
    if (slotCount_ != 0) __builtin_prefetch(slots_.get() + Home(tag), 1, 3);
  }

 private:
  // Makes the table 2^bits slots large and moves the values over.
  void Grow(int bits);

  ZeroedBlock<std::uint64_t> slots_;
  std::size_t slotCount_ = 0;
  int homeShift_ = 32;  // 32 - log2(slot count)
};

// Sorts the first `n` slot values of `values` stably by their tags, with
// `scratch` (as large) as the second buffer of a radix sort; neither needs
// clearing. `Block` owns an array and swaps with another of its kind.
template <class Block>
void SortByTag(Block& values, Block& scratch, std::size_t n) {
  constexpr int kDigitBits = 11;
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  std::vector<std::size_t> start(kDigits + 1);
  for (int shift = 32; shift < 64; shift += kDigitBits) {
    std::fill(start.begin(), start.end(), 0);
    for (std::size_t i = 0; i < n; ++i) ++start[((values[i] >> shift) & (kDigits - 1)) + 1];
    for (std::size_t d = 1; d <= kDigits; ++d) start[d] += start[d - 1];
    for (std::size_t i = 0; i < n; ++i)
      scratch[start[(values[i] >> shift) & (kDigits - 1)]++] = values[i];
    values.swap(scratch);
  }
}
