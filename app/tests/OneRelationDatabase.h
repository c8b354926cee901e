// A small database file for the program's tests to open: the relation
// "likes" with the one pair (ann, tea). The store is left empty.
#pragma once

#include <filesystem>
#include <fstream>

#include "Environment.h"

inline void WriteOneRelationDatabase(const std::filesystem::path& file) {
  env.Empty();
  env.ternary->Append(
      tuple{env.vocab->Encode("likes"), env.vocab->Encode("ann"), env.vocab->Encode("tea")});
  {
    std::ofstream out(file, std::ios::binary);
    env.Save(out);
  }
  env.Empty();
}
