#include "GroupFoids.h"

#include "IterC.h"
#include "Tempo.h"

void copyFoidT::Visit(const token& t, bool) {
  Group* group = tempo->groups.Prepend(new Group(t));
  List<token>::Iter tail(*group);
  for (IterCGroup stored(t); stored.Valid(); stored.Next()) tail.InsertBefore(stored.right);
}

void copyFoidC::Visit(const token& t, bool) {
  if (tempo == nullptr) return;
  const Group* group = tempo->groups.Find(t);
  if (group == nullptr) return;
  for (List<token>::Iter it(*group); !it.AtEnd(); it.Next()) {
    out_->push_back(tuple{groupMark, t, it.Get()});
  }
}
