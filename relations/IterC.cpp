/*
 * Walks the shared ternary store's items whose relation equals this one, in store order, loading
 * each item's left and right. IterCGroup narrows that walk to group-mark items whose left is one
 * group, giving that group's members. In the group protocol, GroupCheck(true) opens such a walk
 * over the current left group, MatchLeft checks each offered member against it in order, and
 * GroupCheck(false) accepts only when both sides run out together.
 */
#include "IterC.h"

#include "Concrete.h"
#include "Environment.h"
#include "Log.h"

IterC::IterC(const Concrete& relation) : IterC(relation.name, relation.inverted) {}

IterC::IterC(const token& relationName, bool invert) : relation(relationName) {
  inverted = invert;
  Seek();
}

IterC::~IterC() = default;

bool IterC::Valid() const { return index < env.ternary->count; }

void IterC::Next() {
  ++index;
  Seek();
}

void IterC::Seek() {
  const Ternary& base = *env.ternary;
  while (index < base.count && !(base.items[index].rel == relation)) ++index;
  // Loads only when a matching item was found, so a finished walk keeps its last pair.
  if (index < base.count) Load(base.items[index].left, base.items[index].right);
}

void IterC::Feed(IterN& accessor, const token& g, bool named) {
  accessor.stop = false;
  bool early = false;
  for (IterCGroup members(g); members.Valid(); members.Next()) {
    const bool matched = accessor.MatchLeft(members.right);
    // The accessor's stop is checked before its match is used, so a member that stopped it adds
    // nothing, and the stop carries over to this iterator.
    if (accessor.stop) {
      early = true;
      break;
    }
    if (matched) ResultGroup(named)->InsertFront(accessor.right);
  }
  stop = early;
}

bool IterC::MatchLeft(const token& t) {
  if (!IsGroupToken(left)) return IterN::MatchLeft(t);
  if (!sub || !sub->Valid()) {
    stop = true;  // the source's group has a member more
  } else if (t == sub->right) {
    sub->Next();
  } else {
    sub->stop = true;  // mismatch
  }
  return false;
}

bool IterC::GroupCheck(bool begin) {
  if (begin) {
    stop = false;
    if (IsGroupToken(left)) {
      sub = std::make_unique<IterCGroup>(left);
    } else {
      sub.reset();
    }
    return true;
  }
  // A mismatch has set sub's stop; otherwise both sides must end together.
  if (!sub || sub->stop) return false;
  if (sub->Valid()) {
    logStream() << "... tokens remain in group in r2\n";
    return false;
  }
  if (stop) {
    logStream() << "... tokens remain in group in r1\n";
    return false;
  }
  return true;
}

IterCGroup::IterCGroup(const token& g) : IterC(groupMark, false), group(g) { SeekGroup(); }

void IterCGroup::Next() {
  IterC::Next();
  SeekGroup();
}

void IterCGroup::SeekGroup() {
  while (Valid() && !(left == group)) {
    ++index;
    Seek();
  }
}
