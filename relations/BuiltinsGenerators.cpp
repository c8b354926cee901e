/*
 * Defines the generator built-ins: Weekdays builds its pair from the position on each call, and
 * empty keeps the base's zero positions.
 */
#include "BuiltinsGenerators.h"

#include "BuiltinsText.h"

namespace {
const char* const kDayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
constexpr int kDays = 7;
}  // namespace

Weekdays::Weekdays() : Abstract(kGenerator, "weekdays") {}

int Weekdays::Cardinality() const { return kDays; }

tpair Weekdays::Pair(int index) {
  // Positions outside 0 to 6 get the base's no-pair answer.
  if (index < 0 || index >= kDays) return Abstract::Pair(index);
  tpair p;
  p.first = WordToken(String(index + 1));
  p.second = WordToken(kDayNames[index]);
  return p;
}

empty::empty() : Abstract(kGenerator, "empty") {}
