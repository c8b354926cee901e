#include "PairSort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include "Environment.h"
#include "Vocab.h"

namespace {

// The word order of the distinct tokens of a set of pairs, as ranks: rank
// 0 for the smallest word, the next rank for the next larger word, one rank
// for all tokens of one word. Compares words with Vocab::Less only while it
// is built, once per pair of neighbouring tokens in a sort of the distinct
// tokens; afterwards a token's rank is a table lookup.
class TokenRanks {
 public:
  explicit TokenRanks(const std::vector<tpair>& pairs) {
    Grow(64);
    for (const tpair& p : pairs) {
      Insert(p.first);
      Insert(p.second);
    }
    const Vocab& vocab = *env.vocab;
    std::sort(byRank_.begin(), byRank_.end(),
              [&vocab](token a, token b) { return vocab.Less(a, b, 0); });
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < byRank_.size(); ++i) {
      if (i > 0) {
        if (vocab.Less(byRank_[i - 1], byRank_[i], 0)) {
          ++rank;
        } else {
          ties_ = true;
        }
      }
      slots_[SlotOf(byRank_[i].value)].rank = rank;
    }
    largestRank_ = rank;
  }

  // The rank of `t`, which must be a token of the pairs.
  std::uint32_t Of(token t) const { return slots_[SlotOf(t.value)].rank; }
  // True when two different tokens share a rank (one word, two tokens).
  bool Ties() const { return ties_; }
  // Without ties: the one token of rank `r`.
  token ByRank(std::uint32_t r) const { return byRank_[r]; }
  // Bits needed to write the largest rank.
  int RankBits() const {
    int bits = 0;
    while (bits < 32 && (largestRank_ >> bits) != 0) ++bits;
    return bits;
  }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;  // rank of an unused slot
  struct Slot {
    std::uint32_t value;
    std::uint32_t rank;
  };

  // The slot holding `value`, or the free slot where it belongs.
  std::size_t SlotOf(std::uint32_t value) const {
    std::size_t i = (value * std::uint64_t{0x9E3779B97F4A7C15u}) >> shift_;
    while (slots_[i].rank != kFree && slots_[i].value != value) i = (i + 1) & mask_;
    return i;
  }

  void Insert(token t) {
    Slot& slot = slots_[SlotOf(t.value)];
    if (slot.rank != kFree) return;
    slot = Slot{t.value, 0};
    byRank_.push_back(t);
    if (byRank_.size() * 2 > slots_.size()) Grow(slots_.size() * 2);
  }

  // Rehashes into `size` slots (a power of two).
  void Grow(std::size_t size) {
    slots_.assign(size, Slot{0, kFree});
    mask_ = size - 1;
    shift_ = 64;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (const token t : byRank_) slots_[SlotOf(t.value)] = Slot{t.value, 0};
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::vector<token> byRank_;  // distinct tokens, in word order once built
  std::uint32_t largestRank_ = 0;
  bool ties_ = false;
};

// Sorts `keys` ascending; only their lowest `bits` bits may be set. Large
// inputs go through passes of a counting sort (least significant digit
// first), which needs one buffer as large as the input.
void SortKeys(std::vector<std::uint64_t>& keys, int bits) {
  constexpr std::size_t kSmall = 1024;
  if (keys.size() < kSmall || bits == 0) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  const int passes = (bits + 11) / 12;
  const int width = (bits + passes - 1) / passes;
  const std::uint64_t digitMask = (std::uint64_t{1} << width) - 1;
  std::vector<std::uint64_t> buffer(keys.size());
  std::vector<std::size_t> starts(std::size_t{1} << width);
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = pass * width;
    std::fill(starts.begin(), starts.end(), 0);
    for (const std::uint64_t k : keys) ++starts[(k >> shift) & digitMask];
    std::size_t next = 0;
    for (std::size_t& s : starts) next += std::exchange(s, next);
    for (const std::uint64_t k : keys) buffer[starts[(k >> shift) & digitMask]++] = k;
    keys.swap(buffer);
  }
}

// Each word has one token: pairs order like their pairs of ranks, and pairs
// with equal ranks are equal, so any sort that then drops neighbouring
// repeats gives the one possible result.
void SortWithoutTies(std::vector<tpair>& pairs, const TokenRanks& ranks) {
  const bool firstMajor = env.pairOrder == 1;
  const int bits = ranks.RankBits();
  std::vector<std::uint64_t> keys;
  keys.reserve(pairs.size());
  for (const tpair& p : pairs) {
    const token major = firstMajor ? p.first : p.second;
    const token minor = firstMajor ? p.second : p.first;
    keys.push_back(std::uint64_t{ranks.Of(major)} << bits | ranks.Of(minor));
  }
  SortKeys(keys, 2 * bits);
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  pairs.resize(keys.size());
  const std::uint64_t minorMask = (std::uint64_t{1} << bits) - 1;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const token major = ranks.ByRank(static_cast<std::uint32_t>(keys[i] >> bits));
    const token minor = ranks.ByRank(static_cast<std::uint32_t>(keys[i] & minorMask));
    pairs[i] = firstMajor ? tpair{major, minor} : tpair{minor, major};
  }
}

// Some word has two tokens. Pairs differing only in such tokens order
// alike but are different pairs, so the given order decides between them:
// repeats are dropped first (the first of them stays) and a stable sort
// follows, comparing exactly as tpair's operator< does.
void SortWithTies(std::vector<tpair>& pairs, const TokenRanks& ranks) {
  std::unordered_set<std::uint64_t> seen;
  std::size_t kept = 0;
  for (const tpair& p : pairs) {
    if (seen.insert(std::uint64_t{p.first.value} << 32 | p.second.value).second) {
      pairs[kept++] = p;
    }
  }
  pairs.resize(kept);
  const bool firstMajor = env.pairOrder == 1;
  std::stable_sort(pairs.begin(), pairs.end(), [&](const tpair& a, const tpair& b) {
    if (firstMajor) {
      if (a.first == b.first) return ranks.Of(a.second) < ranks.Of(b.second);
      return ranks.Of(a.first) < ranks.Of(b.first);
    }
    if (a.second != b.second) return ranks.Of(a.second) < ranks.Of(b.second);
    return ranks.Of(a.first) < ranks.Of(b.first);
  });
}

}  // namespace

void SortUniquePairs(std::vector<tpair>& pairs) {
  const TokenRanks ranks(pairs);
  if (ranks.Ties()) {
    SortWithTies(pairs, ranks);
  } else {
    SortWithoutTies(pairs, ranks);
  }
}
