#include "Iter.h"

void IterN::Feed(IterN&, const token&, bool) {}

bool IterN::MatchLeft(const token& t) { return left == t; }

bool IterN::Contains(IterN& other) { return left == other.left && right == other.right; }

bool IterN::GroupCheck(bool begin) { return begin; }

Group* IterN::ResultGroup(bool named) {
  if (!result) result = std::make_unique<Group>();
  if (named && result->IsEmpty()) result->name = NewGroupToken();
  return result.get();
}

bool IterN::MatchAgainst(IterN& source, bool useLeft) {
  const token t = useLeft ? source.left : source.right;
  if (!IsGroupToken(t)) return MatchLeft(t);
  const bool named = GroupCheck(true);
  source.Feed(*this, t, named);
  return GroupCheck(false);
}

void IterN::Load(const token& storedLeft, const token& storedRight) {
  left = inverted ? storedRight : storedLeft;
  right = inverted ? storedLeft : storedRight;
}
