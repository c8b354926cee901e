#include "EntryIndex.h"

namespace {

constexpr std::size_t kFirstSlots = 64;

}  // namespace

void EntryIndex::Clear() {
  std::vector<std::int32_t>().swap(slots_);
  size_ = 0;
}

std::size_t EntryIndex::Home(const tpair& e) const {
  // splitmix64's finaliser over both tokens.
  std::uint64_t x = (static_cast<std::uint64_t>(e.first.value) << 32) | e.second.value;
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return static_cast<std::size_t>(x) & (slots_.size() - 1);
}

int EntryIndex::Find(const tpair* items, int count, const tpair& e) const {
  if (slots_.empty()) return -1;
  for (std::size_t s = Home(e);; s = (s + 1) & (slots_.size() - 1)) {
    const std::int32_t held = slots_[s];
    if (held == 0) return -1;
    if (held <= count && items[held - 1] == e) return held - 1;
  }
}

bool EntryIndex::Add(const tpair* items, int i) {
  if (2 * (static_cast<std::size_t>(size_) + 1) > slots_.size()) Grow(items);
  for (std::size_t s = Home(items[i]);; s = (s + 1) & (slots_.size() - 1)) {
    const std::int32_t held = slots_[s];
    if (held == 0) {
      slots_[s] = i + 1;
      ++size_;
      return true;
    }
    if (items[held - 1] == items[i]) return false;
  }
}

void EntryIndex::Grow(const tpair* items) {
  std::vector<std::int32_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, 0);
  for (std::int32_t held : old) {
    if (held == 0) continue;
    std::size_t s = Home(items[held - 1]);
    while (slots_[s] != 0) s = (s + 1) & (slots_.size() - 1);
    slots_[s] = held;
  }
}
