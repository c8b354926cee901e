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

int Tempo::Count() const {
  int n = 0;
  for (List<tpair>::Iter it(pairs); !it.AtEnd(); it.Next()) ++n;
  return n;
}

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
      pairs = List<tpair>();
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
  pairs.Detach();
  List<tpair>::Iter front(pairs);
  front.InsertBefore(p);
}

void Tempo::AddGroupResult(const token& left, Group& g) {
  AddGroupResult(left, g, [this](const tpair& p) { AddPair(p); });
}

void Tempo::Sort(int side, bool descending) {
  std::vector<tpair> none;
  AddSorted(none, side, descending);
}

void Tempo::AddSorted(std::vector<tpair>& added, int side, bool descending) {
  env.pairOrder = inverted == (side == 2) ? 1 : 2;
  // The list order: the added pairs newest first, then the pairs held.
  std::reverse(added.begin(), added.end());
  const int held = Count();
  if (held > 0) {
    added.reserve(added.size() + static_cast<std::size_t>(held));
    for (List<tpair>::Iter it(pairs); !it.AtEnd(); it.Next()) added.push_back(it.Get());
  }
  // Emptying changes the list: one shared with a copy is made private first,
  // which announces the copy like every other change of a shared list. The
  // old elements are freed before the sorted ones are made.
  pairs.Detach();
  pairs = List<tpair>();
  SortUniquePairs(added);
  if (descending) std::reverse(added.begin(), added.end());
  TakeSequence(added);
}

void Tempo::TakeSequence(std::vector<tpair>& sequence) {
  // Built back to front; whenever half of the vector is unused it is
  // reallocated at its size, so the pairs are never held twice in full.
  constexpr std::size_t kReleaseFrom = 4096;
  while (!sequence.empty()) {
    List<tpair>::Iter(pairs).InsertBefore(sequence.back());
    sequence.pop_back();
    if (sequence.capacity() >= kReleaseFrom && sequence.size() < sequence.capacity() / 2) {
      sequence.shrink_to_fit();
    }
  }
  std::vector<tpair>().swap(sequence);
}

void Tempo::MakeGroups() {
  if (!groups.IsEmpty()) return;
  const GroupNamingBatch naming;
  Sort(1, true);
  const List<tpair> kept = pairs;
  pairs = List<tpair>();
  token previous = nullToken;
  Group* current = nullptr;
  for (List<tpair>::Iter it(kept); !it.AtEnd(); it.Next()) {
    const tpair& p = it.Get();
    const token key = inverted ? p.second : p.first;
    const token value = inverted ? p.first : p.second;
    if (current == nullptr || !(key == previous)) {
      current = groups.Prepend(new Group(NewGroupToken()));
      AddPair(tpair{key, current->name});
      previous = key;
    }
    current->InsertFront(value);
  }
  inverted = false;
}
