/*
 * Gives the base answers a built-in inherits (no positions, not aggregate, no pair, no value, no
 * membership) and defines the registry list.
 */
#include "Abstract.h"

#include "BinaryRelation.h"

List<Abstract> registry;

Abstract::Abstract(int evalClass, const char* registeredName)
    : eval(evalClass), name(registeredName) {}

int Abstract::Cardinality() const { return 0; }

bool Abstract::Aggregate() const { return false; }

// Both sides nullToken; Weekdays falls back to this outside its seven positions.
tpair Abstract::Pair(int) { return tpair{nullToken, nullToken}; }

token Abstract::Apply(const token*, int) { return nullToken; }

token Abstract::ApplyInverse(const token*, int) { return nullToken; }

bool Abstract::Test(const tpair*, int) { return false; }

std::ostream& operator<<(std::ostream& os, const Abstract& a) {
  return os << a.name << ' ' << a.eval << ' ' << a.Cardinality();
}
