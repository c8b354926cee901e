#include "PairSort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "Environment.h"
#include "Parallel.h"
#include "TokenTable.h"
#include "Vocab.h"

namespace {

// Pairs from which a sort shares its passes with a second thread.
constexpr std::size_t kShareFrom = std::size_t{1} << 16;
// How far ahead of its use a random lookup is fetched.
constexpr std::size_t kAhead = 16;

// The word order of the distinct tokens of a set of pairs, as ranks: rank
// 0 for the smallest word, the next rank for the next larger word, one rank
// for all tokens of one word. The distinct tokens are sorted by the first
// eight characters of the word order (Vocab::OrderKey); only tokens that
// agree in those are compared with Vocab::Less. Afterwards a token's rank
// is a table lookup.
class TokenRanks {
 public:
  explicit TokenRanks(const PairVector& pairs)
      : table_(TokenTable::DenseEntriesFor(2 * pairs.size())) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i + kAhead < pairs.size()) {
        table_.Prefetch(pairs[i + kAhead].first);
        table_.Prefetch(pairs[i + kAhead].second);
      }
      Insert(pairs[i].first);
      Insert(pairs[i].second);
    }
    Order();
  }

  // The rank of `t`, which must be a token of the pairs.
  std::uint32_t Of(token t) const { return table_.Get(t); }
  // Starts fetching the rank of `t`.
  void Prefetch(token t) const { table_.Prefetch(t); }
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
  struct Keyed {
    std::uint64_t key;  // Vocab::OrderKey
    token t;
  };

  void Insert(token t) {
    std::uint32_t& rank = table_.At(t);
    if (rank != TokenTable::kAbsent) return;
    rank = 0;
    byRank_.push_back(t);
  }

  // Sorts byRank_ into word order and gives every token its rank.
  void Order() {
    const Vocab& vocab = *env.vocab;
    std::vector<Keyed> keyed(byRank_.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      keyed[i] = Keyed{vocab.OrderKey(byRank_[i]), byRank_[i]};
    }
    SortByKey(keyed);
    // Tokens agreeing in their key are put in word order among themselves.
    const auto less = [&vocab](const Keyed& a, const Keyed& b) { return vocab.Less(a.t, b.t, 0); };
    for (std::size_t begin = 0; begin < keyed.size();) {
      std::size_t end = begin + 1;
      while (end < keyed.size() && keyed[end].key == keyed[begin].key) ++end;
      if (end - begin > 1) std::sort(keyed.begin() + begin, keyed.begin() + end, less);
      begin = end;
    }
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      if (i > 0) {
        if (keyed[i - 1].key != keyed[i].key || less(keyed[i - 1], keyed[i])) {
          ++rank;
        } else {
          ties_ = true;
        }
      }
      byRank_[i] = keyed[i].t;
      table_.At(keyed[i].t) = rank;
    }
    largestRank_ = rank;
  }

  // Sorts by key alone; with sharing on, each half on its own thread, then
  // merged. Tokens with equal keys may come in any order.
  static void SortByKey(std::vector<Keyed>& keyed) {
    const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    const std::size_t middle = keyed.size() / 2;
    if (!parallel::Enabled()) {
      std::sort(keyed.begin(), keyed.end(), byKey);
      return;
    }
    parallel::ForHalves(keyed.size(), kShareFrom, [&](std::size_t begin, std::size_t end, int) {
      std::sort(keyed.begin() + begin, keyed.begin() + end, byKey);
    });
    std::vector<Keyed> merged(keyed.size());
    std::merge(keyed.begin(), keyed.begin() + middle, keyed.begin() + middle, keyed.end(),
               merged.begin(), byKey);
    keyed.swap(merged);
  }

  TokenTable table_;           // token -> rank
  std::vector<token> byRank_;  // distinct tokens, in word order once built
  std::uint32_t largestRank_ = 0;
  bool ties_ = false;
};

// A sort key in the eight bytes of a pair's place: the pairs' keys are
// made in the pairs' own block, so that sorting them takes one further
// block (the counting passes' buffer) instead of two. Keys are read and
// written with memcpy, as the bytes of any trivially copyable object may be.
static_assert(sizeof(tpair) == sizeof(std::uint64_t), "a key fills a pair's place");
std::uint64_t KeyAt(const tpair& place) {
  std::uint64_t key;
  std::memcpy(&key, &place, sizeof key);
  return key;
}
void PutKey(tpair& place, std::uint64_t key) {
  std::memcpy(static_cast<void*>(&place), &key, sizeof key);
}

