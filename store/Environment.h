// Environment: the one store of the program, `env`.
//
// Owns the vocabulary and the ternary base (bound to that vocabulary) and
// holds the pair-order flag of the relation engine. It reads and writes
// database files, imports and exports literal files, empties the store and
// lists it. The registry of built-in relations belongs to the relation
// layer, which keeps it beside `env` (this layer cannot name its element
// type). `env` lives from static initialisation to the end of the process.
#pragma once

#include <istream>
#include <memory>
#include <ostream>

#include "Ternary.h"
#include "Vocab.h"

class Environment {
 public:
  // Arrays of the given capacities, a vocabulary search tree when
  // `withTree`; pairOrder 1.
  Environment(int vocabCapacity, int ternaryCapacity, bool withTree);
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // Empties the store and reads a database file. False (logged) when a
  // section is missing or unsound; what was read soundly stays. DBError 1
  // propagates when an array fills up.
  bool Open(std::istream& is);
  // Writes the database file and logs "Norek environment saved".
  void Save(std::ostream& os) const;
  // Adds the tuples of a tab-separated literal file and logs the outcome.
  bool ImportLiteral(std::istream& is);
  // Empties both arrays (capacities and pairOrder stay) and logs it.
  void Empty();
  // Readable listing of both arrays.
  void Dump(std::ostream& os) const;
  // Number of distinct relation names (non-zero `rel` tokens).
  int RelationCount() const;

  // Declared in this order so that the ternary base goes before the
  // vocabulary it points into.
  std::unique_ptr<Vocab> vocab;
  std::unique_ptr<Ternary> ternary;
  int pairOrder = 1;  // major side of the tpair order: 1 first, else second
};

// The program's store: capacities 250 and 250, search tree on.
extern Environment env;
