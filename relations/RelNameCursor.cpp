/*
 * Walks the ternary base slot by slot from `index` and stops at each relation name not met before;
 * Field then reads the tuple at the slot where Next stopped.
 */
#include "RelNameCursor.h"

#include "Environment.h"

bool RelNameCursor::Next() {
  const Ternary& base = *env.ternary;
  for (; index < base.count; ++index) {
    const token rel = base.items[index].rel;
    if (rel == token()) continue;
    // A repeated Next starts at the same slot, but its name is now in seen_, so the loop steps
    // past it.
    if (seen_.insert(rel.value).second) return true;
  }
  return false;
}

token RelNameCursor::Field(int position) const {
  const Ternary& base = *env.ternary;
  if (index < 0 || index >= base.count) return token();
  const tuple& t = base.items[index];
  switch (position) {
    case 1:
      return t.rel;
    case 2:
      return t.left;
    case 3:
      return t.right;
    default:
      return token();
  }
}
