// The operators as plain nested walks, for comparing the engine's operators
// with: every right operand is walked anew for every left pair and asked
// through the group protocol, pairs go to a plain vector in list order,
// group definitions are found by walking lists, group words are told by
// decoding them, and sorting drops repeats before a stable sort with
// tpair's operator<. Only the iterators are the engine's own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "BinaryRelation.h"
#include "Concrete.h"
#include "Environment.h"
#include "Group.h"
#include "Iter.h"
#include "Log.h"
#include "ProjectionSide.h"
#include "TemporaryRelation.h"

namespace plain {

inline bool IsGroupWord(const token& t) { return String(env.vocab->Decode(t), 2) == "_G"; }

// A result being built: `pairs` in list order (newest first), `groups` in
// list order.
struct Result {
  std::vector<tpair> pairs;
  std::vector<Group> groups;
  bool inverted = false;

  void AddPair(const tpair& p) {
    if (p.first == nullToken || p.second == nullToken) return;
    pairs.insert(pairs.begin(), p);
  }

  void AddGroupResult(const token& left, Group& g) {
    if (left == nullToken) return;
    if (g.name == token()) {
      for (List<token>::Iter it(g); !it.AtEnd(); it.Next()) AddPair(tpair{left, it.Get()});
    } else {
      groups.insert(groups.begin(), g);
      AddPair(tpair{left, g.name});
    }
    static_cast<List<token>&>(g) = List<token>();
  }

  // OperandGroupCopier::Visit for a group word `t` of a pair taken from `operand`:
  // the operand's definition with the members in reverse order, unless the
  // result holds a group of that name.
  void CopyGroup(const BinaryRelation& operand, const token& t) {
    for (const Group& g : groups) {
      if (g.name == t) return;
    }
    Group copy(t);
    if (operand.Kind() == kindTemporary) {
      const Group* found = nullptr;
      for (Groups::Iter it(static_cast<const TemporaryRelation&>(operand).groups); !it.AtEnd();
           it.Next()) {
        if (it.Get().name == t) {
          found = &it.Get();
          break;
        }
      }
      if (found == nullptr) {
        logStream() << "Referenced group item " << env.vocab->Decode(t)
                    << " not found in operand\n";
      } else {
        for (List<token>::Iter m(*found); !m.AtEnd(); m.Next()) copy.InsertFront(m.Get());
      }
    } else if (operand.Kind() == kindConcrete) {
      const Ternary& base = *env.ternary;
      for (int i = 0; i < base.count; ++i) {
        if (base.items[i].rel == groupMark && base.items[i].left == t) {
          copy.InsertFront(base.items[i].right);
        }
      }
    }
    groups.insert(groups.begin(), copy);
  }

  void CopyGroupsOf(const BinaryRelation& operand, const token& left, const token& right) {
    if (IsGroupWord(left)) CopyGroup(operand, left);
    if (IsGroupWord(right)) CopyGroup(operand, right);
  }

  // Sort(side, descending) of a relation that is `inverted` or not.
  void Sort(bool inverted, int side, bool descending) {
    env.pairOrder = inverted == (side == 2) ? 1 : 2;
    std::vector<tpair> kept;
    std::set<std::uint64_t> seen;
    for (const tpair& p : pairs) {
      if (seen.insert(std::uint64_t{p.first.value} << 32 | p.second.value).second) {
        kept.push_back(p);
      }
    }
    std::stable_sort(kept.begin(), kept.end());
    if (descending) std::reverse(kept.begin(), kept.end());
    pairs = kept;
  }
};

inline Result Compose(const BinaryRelation& left, const BinaryRelation& right) {
  Result out;
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    for (auto f = right.NewIter(); f->Valid(); f->Next()) {
      if (!f->MatchAgainst(*c, false)) continue;
      out.AddPair(tpair{c->left, f->right});
      if (IsGroupWord(c->left)) out.CopyGroup(left, c->left);
      if (IsGroupWord(f->right)) out.CopyGroup(right, f->right);
    }
    if (c->result && !c->result->IsEmpty()) out.AddGroupResult(c->left, *c->result);
  }
  out.Sort(false, 1, false);
  return out;
}

inline Result Union(const BinaryRelation& left, const BinaryRelation& right) {
  Result out;
  for (const BinaryRelation* operand : {&left, &right}) {
    for (auto it = operand->NewIter(); it->Valid(); it->Next()) {
      out.AddPair(tpair{it->left, it->right});
      out.CopyGroupsOf(*operand, it->left, it->right);
    }
  }
  out.Sort(false, 1, false);
  return out;
}

// Intersection (`keepHeld`) or difference.
inline Result Filter(const BinaryRelation& left, const BinaryRelation& right, bool keepHeld) {
  Result out;
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    int held = 0;
    for (auto r = right.NewIter(); r->Valid() && (keepHeld || held == 0); r->Next()) {
      if (r->Contains(*l)) ++held;
    }
    for (int n = keepHeld ? held : held == 0 ? 1 : 0; n > 0; --n) {
      out.AddPair(tpair{l->left, l->right});
      out.CopyGroupsOf(left, l->left, l->right);
    }
  }
  return out;
}

inline Result Project(const BinaryRelation& x, ProjectionSide side) {
  Result out;
  for (auto it = x.NewIter(); it->Valid(); it->Next()) {
    const token v = side == ProjectionSide::Left ? it->left : it->right;
    out.AddPair(tpair{v, v});
    out.CopyGroupsOf(x, it->left, it->right);
  }
  out.Sort(false, 1, false);
  return out;
}

// Grouping: the relation as TemporaryRelation::Assign loads it, then, unless it has
// groups, one new group per visible left value (TemporaryRelation::MakeGroups).
inline Result GroupOf(const BinaryRelation& x) {
  TemporaryRelation loaded;
  loaded.Assign(x);
  Result out;
  for (PairList::Iter it(loaded.pairs); !it.AtEnd(); it.Next()) out.pairs.push_back(it.Get());
  for (Groups::Iter it(loaded.groups); !it.AtEnd(); it.Next()) out.groups.push_back(it.Get());
  if (!out.groups.empty()) {
    out.inverted = loaded.inverted;
    return out;
  }
  // A temporary relation is loaded by sharing its lists: sorting makes the
  // pairs private and the first new group the group list, each announced.
  const bool shared = x.Kind() == kindTemporary;
  if (shared) *listCopyNotice() << "List will be copied on non-const operation\n";
  out.Sort(loaded.inverted, 1, true);
  const std::vector<tpair> sorted = out.pairs;
  if (shared && !sorted.empty())
    *listCopyNotice() << "List will be copied on non-const operation\n";
  out.pairs.clear();
  token previous = nullToken;
  bool any = false;
  for (const tpair& p : sorted) {
    const token key = loaded.inverted ? p.second : p.first;
    const token value = loaded.inverted ? p.first : p.second;
    if (!any || !(key == previous)) {
      out.groups.insert(out.groups.begin(), Group(NewGroupToken()));
      out.AddPair(tpair{key, out.groups.front().name});
      previous = key;
      any = true;
    }
    out.groups.front().InsertFront(value);
  }
  return out;
}

}  // namespace plain
