/*
 * Default PairIterator behaviour: plain equality for matching, a group check that echoes its begin
 * flag, and MatchAgainst driving the group protocol.
 */
#include "Iter.h"

void PairIterator::Feed(PairIterator&, const token&, bool) {}

bool PairIterator::MatchLeft(const token& t) { return left == t; }

bool PairIterator::Contains(PairIterator& other) {
  return left == other.left && right == other.right;
}

bool PairIterator::GroupCheck(bool begin) { return begin; }

Group* PairIterator::ResultGroup(bool named) {
  if (!result) result = std::make_unique<Group>();
  // A name is given only while the group has no members, so a filled group is never renamed.
  if (named && result->IsEmpty()) result->name = NewGroupToken();
  return result.get();
}

bool PairIterator::MatchAgainst(PairIterator& source, bool useLeft) {
  const token t = useLeft ? source.left : source.right;
  if (!IsGroupToken(t)) return MatchLeft(t);
  const bool named = GroupCheck(true);
  source.Feed(*this, t, named);
  return GroupCheck(false);
}

void PairIterator::Load(const token& storedLeft, const token& storedRight) {
  left = inverted ? storedRight : storedLeft;
  right = inverted ? storedLeft : storedRight;
}
