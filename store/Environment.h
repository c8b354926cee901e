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

#include "SafeFile.h"
#include "Ternary.h"
#include "Vocab.h"

class Environment {
 public:
  // Arrays of the given capacities, a vocabulary search tree when
  // `withTree`; pairOrder 1.
  Environment(int vocabCapacity, int ternaryCapacity, bool withTree);
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  // Empties the store and reads a database file. False (logged, and the
  // place of a damaged section kept in openFault) when a section is
  // missing, unsound or cut short; what was read soundly stays. DBError 1 propagates
  // when an array fills up.
  bool Open(std::istream& is);
  // Writes the database file and logs "Norek environment saved".
  void Save(std::ostream& os) const;
  // Writes the database file at `path` through the safe writer and logs
  // "Norek environment saved" only when the whole file is in place; after a
  // failure the file at `path` is as it was before.
  FileWriteResult SaveFile(const char* path) const;
  // Adds the tuples of a tab-separated literal file and logs the outcome.
  bool ImportLiteral(std::istream& is);
  // Writes the literal file of the ternary base at `path` through the safe
  // writer; logs nothing.
  FileWriteResult ExportFile(const char* path) const;
  // Empties both arrays (capacities and pairOrder stay) and logs it.
  void Empty();
  // Readable listing of both arrays.
  void Dump(std::ostream& os) const;
  // Number of distinct relation names (non-zero `rel` tokens).
  int RelationCount() const;
  // On: both arrays double their storage whenever an append finds them
  // full, up to their largest capacities. Off (as constructed): their
  // capacities are fixed and a full array refuses the append.
  void SetGrowth(bool on);

  // Declared in this order so that the ternary base goes before the
  // vocabulary it points into.
  std::unique_ptr<Vocab> vocab;
  std::unique_ptr<Ternary> ternary;
  int pairOrder = 1;  // major side of the tpair order: 1 first, else second
  // Where the last Open found a section unsound or cut short, in the words
  // of its log ("Database file truncated at Ternary tuple 3"); empty after
  // an Open that succeeded or that found no section to read.
  String openFault;

 private:
  // The database file's text, without logging.
  void WriteDatabase(std::ostream& os) const;
};

// The program's store: capacities 250 and 250, search tree on.
extern Environment env;
