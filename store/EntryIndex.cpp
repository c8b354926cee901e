#include "EntryIndex.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kFirstSlotBits = 6;

constexpr std::uint64_t SlotOf(std::uint32_t tag, int i) {
  return (static_cast<std::uint64_t>(tag) << 32) | (static_cast<std::uint32_t>(i) + 1u);
}
constexpr std::uint32_t TagOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
constexpr int IndexOf(std::uint64_t slot) { return static_cast<int>(slot & 0xffffffffu) - 1; }

}  // namespace

void EntryIndex::Clear() {
  slots_.reset();
  slotCount_ = 0;
  pending_.reset();
  pendingCount_ = 0;
  homeShift_ = 32;
  size_ = 0;
  recent_.clear();
  recentSlots_.fill(0);
}

int EntryIndex::Build(const tpair* items, int count) {
  Clear();
  if (count <= 0) return 0;
  // Slot values sort by hash bits, then by entry index: a stable radix sort
  // on the 32 hash bits of slot values made in index order. Both buffers
  // are written in full before they are read: no clearing.
  const std::size_t n = static_cast<std::size_t>(count);
  std::unique_ptr<std::uint64_t[]> order(new std::uint64_t[n]);
  for (std::size_t i = 0; i < n; ++i) order[i] = SlotOf(Tag(items[i]), static_cast<int>(i));
  {
    std::unique_ptr<std::uint64_t[]> sorted(new std::uint64_t[n]);
    constexpr int kDigitBits = 11;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    std::vector<std::size_t> start(kDigits + 1);
    for (int shift = 32; shift < 64; shift += kDigitBits) {
      std::fill(start.begin(), start.end(), 0);
      for (std::size_t i = 0; i < n; ++i) ++start[((order[i] >> shift) & (kDigits - 1)) + 1];
      for (std::size_t d = 1; d <= kDigits; ++d) start[d] += start[d - 1];
      for (std::size_t i = 0; i < n; ++i)
        sorted[start[(order[i] >> shift) & (kDigits - 1)]++] = order[i];
      order.swap(sorted);
    }
  }
  // Entries of equal content have equal hash bits, so they lie in one run;
  // the first of them, the lowest index, is kept.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint64_t value = order[k];
    const tpair& e = items[IndexOf(value)];
    bool seen = false;
    for (std::size_t j = kept; j > 0 && TagOf(order[j - 1]) == TagOf(value) && !seen; --j)
      seen = items[IndexOf(order[j - 1])] == e;
    if (!seen) order[kept++] = value;
  }
  pending_ = std::move(order);
  pendingCount_ = kept;
  return static_cast<int>(kept);
}

void EntryIndex::Settle() const {
  if (!pending_) return;
  // No EntryIndex is made const (it lives inside its vocabulary), so the
  // table may be completed behind a const lookup.
  auto& self = const_cast<EntryIndex&>(*this);
  std::unique_ptr<std::uint64_t[]> values = std::move(self.pending_);
  const std::size_t n = pendingCount_;
  self.pendingCount_ = 0;
  self.Reserve(static_cast<int>(n));
  // Homes grow with the hash bits, so each probe starts at or near where
  // the one before ended, and the table is written from start to end.
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t s = Home(TagOf(values[k]));
    while (slots_[s] != 0) s = Next(s);
    self.slots_[s] = values[k];
  }
  self.size_ += static_cast<int>(n);
}

void EntryIndex::Reserve(int entries) {
  const std::size_t wanted = 2 * static_cast<std::size_t>(entries);
  if (wanted <= slotCount_) return;
  int bits = slotCount_ == 0 ? kFirstSlotBits : 33 - homeShift_;
  while ((std::size_t{1} << bits) < wanted) ++bits;
  Grow(bits);
}

std::uint32_t EntryIndex::Tag(const tpair& e) {
  // splitmix64's finaliser over both tokens; its upper half.
  std::uint64_t x = (static_cast<std::uint64_t>(e.first.value) << 32) | e.second.value;
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return static_cast<std::uint32_t>(x >> 32);
}

std::size_t EntryIndex::Home(std::uint32_t tag) const {
  // The top bits, so that a doubled table splits each slot's run in two.
  return static_cast<std::size_t>(static_cast<std::uint64_t>(tag) >> homeShift_);
}