// Sorts the keys held in `keys` (see KeyAt) ascending; only their lowest
// `bits` bits may be set. Large inputs go through passes of a counting sort
// (least significant digit first), which needs one buffer as large as the
// input. Each half of the keys is counted and placed by its own part (on
// its own thread when work is shared), the first half's keys of a digit
// before the second half's, so every pass stays stable. The digits of a
// pass are counted while the pass before places the keys.
void SortKeys(PairVector& keys, int bits) {
  constexpr std::size_t kSmall = 1024;
  const std::size_t n = keys.size();
  if (n < kSmall || bits == 0) {
    std::vector<std::uint64_t> plain(n);
    for (std::size_t i = 0; i < n; ++i) plain[i] = KeyAt(keys[i]);
    std::sort(plain.begin(), plain.end());
    for (std::size_t i = 0; i < n; ++i) PutKey(keys[i], plain[i]);
    return;
  }
  const int passes = (bits + 11) / 12;
  const int width = (bits + passes - 1) / passes;
  const std::size_t digits = std::size_t{1} << width;
  const std::uint64_t digitMask = digits - 1;
  const std::size_t middle = n / 2;  // where ForHalves splits
  // counts[half][digit] of the current pass, the halves of the keys as they
  // stand before it.
  std::vector<std::size_t> counts[2];
  parallel::ForHalves(n, kShareFrom, [&](std::size_t begin, std::size_t end, int half) {
    counts[half].assign(digits, 0);
    for (std::size_t i = begin; i < end; ++i) ++counts[half][KeyAt(keys[i]) & digitMask];
  });
  // next[part][half][digit]: the next pass's counts of the keys a part placed.
  std::vector<std::size_t> next[2][2];
  PairVector buffer(n);
  std::vector<std::size_t> starts[2] = {std::vector<std::size_t>(digits),
                                        std::vector<std::size_t>(digits)};
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = pass * width;
    const bool more = pass + 1 < passes;
    std::size_t place = 0;
    for (std::size_t d = 0; d < digits; ++d) {
      for (int half = 0; half < 2; ++half) {
        starts[half][d] = place;
        place += counts[half][d];
      }
    }
    parallel::ForHalves(n, kShareFrom, [&](std::size_t begin, std::size_t end, int part) {
      std::size_t* start = starts[part].data();
      tpair* out = buffer.data();
      if (!more) {
        for (std::size_t i = begin; i < end; ++i) {
          const std::uint64_t k = KeyAt(keys[i]);
          PutKey(out[start[(k >> shift) & digitMask]++], k);
        }
        return;
      }
      next[part][0].assign(digits, 0);
      next[part][1].assign(digits, 0);
      std::size_t* nextCounts[2] = {next[part][0].data(), next[part][1].data()};
      for (std::size_t i = begin; i < end; ++i) {
        const std::uint64_t k = KeyAt(keys[i]);
        const std::size_t at = start[(k >> shift) & digitMask]++;
        PutKey(out[at], k);
        ++nextCounts[at < middle ? 0 : 1][(k >> (shift + width)) & digitMask];
      }
    });
    keys.swap(buffer);
    if (more) {
      for (int half = 0; half < 2; ++half) {
        for (std::size_t d = 0; d < digits; ++d) {
          counts[half][d] = next[0][half][d] + next[1][half][d];
        }
      }
    }
  }
}

// Each word has one token: pairs order like their pairs of ranks, and pairs
// with equal ranks are equal, so any sort that then drops neighbouring
// repeats gives the one possible result. Each pair's place holds its key
// from the making of the keys until the sorted pairs are made again.
void SortWithoutTies(PairVector& pairs, const TokenRanks& ranks) {
  const bool firstMajor = env.pairOrder == 1;
  const int bits = ranks.RankBits();
  const std::size_t n = pairs.size();
  parallel::ForHalves(n, kShareFrom, [&](std::size_t begin, std::size_t end, int) {
    for (std::size_t i = begin; i < end; ++i) {
      if (i + kAhead < end) {
        ranks.Prefetch(pairs[i + kAhead].first);
        ranks.Prefetch(pairs[i + kAhead].second);
      }
      const tpair p = pairs[i];
      const token major = firstMajor ? p.first : p.second;
      const token minor = firstMajor ? p.second : p.first;
      PutKey(pairs[i], std::uint64_t{ranks.Of(major)} << bits | ranks.Of(minor));
    }
  });
  SortKeys(pairs, 2 * bits);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t key = KeyAt(pairs[i]);
    if (kept == 0 || key != KeyAt(pairs[kept - 1])) PutKey(pairs[kept++], key);
  }
  pairs.resize(kept);
  const std::uint64_t minorMask = (std::uint64_t{1} << bits) - 1;
  parallel::ForHalves(kept, kShareFrom, [&](std::size_t begin, std::size_t end, int) {
    for (std::size_t i = begin; i < end; ++i) {
      const std::uint64_t key = KeyAt(pairs[i]);
      const token major = ranks.ByRank(static_cast<std::uint32_t>(key >> bits));
      const token minor = ranks.ByRank(static_cast<std::uint32_t>(key & minorMask));
      pairs[i] = firstMajor ? tpair{major, minor} : tpair{minor, major};
    }
  });
}

// Some word has two tokens. Pairs differing only in such tokens order
// alike but are different pairs, so the given order decides between them:
// repeats are dropped first (the first of them stays) and a stable sort
// follows, comparing exactly as tpair's operator< does.
void SortWithTies(PairVector& pairs, const TokenRanks& ranks) {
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

void SortUniquePairs(PairVector& pairs) {
  const TokenRanks ranks(pairs);
  if (ranks.Ties()) {
    SortWithTies(pairs, ranks);
  } else {
    SortWithoutTies(pairs, ranks);
  }
}
