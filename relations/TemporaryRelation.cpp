/*
 * Implements the in-memory relation on a copy-on-write pair list. AddPair pushes to the front, so
 * unsorted pairs run newest first. AddSorted is the single sorting path: it folds pending and held
 * pairs into one vector, sorts and dedups it, then gives it back to the list. MakeGroups builds on
 * Sort, and Assign either shares another temporary's lists or reloads a stored relation pair by
 * pair.
 */
#include "TemporaryRelation.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Concrete.h"
#include "Environment.h"
#include "GroupCopiers.h"
#include "PairSort.h"
#include "TemporaryIterator.h"

TemporaryRelation::TemporaryRelation() { name = NextTempToken(); }

int TemporaryRelation::Count() const { return static_cast<int>(pairs.Size()); }

std::unique_ptr<PairIterator> TemporaryRelation::NewIter() const {
  if (groups.IsEmpty()) return std::make_unique<TemporaryIterator>(*this);
  return std::make_unique<TemporaryGroupIterator>(*this);
}

std::unique_ptr<BinaryRelation> TemporaryRelation::Clone() const {
  return std::unique_ptr<BinaryRelation>(new TemporaryRelation(*this));
}

void TemporaryRelation::Assign(const BinaryRelation& source) {
  switch (source.Kind()) {
    case kindTemporary: {
      const auto& other = static_cast<const TemporaryRelation&>(source);
      pairs = other.pairs;
      groups = other.groups;
      inverted = other.inverted;
      break;
    }
    case kindConcrete: {
      pairs = PairList();
      groups = Groups();
      // Group tokens on either side go to the loader, so the stored groups they name come along
      // with the pairs.
      StoredGroupLoader loader(this);
      for (std::unique_ptr<PairIterator> it = source.NewIter(); it->Valid(); it->Next()) {
        const token l = it->left;
        const token r = it->right;
        AddPair(tpair{l, r});
        if (IsGroupToken(l)) loader.Visit(l, true);
        if (IsGroupToken(r)) loader.Visit(r, false);
      }
      inverted = false;
      break;
    }
    default:
      break;
  }
}

void TemporaryRelation::AddPair(const tpair& p) {
  if (p.first == nullToken || p.second == nullToken) return;
  pairs.PushFront(p);
}

void TemporaryRelation::AddGroupResult(const token& left, Group& g) {
  AddGroupResult(left, g, [this](const tpair& p) { AddPair(p); });
}

void TemporaryRelation::Sort(int side, bool descending) {
  PairVector none;
  AddSorted(none, side, descending);
}

void TemporaryRelation::AddSorted(PairVector& added, int side, bool descending) {
  // Picks the stored element to sort on. Side 2 of a plain relation gives pairOrder 2, while side
  // 2 of an inverted one gives 1, since its visible right is the stored first.
  env.pairOrder = inverted == (side == 2) ? 1 : 2;
  // The list order: the added pairs newest first, then the pairs held.
  std::reverse(added.begin(), added.end());
  pairs.AppendTo(added);
  // Emptying changes the list: one shared with a copy is let go and the
  // copy announced like every other change of a shared list. The old
  // pairs are freed before the sort.
  pairs.Clear();
  SortUniquePairs(added);
  pairs.Take(added, !descending);
}

void TemporaryRelation::MakeGroups() {
  if (!groups.IsEmpty()) return;
  const GroupNamingBatch naming;
  // Sorting first brings all pairs of one visible left value together and removes duplicate pairs,
  // so no value enters a group twice.
  Sort(1, true);
  const PairList kept = pairs;
  pairs = PairList();
  token previous = nullToken;
  Group* current = nullptr;
  for (PairList::Iter it(kept); !it.AtEnd(); it.Next()) {
    const tpair& p = it.Get();
    const token key = inverted ? p.second : p.first;
    const token value = inverted ? p.first : p.second;
    if (current == nullptr || !(key == previous)) {
      // Pairs (a, x), (a, y), (b, z) yield two groups, x and y under a and z under b, plus the
      // pairs (a, g1) and (b, g2).
      current = groups.Prepend(new Group(NewGroupToken()));
      AddPair(tpair{key, current->name});
      previous = key;
    }
    current->InsertFront(value);
  }
  inverted = false;
}
