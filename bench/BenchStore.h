// Setting up the one store (env) for a benchmark.
#pragma once

#include <sstream>
#include <string>

#include "Environment.h"
#include "List.h"

// The store emptied, with room for `entries` vocabulary entries and `tuples`
// tuples. The notice of copied shared lists is silenced to keep the report
// readable.
inline void PrepareStore(int entries, int tuples) {
  listCopyNotice() = nullptr;
  env.Empty();
  env.vocab->SetCapacity(entries);
  env.ternary->SetCapacity(tuples);
}

// The database file that Save writes after the literal file `literal` is
// imported into the prepared store.
inline std::string SavedDatabase(const std::string& literal) {
  std::istringstream in(literal);
  env.ImportLiteral(in);
  std::ostringstream saved;
  env.Save(saved);
  return saved.str();
}
