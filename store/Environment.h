// Environment: the one store of the program, `env`.
//
// Owns the vocabulary and the ternary base (bound to that vocabulary) and
// holds the pair-order flag of the relation engine. It reads and writes
// database files, imports and exports literal files, empties the store and
// lists it. The registry of built-in relations belongs to the relation
// layer, which keeps it beside `env` (this layer cannot name its element
// type). `env` lives from static initialisation to the end of the process.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <tuple>

#include "PrefixTable.h"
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

  // Reads a database file into a store of its own and, unless that throws,
  // puts it in place of the current one. False (logged, and the place of a
  // damaged section kept in openFault) when a section is missing, unsound
  // or cut short; what was read soundly is then in place. An exception
  // (DBError Capacity when an array of fixed capacity fills up, std::bad_alloc,
  // WorkCancelled) leaves the store as it was. The new arrays start at the
  // starting capacities (at most the current ones) and grow as the current
  // ones do; fixed arrays keep their capacities. The vocabulary starts a
  // new generation. `is` is read a block at a time (BlockInput): the bytes
  // taken beyond the database are given back where the stream can seek.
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
  // Sets the starting capacities and gives them to both arrays (an array
  // that holds more keeps its size; a negative value changes nothing).
  void SetCapacities(int vocabCapacity, int ternaryCapacity);
  // Counts the times the store's contents were replaced (Open), dropped
  // (Empty) or compacted in place (store maintenance raises it): a
  // checkpoint taken before such a change cannot be restored.
  unsigned replacements = 0;
  // Equal stamps taken at two moments mean the store held the same tuples,
  // and so the same relation names, at both: every change but an append
  // raises `replacements` or the base's `edits`, and appends raise its
  // count. Costs O(1), unlike a walk over the store.
  using ContentStamp = std::tuple<unsigned, std::uint64_t, int>;
  ContentStamp Stamp() const { return {replacements, ternary->edits, ternary->count}; }

  // Declared in this order so that the ternary base goes before the
  // vocabulary it points into.
  std::unique_ptr<Vocab> vocab;
  std::unique_ptr<Ternary> ternary;
  // The IRI prefixes the database keeps for its words; read and written
  // with the database file, emptied with the store.
  PrefixTable prefixes;
  int pairOrder = 1;  // major side of the tpair order: 1 first, else second
  // Where the last Open found a section unsound or cut short, in the words
  // of its log ("Database file truncated at Ternary tuple 3"); empty after
  // an Open that succeeded or that found no section to read.
  String openFault;

 private:
  // The database file's text, without logging.
  void WriteDatabase(std::ostream& os) const;

  // What new arrays start with: the capacities set last.
  int startVocabCapacity_;
  int startTernaryCapacity_;
};

// The program's store: capacities 250 and 250, search tree on.
extern Environment env;
