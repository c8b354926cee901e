#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "DBError.h"
#include "Environment.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "ResultPairs.h"
#include "Tempo.h"
#include "Vocab.h"

namespace {

[[noreturn]] void Refuse(const char* message, DBErrorCode code) {
  logStream() << message << '\n';
  throw DBError{code};
}

// How far ahead of their turn the lookups of a pair are started.
constexpr std::size_t kAhead = 16;

// Starts fetching the vocabulary entries IsGroupToken reads for `p`.
void PrefetchWords(const tpair& p) {
  const Vocab& vocab = *env.vocab;
  if (vocab.Holds(p.first)) __builtin_prefetch(&vocab.items[p.first.Entry()]);
  if (vocab.Holds(p.second)) __builtin_prefetch(&vocab.items[p.second.Entry()]);
}

// The pairs of a stored or temporary relation in walk order; nothing for
// any other. Walking such a relation has no effect besides its pairs, so
// they may be taken first and looked at, ahead of their turn, afterwards.
std::optional<PairVector> WalkedPairs(const Exec& relation) {
  if (relation.Kind() > kindConcrete) return std::nullopt;
  PairVector pairs;
  for (auto it = relation.NewIter(); it->Valid(); it->Next())
    pairs.push_back({it->left, it->right});
  return pairs;
}

// Adds every pair of `source` to `out` and the groups it names to `result`.
void AddAllPairs(const Exec& source, Tempo& result, ResultPairs& out) {
  copyFoid groups(source, &result.groups);
  if (const std::optional<PairVector> walk = WalkedPairs(source)) {
    const PairVector& pairs = *walk;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      if (i + kAhead < pairs.size()) PrefetchWords(pairs[i + kAhead]);
      out.Add(pairs[i]);
      groups.VisitPair(pairs[i].first, pairs[i].second);
    }
    return;
  }
  for (auto it = source.NewIter(); it->Valid(); it->Next()) {
    out.Add(tpair{it->left, it->right});
    groups.VisitPair(it->left, it->right);
  }
}

// How often each pair occurs in a stored or temporary relation. Their
// iterators hold a pair exactly when it is equal to one they yield, so the
// count answers what a walk over the relation asking Contains would. The
// counts sit in an open-addressing table of raw pairs at most three quarters full.
class PairCounts {
 public:
  explicit PairCounts(const Exec& relation) {
    std::vector<std::uint64_t> keys;
    for (auto it = relation.NewIter(); it->Valid(); it->Next()) keys.push_back(Key(*it));
    std::size_t size = 16;
    while (4 * keys.size() > 3 * size) size *= 2;
    slots_.assign(size, Slot{0, 0});
    mask_ = size - 1;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (const std::uint64_t key : keys) {
      Slot& slot = slots_[SlotOf(key)];
      slot.key = key;
      ++slot.count;
    }
  }
  int Of(const IterN& pair) const { return Of(tpair{pair.left, pair.right}); }
  int Of(const tpair& pair) const { return slots_[SlotOf(Key(pair))].count; }
  // Starts fetching where Of(pair) looks first.
  void Prefetch(const tpair& pair) const { __builtin_prefetch(&slots_[Home(Key(pair))]); }

 private:
  struct Slot {
    std::uint64_t key;
    int count;  // 0 for a free slot
  };
  static std::uint64_t Key(const IterN& pair) { return Key(tpair{pair.left, pair.right}); }
  static std::uint64_t Key(const tpair& pair) {
    return std::uint64_t{pair.first.value} << 32 | pair.second.value;
  }
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * std::uint64_t{0x9E3779B97F4A7C15u}) >> shift_);
  }
  // The slot of `key`, or the free slot where it belongs.
  std::size_t SlotOf(std::uint64_t key) const {
    std::size_t i = Home(key);
    while (slots_[i].count != 0 && slots_[i].key != key) i = (i + 1) & mask_;
    return i;
  }

  BigVector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2 of the table size: the product's top bits pick the slot
};

// How many pairs of `right` hold the current pair of `l`: through `counts`
// when the right relation has them, else by walking it.
int TimesHeld(const Exec& right, const std::optional<PairCounts>& counts, IterN& l,
              bool stopAtFirst) {
  if (counts) return counts->Of(l);
  int held = 0;
  for (auto r = right.NewIter(); r->Valid() && !(stopAtFirst && held > 0); r->Next())
    if (r->Contains(l)) ++held;
  return held;
}

// Calls visit(p, counts.Of(p)) for every pair p of `pairs` in order,
// fetching the counts and words of the pairs a little ahead.
template <class Visit>
void ForEachCounted(const PairVector& pairs, const PairCounts& counts, Visit visit) {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (i + kAhead < pairs.size()) {
      counts.Prefetch(pairs[i + kAhead]);
      PrefetchWords(pairs[i + kAhead]);
    }
    visit(pairs[i], counts.Of(pairs[i]));
  }
}

std::optional<PairCounts> CountsOf(const Exec& relation) {
  if (relation.Kind() <= kindConcrete) return PairCounts(relation);
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Exec> OpUnion(const Exec& left, const Exec& right) {
  if (!left.IsGenerator() || !right.IsGenerator()) {
    Refuse("Error: generator missing in union operator", DBErrorCode::NoGeneratorUnion);
  }
  auto result = std::make_unique<Tempo>();
  ResultPairs out(*result);
  AddAllPairs(left, *result, out);
  AddAllPairs(right, *result, out);
  out.Sort();
  return result;
}

std::unique_ptr<Exec> OpIntersection(const Exec& left, const Exec& right) {
  if (!left.IsGenerator()) {
    if (!right.IsGenerator()) {
      Refuse("Error: both generators missing in intersection operator",
             DBErrorCode::NoGeneratorIntersection);
    }
    return OpIntersection(right, left);
  }
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  const std::optional<PairCounts> counts = CountsOf(right);
  if (counts) {
    if (const std::optional<PairVector> walk = WalkedPairs(left)) {
      ForEachCounted(*walk, *counts, [&](const tpair& p, int n) {
        for (; n > 0; --n) {
          result->AddPair(p);
          groups.VisitPair(p.first, p.second);
        }
      });
      return result;
    }
  }
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    for (int n = TimesHeld(right, counts, *l, false); n > 0; --n) {
      result->AddPair(tpair{l->left, l->right});
      groups.VisitPair(l->left, l->right);
    }
  }
  return result;
}

std::unique_ptr<Exec> OpDifference(const Exec& left, const Exec& right) {
  if (!left.IsGenerator())
    Refuse("Error: left generator missing in difference operator",
           DBErrorCode::NoGeneratorDifference);
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  const std::optional<PairCounts> counts = CountsOf(right);
  if (counts) {
    if (const std::optional<PairVector> walk = WalkedPairs(left)) {
      ForEachCounted(*walk, *counts, [&](const tpair& p, int n) {
        if (n > 0) return;
        result->AddPair(p);
        groups.VisitPair(p.first, p.second);
      });
      return result;
    }
  }
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    if (TimesHeld(right, counts, *l, true) > 0) continue;
    result->AddPair(tpair{l->left, l->right});
    groups.VisitPair(l->left, l->right);
  }
  return result;
}
