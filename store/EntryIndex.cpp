#include "EntryIndex.h"

#include <algorithm>
#include <memory>

namespace {

constexpr auto SlotOf = TaggedSlots::ValueOf;
constexpr auto TagOf = TaggedSlots::TagOf;
constexpr auto IndexOf = TaggedSlots::IndexOf;

}  // namespace

void EntryIndex::Clear() {
  slots_.Clear();
  pending_.reset();
  pendingCount_ = 0;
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
    SortByTag(order, sorted, n);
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
  for (std::size_t k = 0; k < n; ++k) self.slots_.Place(values[k]);
  self.size_ += static_cast<int>(n);
}

void EntryIndex::Reserve(int entries) { slots_.Reserve(2 * static_cast<std::size_t>(entries)); }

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
  return slots_.FindTagged(tag, [&](int i) { return i < count && items[i] == e; });
}

bool EntryIndex::Add(const tpair* items, int i) {
  Settle();
  Flush();
  Reserve(size_ + 1);
  const std::uint32_t tag = Tag(items[i]);
  const tpair& e = items[i];
  if (slots_.FindTagged(tag, [&](int j) { return items[j] == e; }) >= 0) return false;
  slots_.Place(SlotOf(tag, i));
  ++size_;
  return true;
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
    slots_.PrefetchForWrite(TagOf(recent_[k]));
  }
  for (std::size_t k = 0; k < recent_.size(); ++k) {
    if (k + kAhead < recent_.size()) slots_.PrefetchForWrite(TagOf(recent_[k + kAhead]));
    slots_.Place(recent_[k]);
  }
  size_ += static_cast<int>(recent_.size());
  recent_.clear();
  recentSlots_.fill(0);
}

void EntryIndex::Prefetch(const tpair& e) const {
  Settle();
  slots_.Prefetch(Tag(e));
}

void EntryIndex::PrefetchEntry(const tpair* items, int count, const tpair& e) const {
  Settle();
  const int i = slots_.FindTagged(Tag(e), [](int) { return true; });
  if (i >= 0 && i < count) __builtin_prefetch(&items[i]);
}
