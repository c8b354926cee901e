/*
 * Reads one stored relation straight from the ternary base. Seek skips to the next slot named
 * `relation` and loads it, so Valid only has to check `index`. For group comparisons,
 * GroupCheck(true) opens `sub` on the current left group. Each MatchLeft then consumes one member,
 * and GroupCheck(false) accepts only when both sides ended together.
 */
#include "StoredIterator.h"

#include "Concrete.h"
#include "Environment.h"
#include "Log.h"

StoredIterator::StoredIterator(const Concrete& relation)
    : StoredIterator(relation.name, relation.inverted) {}

StoredIterator::StoredIterator(const token& relationName, bool invert) : relation(relationName) {
  inverted = invert;
  // Seeking at once means a new iterator is valid exactly when the relation has a tuple.
  Seek();
}

StoredIterator::~StoredIterator() = default;

bool StoredIterator::Valid() const { return index < env.ternary->count; }

void StoredIterator::Next() {
  ++index;
  Seek();
}

void StoredIterator::Seek() {
  const Ternary& base = *env.ternary;
  while (index < base.count && !(base.items[index].rel == relation)) ++index;
  if (index < base.count) Load(base.items[index].left, base.items[index].right);
}

void StoredIterator::Feed(PairIterator& accessor, const token& g, bool named) {
  accessor.stop = false;
  bool early = false;
  for (StoredGroupIterator members(g); members.Valid(); members.Next()) {
    const bool matched = accessor.MatchLeft(members.right);
    if (accessor.stop) {
      early = true;
      break;
    }
    if (matched) ResultGroup(named)->InsertFront(accessor.right);
  }
  // `stop` tells the caller that the accessor cut the walk short before every member of `g` was
  // offered.
  stop = early;
}

bool StoredIterator::MatchLeft(const token& t) {
  if (!IsGroupToken(left)) return PairIterator::MatchLeft(t);
  if (!sub || !sub->Valid()) {
    stop = true;  // the source's group has a member more
  } else if (t == sub->right) {
    sub->Next();
  } else {
    sub->stop = true;  // mismatch
  }
  return false;
}

bool StoredIterator::GroupCheck(bool begin) {
  if (begin) {
    stop = false;
    if (IsGroupToken(left)) {
      sub = std::make_unique<StoredGroupIterator>(left);
    } else {
      sub.reset();
    }
    return true;
  }
  // A mismatch has set sub->stop, and a non-group left leaves `sub` empty; neither case counts as
  // equal groups.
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

StoredGroupIterator::StoredGroupIterator(const token& g)
    : StoredIterator(groupMark, false), group(g) {
  SeekGroup();
}

void StoredGroupIterator::Next() {
  StoredIterator::Next();
  SeekGroup();
}

void StoredGroupIterator::SeekGroup() {
  while (Valid() && !(left == group)) {
    ++index;
    Seek();
  }
}
