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
//
// Each slot holds the entry index together with 32 bits of its content's
// hash, and the slot where an entry's probe starts follows from those bits
// alone. So a probe reads an entry only when the hash bits match, and the
// table doubles without reading any entry: at a million words the index
// costs about one cache miss per lookup instead of one per probed slot.
//
// Entries known to be new (AddNew) wait in a small batch of recent ones,
// searched before the table, and are written into the table a batch at a
// time with their slots fetched ahead, so that their cache misses overlap
// instead of following one another.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "TaggedSlots.h"
#include "Token.h"

class EntryIndex {
 public:
  // Forgets every entry and gives back the table's memory.
  void Clear();
  // Indexes entries 0..count-1 of `items` afresh, as Clear and then Add of
  // each in index order would, and answers how many were added (the
  // distinct contents). The entries are sorted by their hash bits and their
  // duplicates dropped here; the table itself is written at the first
  // lookup, from its start to its end, so a store opened only to be read
  // (an export) never pays for it.
  int Build(const tpair* items, int count);
  // Makes room for `entries` entries in all, so that adding them does not
  // move the table.
  void Reserve(int entries);
  // The index of the indexed entry whose content equals `e`, or -1.
  int Find(const tpair* items, int count, const tpair& e) const;
  // Indexes entry `i` of `items` unless an entry of equal content is
  // indexed; true when it was added.
  bool Add(const tpair* items, int i);
  // Indexes entry `i` of `items`, whose content no indexed entry has (the
  // caller has just failed to Find it, or it refers to an entry that was
  // added right before it and that nothing else refers to).
  void AddNew(const tpair* items, int i);
  // Starts fetching the table slot where a Find of `e` begins, so that a
  // caller who knows its next lookups can overlap their cache misses with
  // its work. Changes nothing.
  void Prefetch(const tpair& e) const;
  // Starts fetching the entry of `items` that a Find of `e` would compare
  // first; reads the slots of its probe, so it pays once Prefetch(e) has
  // brought them in. Changes nothing.
  void PrefetchEntry(const tpair* items, int count, const tpair& e) const;

 private:
  // The 32 hash bits of a content kept in its slot.
  static std::uint32_t Tag(const tpair& e);
  // Writes the entries Build left waiting into the table. Every public
  // member but Build and Clear calls it first, so the table is whole
  // whenever it is looked at; it changes no answer, hence const.
  void Settle() const;
  // Writes the recent entries into the table and empties the batch.
  void Flush();
  // Position in recent_ of the recent entry whose content equals `e`, or -1.
  int FindRecent(const tpair* items, int count, const tpair& e, std::uint32_t tag) const;

  static constexpr std::size_t kBatch = 256;
  static constexpr std::size_t kRecentSlots = 2 * kBatch;

  // The table: the hash bits of each indexed entry's content are its tag.
  TaggedSlots slots_;
  // Slot values Build sorted by hash bits, distinct, not yet in the table
  // (Settle); null once written.
  std::unique_ptr<std::uint64_t[]> pending_;
  std::size_t pendingCount_ = 0;
  int size_ = 0;  // entries in the table, not counting recent ones
  // Entries added by AddNew and not yet in the table, as slot values, in
  // the order they were added; at most kBatch.
  std::vector<std::uint64_t> recent_;
  // Open-addressed index of recent_ by hash bits: position + 1, 0 free.
  std::array<std::uint16_t, kRecentSlots> recentSlots_{};
};
