// ResultPairs: the pairs an operator adds to a result that it sorts at the
// end, gathered in a vector and put into the result's list in one go, so
// that no list element is made for a pair the sort drops.
//
// Holds a reference to the result, which must outlive it; the result's
// groups are filled directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "BinaryRelation.h"
#include "Iter.h"
#include "PairList.h"
#include "TemporaryRelation.h"
#include "WorkMeter.h"

class ResultPairs {
 public:
  explicit ResultPairs(TemporaryRelation& result) : result_(result) {}

  // As TemporaryRelation::AddPair: pairs with nullToken on a side are ignored.
  void Add(const tpair& p) {
    workMeter::Tick();
    if (p.first == nullToken || p.second == nullToken) return;
    added_.push_back(p);
  }
  // Appends every pair a walk over `relation` gives, nullToken or not, with
  // room made for `count` of them first, and counts them as work; answers
  // where they start in Added(). DropNullPairsFrom must follow once they
  // have been looked at.
  std::size_t AppendWalk(const BinaryRelation& relation, std::size_t count) {
    const std::size_t from = added_.size();
    Reserve(count);
    for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
      added_.push_back(tpair{it->left, it->right});
    }
    workMeter::Tick(static_cast<std::int64_t>(added_.size() - from));
    return from;
  }
  // The pairs added so far, in their order.
  const PairVector& Added() const { return added_; }
  // Drops the pairs from `from` on that Add would have ignored, keeping the
  // order of the others.
  void DropNullPairsFrom(std::size_t from) {
    std::size_t kept = from;
    for (std::size_t i = from; i < added_.size(); ++i) {
      const tpair p = added_[i];
      if (p.first != nullToken && p.second != nullToken) added_[kept++] = p;
    }
    added_.resize(kept);
  }
  // Makes room for `more` further pairs.
  void Reserve(std::size_t more) { added_.reserve(added_.size() + more); }
  // As TemporaryRelation::AddGroupResult.
  void AddGroupResult(const token& left, Group& g) {
    result_.AddGroupResult(left, g, [this](const tpair& p) { Add(p); });
  }
  // As TemporaryRelation::AddPair of every pair added, in order, then Sort(1, false).
  void Sort() { result_.AddSorted(added_, 1, false); }

 private:
  TemporaryRelation& result_;
  PairVector added_;
};
