/*
 * Carries group definitions between the stored base and temporary relations. Loading prepends a
 * Group filled with the stored members; listing turns a temporary relation's group into groupMark
 * tuples.
 */
#include "GroupCopiers.h"

#include "Environment.h"
#include "TemporaryRelation.h"

void StoredGroupLoader::Visit(const token& t, bool) {
  Group* group = tempo->groups.Prepend(new Group(t));
  List<token>::Iter tail(*group);
  for (const token& member : stored_.Members(t)) tail.InsertBefore(member);
}

void GroupTupleLister::Visit(const token& t, bool) {
  if (tempo == nullptr) return;
  // Each group token is handled once per lister, whichever side it was met on.
  if (!visited_.insert(t.value).second) return;
  if (!stored_) {
    stored_.emplace();
    const Ternary& base = *env.ternary;
    for (int i = 0; i < base.count; ++i) {
      if (base.items[i].rel == groupMark) stored_->insert(base.items[i].left.value);
    }
  }
  if (stored_->count(t.value) != 0) return;
  if (!groups_) groups_.emplace(tempo->groups);
  const Group* group = groups_->Find(t);
  if (group == nullptr) return;
  for (List<token>::Iter it(*group); !it.AtEnd(); it.Next()) {
    out_->push_back(tuple{groupMark, t, it.Get()});
  }
}
