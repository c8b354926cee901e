/*
 * Keeps a temporary relation as a pair list plus the groups its pairs name. AddPair inserts at the
 * front and drops pairs with nullToken on a side. AddSorted merges extra pairs with the held ones,
 * sorts and dedups them through SortUniquePairs, and refills the list. MakeGroups replaces the
 * pairs with one pair per visible left value, naming a fresh group of its right values. NewIter
 * switches to IterTGroup once any group exists.
 */
#include "Tempo.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Concrete.h"
#include "Environment.h"
#include "GroupFoids.h"
#include "IterT.h"
#include "PairSort.h"

Tempo::Tempo() { name = NextTempToken(); }

int Tempo::Count() const { return static_cast<int>(pairs.Size()); }

std::unique_ptr<IterN> Tempo::NewIter() const {
  if (groups.IsEmpty()) return std::make_unique<IterT>(*this);
  return std::make_unique<IterTGroup>(*this);
}

std::unique_ptr<Exec> Tempo::Clone() const { return std::unique_ptr<Exec>(new Tempo(*this)); }

void Tempo::Assign(const Exec& source) {
  switch (source.Kind()) {
    case kindTemporary: {
      const auto& other = static_cast<const Tempo&>(source);
      pairs = other.pairs;
      groups = other.groups;
      inverted = other.inverted;
      break;
    }
    case kindConcrete: {
      pairs = PairList();
      groups = Groups();
      copyFoidT loader(this);
      for (std::unique_ptr<IterN> it = source.NewIter(); it->Valid(); it->Next()) {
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

void Tempo::AddPair(const tpair& p) {
  if (p.first == nullToken || p.second == nullToken) return;
  pairs.PushFront(p);
}

void Tempo::AddGroupResult(const token& left, Group& g) {
  AddGroupResult(left, g, [this](const tpair& p) { AddPair(p); });
}

void Tempo::Sort(int side, bool descending) {
  PairVector none;
  AddSorted(none, side, descending);
}

void Tempo::AddSorted(PairVector& added, int side, bool descending) {
  // The visible side maps to a stored one. Not inverted with side 1 gives pairOrder 1; inverted
  // with side 1 reads the stored second and gives 2.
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

void Tempo::MakeGroups() {
  if (!groups.IsEmpty()) return;
  const GroupNamingBatch naming;
  Sort(1, true);
  const PairList kept = pairs;
  pairs = PairList();
  token previous = nullToken;
  Group* current = nullptr;
  for (PairList::Iter it(kept); !it.AtEnd(); it.Next()) {
    const tpair& p = it.Get();
    const token key = inverted ? p.second : p.first;
    const token value = inverted ? p.first : p.second;
    // The sort makes each key's pairs a single run, so a new group starts only when the key
    // changes.
    if (current == nullptr || !(key == previous)) {
      current = groups.Prepend(new Group(NewGroupToken()));
      AddPair(tpair{key, current->name});
      previous = key;
    }
    current->InsertFront(value);
  }
  // The new pairs were built in visible order, key first, so the relation is no longer inverted.
  inverted = false;
}
