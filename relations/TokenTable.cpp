/*
 * Chooses the dense array's size and rehashes the slot table into a new power-of-two size.
 */
#include "TokenTable.h"

#include "Environment.h"
#include "Vocab.h"

std::size_t TokenTable::DenseEntriesFor(std::size_t tokens) {
  const auto entries = static_cast<std::size_t>(env.vocab->count);
  // With a vocabulary of 5000 and 1000 tokens, 5000 ≤ 5024, so every entry gets a dense slot.
  return entries <= 4 * tokens + 1024 ? entries : 0;
}

void TokenTable::Grow(std::size_t size) {
  std::vector<Slot> old(size, Slot{0, kAbsent});
  old.swap(slots_);
  mask_ = size - 1;
  shift_ = 64;
  // For 64 slots shift_ drops six times to 58, so Home keeps the product's top six bits.
  for (std::size_t s = size; s > 1; s >>= 1) --shift_;
  for (const Slot& slot : old) {
    if (slot.value != kAbsent) slots_[SlotOf(slot.key)] = slot;
  }
}
