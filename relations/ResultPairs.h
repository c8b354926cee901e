// ResultPairs: the pairs an operator adds to a result that it sorts at the
// end, gathered in a vector and put into the result's list in one go, so
// that no list element is made for a pair the sort drops.
//
// Holds a reference to the result, which must outlive it; the result's
// groups are filled directly.
#pragma once

#include <cstddef>

#include "Exec.h"
#include "PairList.h"
#include "Tempo.h"
#include "WorkMeter.h"

class ResultPairs {
 public:
  explicit ResultPairs(Tempo& result) : result_(result) {}

  // As Tempo::AddPair: pairs with nullToken on a side are ignored.
  void Add(const tpair& p) {
    workMeter::Tick();
    if (p.first == nullToken || p.second == nullToken) return;
    added_.push_back(p);
  }
  // Makes room for `more` further pairs.
  void Reserve(std::size_t more) { added_.reserve(added_.size() + more); }
  // As Tempo::AddGroupResult.
  void AddGroupResult(const token& left, Group& g) {
    result_.AddGroupResult(left, g, [this](const tpair& p) { Add(p); });
  }
  // As Tempo::AddPair of every pair added, in order, then Sort(1, false).
  void Sort() { result_.AddSorted(added_, 1, false); }

 private:
  Tempo& result_;
  PairVector added_;
};