int EntryIndex::FindRecent(const tpair* items, int count, const tpair& e, std::uint32_t tag) const {
  for (std::size_t s = tag & (kRecentSlots - 1);; s = (s + 1) & (kRecentSlots - 1)) {
    const std::uint16_t position = recentSlots_[s];
    if (position == 0) return -1;
    const std::uint64_t held = recent_[position - 1];
    if (TagOf(held) != tag) continue;
    const int i = IndexOf(held);
    if (i < count && items[i] == e) return position - 1;
  }
}

int EntryIndex::Find(const tpair* items, int count, const tpair& e) const {
  Settle();
  const std::uint32_t tag = Tag(e);
  if (!recent_.empty()) {
    const int position = FindRecent(items, count, e, tag);
    if (position >= 0) return IndexOf(recent_[position]);
  }
  if (slotCount_ == 0) return -1;
  for (std::size_t s = Home(tag);; s = Next(s)) {
    const std::uint64_t held = slots_[s];
    if (held == 0) return -1;
    if (TagOf(held) != tag) continue;
    const int i = IndexOf(held);
    if (i < count && items[i] == e) return i;
  }
}

bool EntryIndex::Add(const tpair* items, int i) {
  Settle();
  Flush();
  Reserve(size_ + 1);
  const std::uint32_t tag = Tag(items[i]);
  for (std::size_t s = Home(tag);; s = Next(s)) {
    const std::uint64_t held = slots_[s];
    if (held == 0) {
      slots_[s] = SlotOf(tag, i);
      ++size_;
      return true;
    }
    if (TagOf(held) == tag && items[IndexOf(held)] == items[i]) return false;
  }
}

void EntryIndex::Grow(int bits) {
  ZeroedBlock<std::uint64_t> old = MakeZeroedBlock<std::uint64_t>(std::size_t{1} << bits);
  old.swap(slots_);
  const std::size_t oldCount = slotCount_;
  slotCount_ = std::size_t{1} << bits;
  homeShift_ = 32 - bits;
  for (std::size_t k = 0; k < oldCount; ++k) {
    const std::uint64_t held = old[k];
    if (held == 0) continue;
    std::size_t s = Home(TagOf(held));
    while (slots_[s] != 0) s = Next(s);
    slots_[s] = held;
  }
}

void EntryIndex::AddNew(const tpair* items, int i) {
  Settle();
  const std::uint32_t tag = Tag(items[i]);
  recent_.push_back(SlotOf(tag, i));
  std::size_t s = tag & (kRecentSlots - 1);
  while (recentSlots_[s] != 0) s = (s + 1) & (kRecentSlots - 1);
  recentSlots_[s] = static_cast<std::uint16_t>(recent_.size());
  if (recent_.size() == kBatch) Flush();
}

void EntryIndex::Flush() {
  if (recent_.empty()) return;
  Reserve(size_ + static_cast<int>(recent_.size()));
  // Far enough ahead for a fetch to arrive before its slot is written.
  constexpr std::size_t kAhead = 16;
  for (std::size_t k = 0; k < recent_.size() && k < kAhead; ++k) {
    __builtin_prefetch(&slots_[Home(TagOf(recent_[k]))], 1);
  }
  for (std::size_t k = 0; k < recent_.size(); ++k) {
    if (k + kAhead < recent_.size()) {
      __builtin_prefetch(&slots_[Home(TagOf(recent_[k + kAhead]))], 1);
    }
    std::size_t s = Home(TagOf(recent_[k]));
    while (slots_[s] != 0) s = Next(s);
    slots_[s] = recent_[k];
  }
  size_ += static_cast<int>(recent_.size());
  recent_.clear();
  recentSlots_.fill(0);
}

void EntryIndex::Prefetch(const tpair& e) const {
  Settle();
  if (slotCount_ != 0) __builtin_prefetch(&slots_[Home(Tag(e))]);
}

void EntryIndex::PrefetchEntry(const tpair* items, int count, const tpair& e) const {
  Settle();
  if (slotCount_ == 0) return;
  const std::uint32_t tag = Tag(e);
  for (std::size_t s = Home(tag);; s = Next(s)) {
    const std::uint64_t held = slots_[s];
    if (held == 0) return;
    if (TagOf(held) != tag) continue;
    const int i = IndexOf(held);
    if (i < count) __builtin_prefetch(&items[i]);
    return;
  }
}
