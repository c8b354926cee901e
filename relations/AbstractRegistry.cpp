/*
 * Creates the built-in relations once, keeps them in the registry, and writes one line per
 * built-in through the Abstract output operator.
 */
#include "AbstractRegistry.h"

#include "Abstract.h"
#include "BuiltinsFunctions.h"
#include "BuiltinsGenerators.h"
#include "BuiltinsInteractive.h"
#include "BuiltinsTests.h"
#include "Log.h"

void RegisterAbstracts() {
  // Only an empty registry is filled, so repeated calls add no duplicates; prepending puts card,
  // created last, at the head, where FindAbstract starts its search.
  if (registry.IsEmpty()) {
    registry.Prepend(new Weekdays);
    registry.Prepend(new Sum);
    registry.Prepend(new Sqrt);
    registry.Prepend(new LessThan);
    registry.Prepend(new entry);
    registry.Prepend(new check);
    registry.Prepend(new BeginWith);
    registry.Prepend(new vocab);
    registry.Prepend(new univ);
    registry.Prepend(new Unequal);
    registry.Prepend(new subset);
    registry.Prepend(new expand);
    registry.Prepend(new Equal);
    registry.Prepend(new empty);
    registry.Prepend(new card);
  }
  ListRegistry(logStream());
}

void ListRegistry(std::ostream& os) {
  os << "\nAbstract registry (name, eval, cardinality):\n";
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next()) os << it.Get() << '\n';
}
