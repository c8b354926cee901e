/*
 * Moves groups into and out of a temporary relation. copyFoidT prepends a group filled from
 * IterCGroup; copyFoidC lists groupMark tuples for tempo's groups that are not yet stored.
 */
#include "GroupFoids.h"

#include <algorithm>

#include "Environment.h"
#include "IterC.h"
#include "Tempo.h"

void copyFoidT::Visit(const token& t, bool) {
  Group* group = tempo->groups.Prepend(new Group(t));
  List<token>::Iter tail(*group);
  for (IterCGroup stored(t); stored.Valid(); stored.Next()) tail.InsertBefore(stored.right);
}

namespace {

bool IsStoredGroup(const token& t) {
  const Ternary& base = *env.ternary;
  for (int i = 0; i < base.count; ++i) {
    if (base.items[i].rel == groupMark && base.items[i].left == t) return true;
  }
  return false;
}

}  // namespace

void copyFoidC::Visit(const token& t, bool) {
  if (tempo == nullptr) return;
  if (std::find(visited_.begin(), visited_.end(), t) != visited_.end()) return;
  visited_.push_back(t);
  // Each new token costs a full scan of the base; a stored group is skipped so its members are not
  // written twice.
  if (IsStoredGroup(t)) return;
  const Group* group = tempo->groups.Find(t);
  if (group == nullptr) return;
  for (List<token>::Iter it(*group); !it.AtEnd(); it.Next()) {
    out_->push_back(tuple{groupMark, t, it.Get()});
  }
}
