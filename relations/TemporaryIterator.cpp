/*
 * Walks a temporary relation's pair list through its own shared copy, loading each pair's sides as
 * it lands on it. The group variant keeps a member cursor for the left group under comparison.
 * GroupCheck(true) opens it and sets `pending` to the member count, and MatchLeft moves it one
 * member per matching token. GroupCheck(false) succeeds only when the group existed and `pending`
 * is back to zero.
 */
#include "TemporaryIterator.h"

#include "TemporaryRelation.h"

TemporaryIterator::TemporaryIterator(const TemporaryRelation& relation)
    : pairs_(relation.pairs), node_(pairs_) {
  inverted = relation.inverted;
  LoadCurrent();
}

bool TemporaryIterator::Valid() const { return !node_.AtEnd(); }

void TemporaryIterator::Next() {
  node_.Next();
  LoadCurrent();
}

void TemporaryIterator::LoadCurrent() {
  if (node_.AtEnd()) return;
  const tpair& p = node_.Get();
  Load(p.first, p.second);
}

TemporaryGroupIterator::TemporaryGroupIterator(const TemporaryRelation& relation)
    : TemporaryIterator(relation), groups_(relation.groups) {}

MemberCursor TemporaryGroupIterator::FindGroup(const token& g) {
  MemberCursor members = groups_.Members(g);
  pending = members.Size();
  return members;
}

void TemporaryGroupIterator::Feed(PairIterator& accessor, const token& g, bool named) {
  for (MemberCursor m = FindGroup(g); m.Valid(); m.Next()) {
    if (accessor.MatchLeft(m.Current())) ResultGroup(named)->InsertFront(accessor.right);
  }
}

bool TemporaryGroupIterator::MatchLeft(const token& t) {
  if (!IsGroupToken(left)) return TemporaryIterator::MatchLeft(t);
  if (!cursor_.Valid()) {
    // A token arriving after the cursor ran out counts as an extra member, so `pending` ends above
    // zero and the group is rejected.
    ++pending;
  } else if (!(t == cursor_.Current())) {
    cursor_ = MemberCursor();
  } else {
    --pending;
    cursor_.Next();
  }
  return false;
}

bool TemporaryGroupIterator::GroupCheck(bool begin) {
  if (!begin) return groupFound_ && pending == 0;
  cursor_ = groups_.Members(left, &groupFound_);
  pending = cursor_.Size();
  return true;
}
