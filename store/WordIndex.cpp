#include "WordIndex.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kFirstSlotBits = 6;

constexpr std::uint64_t SlotOf(std::uint32_t tag, int i) {
  return (static_cast<std::uint64_t>(tag) << 32) | (static_cast<std::uint32_t>(i) + 1u);
}
constexpr std::uint32_t TagOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot >> 32); }
constexpr std::uint32_t TagOfHash(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}
constexpr int IndexOf(std::uint64_t slot) { return static_cast<int>(slot & 0xffffffffu) - 1; }

// splitmix64's finaliser.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// True for four characters, none of them NUL: a piece before the last.
constexpr bool IsWholePiece(std::uint32_t v) {
  return (v & 0xFF000000u) != 0 && (v & 0xFF0000u) != 0 && (v & 0xFF00u) != 0 && (v & 0xFFu) != 0;
}

// True for a packed last piece as Encode stores it: one to four characters
// with nothing after the first NUL, and not a reference's value.
constexpr bool IsPackedLastPiece(token t) {
  if (t.IsRef() || t == token()) return false;
  const std::uint32_t v = t.value;
  for (int shift = 16; shift >= 0; shift -= 8) {
    if (((v >> (shift + 8)) & 0xFFu) == 0 && ((v >> shift) & 0xFFu) != 0) return false;
  }
  return true;
}

// True for a short entry (see Vocab::IsShortEntry).
constexpr bool IsShort(const tpair& e) {
  return e.second == token() && (e.first.value == 0x01000000u || e.first.value == 0x01010000u ||
                                 e.first.value == 0x01010100u);
}

// True when canonical entries `a` and `b` hold the same text.
bool SameText(const tpair* items, int a, int b) {
  for (;;) {
    const tpair& x = items[a];
    const tpair& y = items[b];
    if (x.first != y.first || x.second.IsRef() != y.second.IsRef()) return false;
    if (!x.second.IsRef()) return x.second == y.second;
    a = x.second.Entry();
    b = y.second.Entry();
  }
}

}  // namespace

std::uint64_t WordIndex::HashLast(std::uint32_t packed) {
  return Mix(packed + 0x9e3779b97f4a7c15ULL);
}

std::uint64_t WordIndex::HashOn(std::uint32_t first, std::uint64_t rest) {
  return Mix(rest ^ (first * 0xd6e8feb86659fd93ULL));
}

void WordIndex::Clear() {
  slots_.reset();
  slotCount_ = 0;
  pending_.reset();
  pendingCount_ = 0;
  homeShift_ = 32;
  size_ = 0;
}

bool WordIndex::Build(const tpair* items, int count) {
  Clear();
  if (count <= 0) return true;
  const std::size_t n = static_cast<std::size_t>(count);
  // The hash of each entry's text, in index order: an entry refers only to
  // entries below it, whose hashes are known by then. The sort's second
  // buffer holds them until the sort needs it.
  // Both buffers on the system's huge pages: a million entries' buffers
  // then cost a few page faults instead of thousands.
  ZeroedBlock<std::uint64_t> order = MakeZeroedBlock<std::uint64_t>(n);
  ZeroedBlock<std::uint64_t> sorted = MakeZeroedBlock<std::uint64_t>(n);
  std::uint64_t* const hashes = sorted.get();
  for (std::size_t i = 0; i < n; ++i) {
    const tpair& e = items[i];
    std::uint64_t hash;
    if (IsShort(e)) {
      hash = HashLast(e.first.value);
    } else if (!IsWholePiece(e.first.value)) {
      return false;
    } else if (e.second.IsRef()) {
      // The entry referred to lies below and so has passed this loop:
      // it is canonical.
      const std::size_t rest = static_cast<std::size_t>(e.second.Entry());
      if (rest >= i) return false;
      hash = HashOn(e.first.value, hashes[rest]);
    } else if (IsPackedLastPiece(e.second)) {
      hash = HashOn(e.first.value, HashLast(e.second.value));
    } else {
      return false;
    }
    hashes[i] = hash;
    order[i] = SlotOf(TagOfHash(hash), static_cast<int>(i));
  }
  // Stable radix sort by the 32 tag bits.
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
  sorted.reset();
  // Entries of the same text have equal tags, so they lie in one run.
  for (std::size_t k = 1; k < n; ++k) {
    for (std::size_t j = k; j > 0 && TagOf(order[j - 1]) == TagOf(order[k]); --j) {
      if (SameText(items, IndexOf(order[j - 1]), IndexOf(order[k]))) return false;
    }
  }
  pending_ = std::move(order);
  pendingCount_ = n;
  return true;
}

