#include "TaggedSlots.h"

namespace {

// The first table: 64 slots.
constexpr int kFirstSlotBits = 6;

}  // namespace

void TaggedSlots::Clear() {
  slots_.reset();
  slotCount_ = 0;
  homeShift_ = 32;
}

void TaggedSlots::Reserve(std::size_t wanted) {
  if (wanted <= slotCount_) return;
  int bits = slotCount_ == 0 ? kFirstSlotBits : 33 - homeShift_;
  while ((std::size_t{1} << bits) < wanted) ++bits;
  Grow(bits);
}

void TaggedSlots::Grow(int bits) {
  ZeroedBlock<std::uint64_t> old = MakeZeroedBlock<std::uint64_t>(std::size_t{1} << bits);
  old.swap(slots_);
  const std::size_t oldCount = slotCount_;
  slotCount_ = std::size_t{1} << bits;
  homeShift_ = 32 - bits;
  // The old slots' order is the new one's: the table is written from start
  // to end.
  for (std::size_t k = 0; k < oldCount; ++k) {
    if (old[k] != 0) Place(old[k]);
  }
}
