#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ChunkWalk.h"
#include "DBError.h"
#include "Environment.h"
#include "GroupWordSieve.h"
#include "Iter.h"
#include "Log.h"
#include "OperandGroupCopier.h"
#include "Operators.h"
#include "ResultPairs.h"
#include "TemporaryRelation.h"
#include "Vocab.h"

namespace {

[[noreturn]] void Refuse(const char* message, DBErrorCode code) {
  logStream() << message << '\n';
  throw DBError{code};
}

// How far ahead of their turn the lookups of a pair are started.
constexpr std::size_t kAhead = 16;

// Whether `relation` is stored or temporary: walking it has no effect
// besides its pairs, so they may be taken first and looked at, ahead of
// their turn, afterwards.
bool Listed(const BinaryRelation& relation) { return relation.Kind() <= kindConcrete; }

// Replaces the contents of `pairs` with the pairs of the listed `relation`
// in walk order. The vector is sized by `count`, the relation's count, so
// it never grows while it is filled, and keeps a larger capacity it had.
void WalkInto(const BinaryRelation& relation, std::size_t count, PairVector& pairs) {
  pairs.clear();
  pairs.reserve(count);
  for (auto it = relation.NewIter(); it->Valid(); it->Next())
    pairs.push_back({it->left, it->right});
}

// The pairs of a listed relation in walk order; nothing for any other.
std::optional<PairVector> WalkedPairs(const BinaryRelation& relation) {
  if (!Listed(relation)) return std::nullopt;
  PairVector pairs;
  WalkInto(relation, static_cast<std::size_t>(relation.Count()), pairs);
  return pairs;
}

// Adds every pair of `source` to `out` and the groups it names to `result`.
// The pairs of a listed source, of `count` pairs, are walked straight into
// the result's block and looked at there.
void AddAllPairs(const BinaryRelation& source, std::size_t count, TemporaryRelation& result,
                 ResultPairs& out) {
  OperandGroupCopier groups(source, &result.groups);
  if (Listed(source)) {
    const std::size_t from = out.AppendWalk(source, count);
    const PairVector& walk = out.Added();
    const GroupWordSieve sieve(2 * (walk.size() - from));
    for (std::size_t i = from; i < walk.size(); ++i) {
      if (i + kAhead < walk.size()) {
        sieve.Prefetch(walk[i + kAhead].first);
        sieve.Prefetch(walk[i + kAhead].second);
      }
      groups.VisitPair(walk[i].first, walk[i].second, sieve);
    }
    out.DropNullPairsFrom(from);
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
// counts sit in an open-addressing table of raw pairs at most three
// quarters full, twelve bytes per slot, sized by a first walk that only
// counts the pairs; the second walk fetches each pair's slot a little ahead
// of its count.
class PairCounts {
 public:
  explicit PairCounts(const BinaryRelation& relation) {
    std::size_t pairs = 0;
    for (auto it = relation.NewIter(); it->Valid(); it->Next()) ++pairs;
    std::size_t size = 16;
    while (4 * pairs > 3 * size) size *= 2;
    slots_.assign(size, Slot{0, 0, 0});
    mask_ = size - 1;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    // Each pair is counted kAhead pairs after its slot was first fetched.
    tpair waiting[kAhead];
    std::size_t walked = 0;
    for (auto it = relation.NewIter(); it->Valid(); it->Next(), ++walked) {
      tpair& place = waiting[walked % kAhead];
      if (walked >= kAhead) Count(place);
      place = tpair{it->left, it->right};
      Prefetch(place);
    }
    for (std::size_t i = walked > kAhead ? walked - kAhead : 0; i < walked; ++i) {
      Count(waiting[i % kAhead]);
    }
  }
  int Of(const PairIterator& pair) const { return Of(tpair{pair.left, pair.right}); }
  int Of(const tpair& pair) const { return slots_[SlotOf(pair)].count; }
  // Starts fetching where Of(pair) looks first.
  void Prefetch(const tpair& pair) const { __builtin_prefetch(&slots_[Home(pair)]); }

 private:
  struct Slot {
    std::uint32_t first;
    std::uint32_t second;
    int count;  // 0 for a free slot
  };
  void Count(const tpair& pair) {
    Slot& slot = slots_[SlotOf(pair)];
    slot.first = pair.first.value;
    slot.second = pair.second.value;
    ++slot.count;
  }
  std::size_t Home(const tpair& pair) const {
    const std::uint64_t key = std::uint64_t{pair.first.value} << 32 | pair.second.value;
    return static_cast<std::size_t>((key * std::uint64_t{0x9E3779B97F4A7C15u}) >> shift_);
  }
  // The slot of `pair`, or the free slot where it belongs.
  std::size_t SlotOf(const tpair& pair) const {
    std::size_t i = Home(pair);
    while (slots_[i].count != 0 &&
           (slots_[i].first != pair.first.value || slots_[i].second != pair.second.value)) {
      i = (i + 1) & mask_;
    }
    return i;
  }

  BigVector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2 of the table size: the product's top bits pick the slot
};

// How many pairs of `right` hold the current pair of `l`: through `counts`
// when the right relation has them, else by walking it.
int TimesHeld(const BinaryRelation& right, const std::optional<PairCounts>& counts, PairIterator& l,
              bool stopAtFirst) {
  if (counts) return counts->Of(l);
  int held = 0;
  for (auto r = right.NewIter(); r->Valid() && !(stopAtFirst && held > 0); r->Next())
    if (r->Contains(l)) ++held;
  return held;
}

// Calls visit(p, counts.Of(p)) for every pair p of the `size` `pairs` in order,
// fetching the counts and words of the pairs a little ahead.
template <class Visit>
void ForEachCounted(const tpair* pairs, std::size_t size, const PairCounts& counts,
                    const GroupWordSieve& sieve, Visit visit) {
  for (std::size_t i = 0; i < size; ++i) {
    if (i + kAhead < size) {
      counts.Prefetch(pairs[i + kAhead]);
      sieve.Prefetch(pairs[i + kAhead].first);
      sieve.Prefetch(pairs[i + kAhead].second);
    }
    visit(pairs[i], counts.Of(pairs[i]));
  }
}

std::optional<PairCounts> CountsOf(const BinaryRelation& relation) {
  if (Listed(relation)) return PairCounts(relation);
  return std::nullopt;
}

}  // namespace

std::unique_ptr<BinaryRelation> OpUnion(const BinaryRelation& left, const BinaryRelation& right) {
  if (!left.IsGenerator() || !right.IsGenerator()) {
    Refuse("Error: generator missing in union operator", DBErrorCode::NoGeneratorUnion);
  }
  auto result = std::make_unique<TemporaryRelation>();
  ResultPairs out(*result);
  // The pairs of both listed operands are walked into one block sized for
  // them all, so it never grows.
  const auto countOf = [](const BinaryRelation& operand) {
    return Listed(operand) ? static_cast<std::size_t>(operand.Count()) : 0;
  };
  const std::size_t leftCount = countOf(left);
  const std::size_t rightCount = countOf(right);
  out.Reserve(leftCount + rightCount);
  AddAllPairs(left, leftCount, *result, out);
  AddAllPairs(right, rightCount, *result, out);
  out.Sort();
  return result;
}

std::unique_ptr<BinaryRelation> OpIntersection(const BinaryRelation& left,
                                               const BinaryRelation& right) {
  if (!left.IsGenerator()) {
    if (!right.IsGenerator()) {
      Refuse("Error: both generators missing in intersection operator",
             DBErrorCode::NoGeneratorIntersection);
    }
    return OpIntersection(right, left);
  }
  auto result = std::make_unique<TemporaryRelation>();
  OperandGroupCopier groups(left, &result->groups);
  const std::optional<PairCounts> counts = CountsOf(right);
  if (counts && Listed(left)) {
    // The left pairs are walked a block at a time.
    const GroupWordSieve sieve(2 * static_cast<std::size_t>(left.Count()));
    WalkInChunks(left, [&](const tpair* pairs, std::size_t size) {
      ForEachCounted(pairs, size, *counts, sieve, [&](const tpair& p, int n) {
        for (; n > 0; --n) {
          result->AddPair(p);
          groups.VisitPair(p.first, p.second, sieve);
        }
      });
      return true;
    });
    return result;
  }
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    for (int n = TimesHeld(right, counts, *l, false); n > 0; --n) {
      result->AddPair(tpair{l->left, l->right});
      groups.VisitPair(l->left, l->right);
    }
  }
  return result;
}

std::unique_ptr<BinaryRelation> OpDifference(const BinaryRelation& left,
                                             const BinaryRelation& right) {
  if (!left.IsGenerator())
    Refuse("Error: left generator missing in difference operator",
           DBErrorCode::NoGeneratorDifference);
  auto result = std::make_unique<TemporaryRelation>();
  OperandGroupCopier groups(left, &result->groups);
  const std::optional<PairCounts> counts = CountsOf(right);
  if (counts) {
    if (std::optional<PairVector> walk = WalkedPairs(left)) {
      // The pairs kept are moved to the front of the walk, which then
      // becomes the result's list: found order is the back-to-front order
      // AddPair of each would give.
      PairVector& pairs = *walk;
      const GroupWordSieve sieve(2 * pairs.size());
      std::size_t kept = 0;
      ForEachCounted(pairs.data(), pairs.size(), *counts, sieve, [&](const tpair& p, int n) {
        if (n > 0) return;
        groups.VisitPair(p.first, p.second, sieve);
        if (p.first == nullToken || p.second == nullToken) return;
        pairs[kept++] = p;
      });
      pairs.resize(kept);
      result->pairs.Take(pairs, false);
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
