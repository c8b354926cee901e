// Conversions between a List<String> and plain texts, for tests that build
// or check the lists the engine hands over (names lists, for example).
#pragma once

#include <string>
#include <vector>

#include "List.h"
#include "String.h"

// A list holding `texts` in their order.
inline List<String> Names(const std::vector<std::string>& texts) {
  List<String> names;
  List<String>::Iter at(names.Detach());
  for (const std::string& t : texts) at.InsertBefore(String(t.c_str()));
  return names;
}

// The texts of `names` in list order.
inline std::vector<std::string> Texts(const List<String>& names) {
  std::vector<std::string> out;
  for (List<String>::Iter n(names); !n.AtEnd(); n.Next()) out.emplace_back(n.Get());
  return out;
}
