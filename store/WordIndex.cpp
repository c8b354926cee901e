#include "WordIndex.h"

#include <algorithm>
#include <vector>

namespace {

constexpr auto SlotOf = TaggedSlots::ValueOf;
constexpr auto TagOf = TaggedSlots::TagOf;
constexpr auto IndexOf = TaggedSlots::IndexOf;
constexpr std::uint32_t TagOfHash(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> 32);
}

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

// True when the chain of canonical entry `at` holds the `n` pieces packed
// in `pieces`; indexed entries are canonical, so the links descend and
// stay below the entry the walk started from.
bool Spells(const tpair* items, int at, const std::uint32_t* pieces, std::size_t n) {
  const std::uint32_t last = pieces[n - 1];
  if (n == 1) return IsShort(items[at]) && items[at].first.value == last;
  for (std::size_t k = 0;; ++k) {
    const tpair& e = items[at];
    if (e.first.value != pieces[k]) return false;
    if (k + 2 == n) {
      if (!token(last).IsRef()) return e.second.value == last;
      return e.second.IsRef() && e.second.Entry() < at && IsShort(items[e.second.Entry()]) &&
             items[e.second.Entry()].first.value == last;
    }
    if (!e.second.IsRef() || e.second.Entry() >= at) return false;
    at = e.second.Entry();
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
  slots_.Clear();
  pending_.reset();
  pendingCount_ = 0;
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
  SortByTag(order, sorted, n);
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
  for (std::size_t k = 0; k < n; ++k) self.slots_.Place(values[k]);
  self.size_ += static_cast<int>(n);
}

void WordIndex::Reserve(int entries) {
  Settle();
  // At most three quarters full: the tags spare most probes a read of an
  // entry, and eight slots share a cache line, so a longer probe costs
  // little, while a smaller table costs fewer fresh pages and cache misses.
  const std::size_t wanted =
      static_cast<std::size_t>(entries) + static_cast<std::size_t>(entries) / 3 + 1;
  slots_.Reserve(wanted);
}

int WordIndex::Find(const tpair* items, int count, const std::uint32_t* pieces, std::size_t n,
                    std::uint64_t hash) const {
  Settle();
  return slots_.FindTagged(
      TagOfHash(hash), [&](int found) { return found < count && Spells(items, found, pieces, n); });
}

void WordIndex::Add(std::uint64_t hash, int i) {
  Reserve(size_ + 1);
  const std::uint32_t tag = TagOfHash(hash);
  slots_.Place(SlotOf(tag, i));
  ++size_;
}

void WordIndex::Prefetch(std::uint64_t hash) const {
  Settle();
  slots_.Prefetch(TagOfHash(hash));
}

bool WordIndex::PrefetchEntry(const tpair* items, int count, std::uint64_t hash) const {
  Settle();
  const int i = slots_.FindTagged(TagOfHash(hash), [](int) { return true; });
  if (i < 0 || i >= count) return false;
  __builtin_prefetch(&items[i]);
  return true;
}
