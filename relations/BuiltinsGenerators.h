// Built-in generator relations: a fixed list of pairs, one per position.
//
// `Weekdays` relates the numbers 1 to 7 to the day names; `empty` has no
// positions at all, so every question about it answers false or nullToken.
// Both are stateless and owned by the registry.
#pragma once

#include "Abstract.h"

struct Weekdays : Abstract {
  Weekdays();
  int Cardinality() const override;
  // (index + 1, day name) for positions 0 to 6, Monday first.
  tpair Pair(int index) override;
};

struct empty : Abstract {
  empty();
};
