// RelNameCursor: walks the distinct relation names of the ternary base in
// the order of their first appearance, skipping erased slots.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "Token.h"

class RelNameCursor {
 public:
  // Moves to the first tuple at or after `index` whose `rel` is not the
  // empty word and not yet returned; false at the end of the base.
  bool Next();
  // Token 1 (`rel`), 2 (`left`) or 3 (`right`) of the tuple at `index`; the
  // empty word for any other position or past the end.
  token Field(int position) const;

  int index = 0;

 private:
  std::unordered_set<std::uint32_t> seen_;  // the values of the names returned
};
