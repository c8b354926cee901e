#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "DBError.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "ResultPairs.h"
#include "Tempo.h"

namespace {

[[noreturn]] void Refuse(const char* message, int code) {
  logStream() << message << '\n';
  throw DBError{code};
}

// Adds every pair of `source` to `out` and the groups it names to `result`.
void AddAllPairs(const Exec& source, Tempo& result, ResultPairs& out) {
  copyFoid groups(source, &result.groups);
  for (auto it = source.NewIter(); it->Valid(); it->Next()) {
    out.Add(tpair{it->left, it->right});
    groups.VisitPair(it->left, it->right);
  }
}

// How often each pair occurs in a stored or temporary relation. Their
// iterators hold a pair exactly when it is equal to one they yield, so the
// count answers what a walk over the relation asking Contains would. The
// counts sit in an open-addressing table of raw pairs at most half full.
class PairCounts {
 public:
  explicit PairCounts(const Exec& relation) {
    std::vector<std::uint64_t> keys;
    for (auto it = relation.NewIter(); it->Valid(); it->Next()) keys.push_back(Key(*it));
    std::size_t size = 16;
    while (size < 2 * keys.size()) size *= 2;
    slots_.assign(size, Slot{0, 0});
    mask_ = size - 1;
    for (std::size_t s = size; s > 1; s >>= 1) --shift_;
    for (const std::uint64_t key : keys) {
      Slot& slot = slots_[SlotOf(key)];
      slot.key = key;
      ++slot.count;
    }
  }
  int Of(const IterN& pair) const { return slots_[SlotOf(Key(pair))].count; }

 private:
  struct Slot {
    std::uint64_t key;
    int count;  // 0 for a free slot
  };
  static std::uint64_t Key(const IterN& pair) {
    return std::uint64_t{pair.left.value} << 32 | pair.right.value;
  }
  // The slot of `key`, or the free slot where it belongs.
  std::size_t SlotOf(std::uint64_t key) const {
    std::size_t i = (key * std::uint64_t{0x9E3779B97F4A7C15u}) >> shift_;
    while (slots_[i].count != 0 && slots_[i].key != key) i = (i + 1) & mask_;
    return i;
  }

  std::vector<Slot> slots_;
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

std::optional<PairCounts> CountsOf(const Exec& relation) {
  if (relation.Kind() <= kindConcrete) return PairCounts(relation);
  return std::nullopt;
}

}  // namespace

std::unique_ptr<Exec> OpUnion(const Exec& left, const Exec& right) {
  if (!left.IsGenerator() || !right.IsGenerator()) {
    Refuse("Error: generator missing in union operator", 3);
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
      Refuse("Error: both generators missing in intersection operator", 4);
    }
    return OpIntersection(right, left);
  }
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  const std::optional<PairCounts> counts = CountsOf(right);
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    for (int n = TimesHeld(right, counts, *l, false); n > 0; --n) {
      result->AddPair(tpair{l->left, l->right});
      groups.VisitPair(l->left, l->right);
    }
  }
  return result;
}

std::unique_ptr<Exec> OpDifference(const Exec& left, const Exec& right) {
  if (!left.IsGenerator()) Refuse("Error: left generator missing in difference operator", 5);
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  const std::optional<PairCounts> counts = CountsOf(right);
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    if (TimesHeld(right, counts, *l, true) > 0) continue;
    result->AddPair(tpair{l->left, l->right});
    groups.VisitPair(l->left, l->right);
  }
  return result;
}
