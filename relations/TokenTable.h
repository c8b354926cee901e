// TokenTable: a map from tokens to 32-bit values, for the many lookups of
// one operator run.
//
// References to the entries below `denseEntries` have their value in an
// array indexed by entry, four bytes per entry, so a lookup is one read;
// every other token sits in an open-addressing table at most half full.
// Invariant: a value is kAbsent exactly for the tokens never inserted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "BigBuffer.h"
#include "Token.h"

class TokenTable {
 public:
  static constexpr std::uint32_t kAbsent = UINT32_MAX;

  // An empty table whose array covers the entries below `denseEntries`.
  explicit TokenTable(std::size_t denseEntries) : dense_(denseEntries, kAbsent) { Grow(64); }

  // The array size worth paying for `tokens` lookups of tokens of the
  // environment's vocabulary: all its entries when they are not many more
  // than the tokens, else none.
  static std::size_t DenseEntriesFor(std::size_t tokens);

  // The value of `t`, kAbsent when it was never inserted.
  std::uint32_t Get(token t) const {
    if (IsDense(t)) return dense_[t.value - 1];
    return slots_[SlotOf(t.value)].value;
  }
  // The value of `t` for changing; kAbsent when `t` was not there before,
  // in which case the caller must store another value before the next
  // call.
  std::uint32_t& At(token t) {
    if (IsDense(t)) return dense_[t.value - 1];
    Slot* slot = &slots_[SlotOf(t.value)];
    if (slot->value == kAbsent) {
      if (++used_ * 2 > slots_.size()) {
        Grow(slots_.size() * 2);
        slot = &slots_[SlotOf(t.value)];
      }
      slot->key = t.value;
    }
    return slot->value;
  }
  // Replaces every value v held by map(v), which must not be kAbsent.
  template <class Map>
  void Remap(Map map) {
    for (std::uint32_t& value : dense_) {
      if (value != kAbsent) value = map(value);
    }
    for (Slot& slot : slots_) {
      if (slot.value != kAbsent) slot.value = map(slot.value);
    }
  }
  // Starts fetching the place of `t`.
  void Prefetch(token t) const {
    if (IsDense(t)) {
      __builtin_prefetch(&dense_[t.value - 1]);
    } else {
      __builtin_prefetch(&slots_[Home(t.value)]);
    }
  }

 private:
  struct Slot {
    std::uint32_t key;
    std::uint32_t value;  // kAbsent for a free slot
  };

  bool IsDense(token t) const { return t.value - 1 < dense_.size(); }
  std::size_t Home(std::uint32_t key) const {
    return static_cast<std::size_t>((key * std::uint64_t{0x9E3779B97F4A7C15u}) >> shift_);
  }
  // The slot holding `key`, or the free slot where it belongs.
  std::size_t SlotOf(std::uint32_t key) const {
    std::size_t i = Home(key);
    while (slots_[i].value != kAbsent && slots_[i].key != key) i = (i + 1) & mask_;
    return i;
  }
  // Rehashes into `size` slots (a power of two).
  void Grow(std::size_t size);

  BigVector<std::uint32_t> dense_;  // value of the reference to entry i
  std::vector<Slot> slots_;
  std::size_t used_ = 0;  // slots in use
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2 of the table size: the product's top bits pick the slot
};