void WordIndex::Settle() const {
  if (!pending_) return;
  // A WordIndex lives inside its vocabulary and is never made const, so
  // the table may be completed behind a const lookup.
  auto& self = const_cast<WordIndex&>(*this);
  ZeroedBlock<std::uint64_t> values = std::move(self.pending_);
  const std::size_t n = pendingCount_;
  self.pendingCount_ = 0;
  self.Reserve(static_cast<int>(n));
  // Homes grow with the tags, so the table is written from start to end.
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t s = Home(TagOf(values[k]));
    while (slots_[s] != 0) s = Next(s);
    self.slots_[s] = values[k];
  }
  self.size_ += static_cast<int>(n);
}

void WordIndex::Reserve(int entries) {
  Settle();
  // At most three quarters full: the tags spare most probes a read of an
  // entry, and eight slots share a cache line, so a longer probe costs
  // little, while a smaller table costs fewer fresh pages and cache misses.
  const std::size_t wanted =
      static_cast<std::size_t>(entries) + static_cast<std::size_t>(entries) / 3 + 1;
  if (wanted <= slotCount_) return;
  int bits = slotCount_ == 0 ? kFirstSlotBits : 33 - homeShift_;
  while ((std::size_t{1} << bits) < wanted) ++bits;
  Grow(bits);
}

void WordIndex::Grow(int bits) {
  ZeroedBlock<std::uint64_t> old = MakeZeroedBlock<std::uint64_t>(std::size_t{1} << bits);
  old.swap(slots_);
  const std::size_t oldCount = slotCount_;
  slotCount_ = std::size_t{1} << bits;
  homeShift_ = 32 - bits;
  // The home is the tag's top bits, so the old slots' order is the new
  // one's, and the new table is written from start to end.
  for (std::size_t k = 0; k < oldCount; ++k) {
    const std::uint64_t held = old[k];
    if (held == 0) continue;
    std::size_t s = Home(TagOf(held));
    while (slots_[s] != 0) s = Next(s);
    slots_[s] = held;
  }
}

int WordIndex::Find(const tpair* items, int count, const std::uint32_t* pieces, std::size_t n,
                    std::uint64_t hash) const {
  Settle();
  if (slotCount_ == 0) return -1;
  const std::uint32_t tag = TagOfHash(hash);
  const std::uint32_t last = pieces[n - 1];
  for (std::size_t s = Home(tag);; s = Next(s)) {
    const std::uint64_t held = slots_[s];
    if (held == 0) return -1;
    if (TagOf(held) != tag) continue;
    const int found = IndexOf(held);
    if (found >= count) continue;
    // Walk the candidate's chain against the pieces; indexed entries are
    // canonical, so the links descend and stay below `count`.
    int at = found;
    bool same = true;
    for (std::size_t k = 0; same; ++k) {
      const tpair& e = items[at];
      if (n == 1) {
        same = IsShort(e) && e.first.value == last;
        break;
      }
      if (e.first.value != pieces[k]) {
        same = false;
      } else if (k + 2 == n) {
        if (token(last).IsRef()) {
          same = e.second.IsRef() && e.second.Entry() < at && IsShort(items[e.second.Entry()]) &&
                 items[e.second.Entry()].first.value == last;
        } else {
          same = e.second.value == last;
        }
        break;
      } else if (!e.second.IsRef() || e.second.Entry() >= at) {
        same = false;
      } else {
        at = e.second.Entry();
      }
    }
    if (same) return found;
  }
}

void WordIndex::Add(std::uint64_t hash, int i) {
  Reserve(size_ + 1);
  const std::uint32_t tag = TagOfHash(hash);
  std::size_t s = Home(tag);
  while (slots_[s] != 0) s = Next(s);
  slots_[s] = SlotOf(tag, i);
  ++size_;
}

void WordIndex::Prefetch(std::uint64_t hash) const {
  Settle();
  if (slotCount_ != 0) __builtin_prefetch(&slots_[Home(TagOfHash(hash))]);
}

bool WordIndex::PrefetchEntry(const tpair* items, int count, std::uint64_t hash) const {
  Settle();
  if (slotCount_ == 0) return false;
  const std::uint32_t tag = TagOfHash(hash);
  for (std::size_t s = Home(tag);; s = Next(s)) {
    const std::uint64_t held = slots_[s];
    if (held == 0) return false;
    if (TagOf(held) != tag) continue;
    const int i = IndexOf(held);
    if (i >= count) return false;
    __builtin_prefetch(&items[i]);
    return true;
  }
}
