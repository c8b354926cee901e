/*
 * Defines the test built-ins, each judging one pair at its single position. Only subset keeps
 * state between calls: a flag that is reset whenever it answers.
 */
#include "BuiltinsTests.h"

#include "BinaryRelation.h"
#include "BuiltinsText.h"

LessThan::LessThan() : Abstract(kTest, "lessthan") {}

int LessThan::Cardinality() const { return 1; }

bool LessThan::Test(const tpair* pair, int) {
  if (pair->first == token() || pair->second == token()) return false;
  return TokenText(pair->first).ToDouble() < TokenText(pair->second).ToDouble();
}

BeginWith::BeginWith() : Abstract(kTest, "beginwith") {}

int BeginWith::Cardinality() const { return 1; }

bool BeginWith::Test(const tpair* pair, int) {
  const String prefix = TokenText(pair->second);
  const String left = TokenText(pair->first);
  // Compares the first prefix-length characters of the left text with the prefix; e.g. "Monday"
  // with "Mon" holds.
  return String(left, prefix.Length()) == prefix;
}

univ::univ() : Abstract(kTest, "universe") {}

int univ::Cardinality() const { return 1; }

bool univ::Test(const tpair*, int) { return true; }

Unequal::Unequal() : Abstract(kTest, "unequal") {}

int Unequal::Cardinality() const { return 1; }

bool Unequal::Test(const tpair* pair, int) { return !(pair->first == pair->second); }

subset::subset() : Abstract(kTest, "subset") {}

int subset::Cardinality() const { return 1; }

bool subset::Aggregate() const { return true; }

bool subset::Test(const tpair* pair, int) {
  // The nullToken pair ends a group: the answer is whether any fed pair had equal sides, and the
  // flag clears for the next group.
  if (pair->first == nullToken) {
    const bool answer = seen;
    seen = false;
    return answer;
  }
  if (pair->first == pair->second) seen = true;
  // Pairs inside a group never hold on their own; only the closing nullToken answers.
  return false;
}
