#include "EntryIndex.h"

namespace {

constexpr int kFirstSlotBits = 6;

constexpr std::uint64_t SlotOf(std::uint32_t tag, int i) {
  return (static_cast<std::uint64_t>(tag) << 32) | (static_cast<std::uint32_t>(i) + 1u);
}
constexpr std::uint32_t TagOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
constexpr int IndexOf(std::uint64_t slot) { return static_cast<int>(slot & 0xffffffffu) - 1; }

}  // namespace

void EntryIndex::Clear() {
  decltype(slots_)().swap(slots_);
  homeShift_ = 32;
  size_ = 0;
  recent_.clear();
  recentSlots_.fill(0);
}

int EntryIndex::Build(const tpair* items, int count) {
  Clear();
  if (count <= 0) return 0;
  Reserve(count);
  // Slot values sort by hash bits, then by entry index: a stable radix sort
  // on the 32 hash bits of slot values made in index order.
  std::vector<std::uint64_t> order(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = SlotOf(Tag(items[i]), i);
  std::vector<std::uint64_t> sorted(order.size());
  constexpr int kDigitBits = 11;
  constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
  for (int shift = 32; shift < 64; shift += kDigitBits) {
    std::vector<std::size_t> start(kDigits + 1, 0);
    for (const std::uint64_t v : order) ++start[((v >> shift) & (kDigits - 1)) + 1];
    for (std::size_t d = 1; d <= kDigits; ++d) start[d] += start[d - 1];
    for (const std::uint64_t v : order) sorted[start[(v >> shift) & (kDigits - 1)]++] = v;
    order.swap(sorted);
  }
  std::vector<std::uint64_t>().swap(sorted);
  // Homes grow with the hash bits, so each probe starts at or near where
  // the one before ended; entries of equal content lie in the same run.
  for (const std::uint64_t value : order) {
    const std::uint32_t tag = TagOf(value);
    const tpair& e = items[IndexOf(value)];
    for (std::size_t s = Home(tag);; s = Next(s)) {
      const std::uint64_t held = slots_[s];
      if (held == 0) {
        slots_[s] = value;
        ++size_;
        break;
      }
      if (TagOf(held) == tag && items[IndexOf(held)] == e) break;
    }
  }
  return size_;
}

void EntryIndex::Reserve(int entries) {
  while (2 * static_cast<std::size_t>(entries) > slots_.size()) Grow();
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
  const std::uint32_t tag = Tag(e);
  if (!recent_.empty()) {
    const int position = FindRecent(items, count, e, tag);
    if (position >= 0) return IndexOf(recent_[position]);
  }
  if (slots_.empty()) return -1;
  for (std::size_t s = Home(tag);; s = Next(s)) {
    const std::uint64_t held = slots_[s];
    if (held == 0) return -1;
    if (TagOf(held) != tag) continue;
    const int i = IndexOf(held);
    if (i < count && items[i] == e) return i;
  }
}

bool EntryIndex::Add(const tpair* items, int i) {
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

void EntryIndex::Grow() {
  decltype(slots_) old;
  old.swap(slots_);
  const int bits = old.empty() ? kFirstSlotBits : 33 - homeShift_;
  slots_.assign(std::size_t{1} << bits, 0);
  homeShift_ = 32 - bits;
  for (std::uint64_t held : old) {
    if (held == 0) continue;
    std::size_t s = Home(TagOf(held));
    while (slots_[s] != 0) s = Next(s);
    slots_[s] = held;
  }
}

void EntryIndex::AddNew(const tpair* items, int i) {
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
  if (!slots_.empty()) __builtin_prefetch(&slots_[Home(Tag(e))]);
}

void EntryIndex::PrefetchEntry(const tpair* items, int count, const tpair& e) const {
  if (slots_.empty()) return;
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
