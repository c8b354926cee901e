// Fuzz target: the import of tab-separated literal files.
//
// Imports the input, then exports the base as literal text and imports
// that into an empty store: one line per tuple, so the count must match.
// The one thing the format cannot carry is a CR at the end of a tuple's
// last word: read back, it is taken for part of a CR LF line end, and the
// shortened word may no longer be packable. Such exports are imported
// without the comparison.
#include <sstream>

#include "DBError.h"
#include "Environment.h"
#include "FuzzSupport.h"

void fuzz::TestInput(const std::string& input) {
  fuzz::ResetStore();
  std::istringstream in(input);
  try {
    env.ImportLiteral(in);
  } catch (const DBError&) {
    // A word that cannot be packed, or an array filled up.
  }
  fuzz::CheckStore();

  std::ostringstream exported;
  env.ternary->ExportLiteral(exported);
  const int tuples = env.ternary->count;
  fuzz::ResetStore();
  const bool exact = exported.str().find("\r\n") == std::string::npos;
  std::istringstream back(exported.str());
  try {
    env.ImportLiteral(back);
  } catch (const DBError&) {
    fuzz::Require(!exact, "an exported base imports without error");
  }
  fuzz::CheckStore();
  fuzz::Require(!exact || env.ternary->count == tuples,
                "an exported base imports with as many tuples");
  fuzz::CheckWords();
}
