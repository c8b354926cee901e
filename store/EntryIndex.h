// EntryIndex: finds a vocabulary entry by its content in constant expected
// time, so that encoding a word costs no search of the tree.
//
// Holds entry indices, never entries: the entries stay in the vocabulary's
// array, which every call passes in with its count (it may be reallocated
// in between); indices at or beyond the count are never read.
// Invariant: no two indexed entries have equal content; an entry equal to
// an indexed one is not added, so the lowest index of a content wins when
// entries are added in index order. Open addressing with linear probing;
// the table is kept at most half full.
#pragma once

#include <cstdint>
#include <vector>

#include "Token.h"

class EntryIndex {
 public:
  // Forgets every entry and gives back the table's memory.
  void Clear();
  // The index of the indexed entry whose content equals `e`, or -1.
  int Find(const tpair* items, int count, const tpair& e) const;
  // Indexes entry `i` of `items` unless an entry of equal content is
  // indexed; true when it was added.
  bool Add(const tpair* items, int i);

 private:
  // Slot where the probe for `e` starts.
  std::size_t Home(const tpair& e) const;
  void Grow(const tpair* items);

  std::vector<std::int32_t> slots_;  // entry index + 1; 0 marks a free slot
  int size_ = 0;                     // entries indexed
};
