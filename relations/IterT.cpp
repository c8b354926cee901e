/*
 * Walks a temporary relation's pair list in order. IterTGroup adds the group protocol: `pending`
 * counts the current left group's members not yet matched, so GroupCheck(false) succeeds only when
 * the group exists and all members matched in order with none extra.
 */
#include "IterT.h"

#include "Tempo.h"

IterT::IterT(const Tempo& relation) : pairs_(relation.pairs), node_(pairs_) {
  inverted = relation.inverted;
  LoadCurrent();
}

bool IterT::Valid() const { return !node_.AtEnd(); }

void IterT::Next() {
  node_.Next();
  LoadCurrent();
}

void IterT::LoadCurrent() {
  if (node_.AtEnd()) return;
  const tpair& p = node_.Get();
  Load(p.first, p.second);
}

IterTGroup::IterTGroup(const Tempo& relation) : IterT(relation), groups_(relation.groups) {}

MemberCursor IterTGroup::FindGroup(const token& g) {
  MemberCursor members = groups_.Members(g);
  pending = members.Size();
  return members;
}

void IterTGroup::Feed(IterN& accessor, const token& g, bool named) {
  for (MemberCursor m = FindGroup(g); m.Valid(); m.Next()) {
    if (accessor.MatchLeft(m.Current())) ResultGroup(named)->InsertFront(accessor.right);
  }
}

bool IterTGroup::MatchLeft(const token& t) {
  if (!IsGroupToken(left)) return IterT::MatchLeft(t);
  if (!cursor_.Valid()) {
    // An extra offered member raises pending above zero.
    ++pending;
  } else if (!(t == cursor_.Current())) {
    // After a mismatch, the unmatched member keeps pending above zero.
    cursor_ = MemberCursor();
  } else {
    --pending;
    cursor_.Next();
  }
  return false;
}

bool IterTGroup::GroupCheck(bool begin) {
  if (!begin) return groupFound_ && pending == 0;
  cursor_ = groups_.Members(left, &groupFound_);
  pending = cursor_.Size();
  return true;
}
