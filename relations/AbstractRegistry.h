// Filling and listing the registry of built-in relations.
#pragma once

#include <ostream>

// Creates the fifteen built-ins and inserts each at the front of `registry`
// (so the list runs from the last created back to the first), then writes
// the registry listing to the log stream. The built-ins are created only on
// the first call; every call writes the listing.
void RegisterAbstracts();

// Writes the header line and one line "name eval cardinality" per built-in,
// in registry order.
void ListRegistry(std::ostream& os);
