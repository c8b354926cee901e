// Test support for the commands: outcomes compare by kind and message and
// print readably in failures.
#pragma once

#include <ostream>

#include "Outcome.h"
#include "ExprTestSupport.h"

inline bool operator==(const Outcome& a, const Outcome& b) {
  return a.kind == b.kind && std::string(a.message) == std::string(b.message);
}

inline std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  static const char* const kinds[] = {"Ok",        "Refused",    "Capacity", "OperatorRefusal",
                                      "FileError", "WriteError", "Memory",   "Cancelled"};
  return os << kinds[static_cast<int>(o.kind)] << " '" << o.message << "'";
}

using Kind = Outcome::Kind;
