#include "PairSort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "Environment.h"
#include "KeySort.h"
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
// made in the pairs' own block and sorted there (KeySort.h), so that
// sorting takes no further block as large as the pairs. Keys are read and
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
  keysort::SortKeys(pairs.data(), n, 2 * bits);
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
