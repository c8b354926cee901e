// TemporaryRelation: a temporary relation, a list of pairs held in memory together with
// the groups its pairs name. Every operator result is one.
//
// Owns `pairs` and `groups`; clones share both lists copy-on-write until one
// side changes them. Pairs are held newest first until the relation is
// sorted; an unsorted relation may hold a pair more than once.
#pragma once

#include <vector>

#include "BinaryRelation.h"
#include "Group.h"
#include "PairList.h"

class TemporaryRelation : public BinaryRelation {
 public:
  PairList pairs;
  Groups groups;

  // Takes the next temporary name ("0" to "9" in a cycle).
  TemporaryRelation();

  int Kind() const override { return kindTemporary; }
  int Count() const override;
  std::unique_ptr<PairIterator> NewIter() const override;
  std::unique_ptr<BinaryRelation> Clone() const override;
  // From a TemporaryRelation: shares its lists and takes its `inverted` flag. From a
  // Concrete: loads its pairs (reverse stored order) and the stored groups
  // they name. Any other kind leaves this relation unchanged.
  void Assign(const BinaryRelation& source) override;

  // Inserts `p` at the front; pairs with nullToken on a side are ignored.
  void AddPair(const tpair& p);
  // Adds the group collected for `left`: a named group becomes one pair and
  // a group definition, an unnamed one a pair per member. Empties `g`'s
  // members (its name stays). Does nothing when `left` is nullToken.
  void AddGroupResult(const token& left, Group& g);
  // As AddGroupResult, handing the pairs to `add` instead of AddPair.
  template <class AddFn>
  void AddGroupResult(const token& left, Group& g, AddFn add);
  // Orders the pairs with the visible side `side` (1 or 2) leading,
  // ascending unless `descending`, and drops duplicate pairs.
  void Sort(int side, bool descending);
  // As AddPair of every pair of `added` in order, then Sort(side,
  // descending), without making list elements for the pairs the sort drops.
  // Precondition: no pair of `added` has nullToken on a side (AddPair would
  // ignore it; ResultPairs::Add already does). Empties `added`.
  void AddSorted(PairVector& added, int side, bool descending);
  // One pair per distinct visible left value whose right side names a new
  // group of that value's right values. Nothing when groups exist already.
  void MakeGroups();

 private:
  TemporaryRelation(const TemporaryRelation&) = default;
};

template <class AddFn>
void TemporaryRelation::AddGroupResult(const token& left, Group& g, AddFn add) {
  if (left == nullToken) return;
  if (g.name == token()) {
    for (List<token>::Iter it(g); !it.AtEnd(); it.Next()) add(tpair{left, it.Get()});
  } else {
    groups.Prepend(new Group(g));
    add(tpair{left, g.name});
  }
  static_cast<List<token>&>(g) = List<token>();
}
