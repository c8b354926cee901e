// WordIndex: finds the vocabulary entry that holds a whole word, from a
// hash of the word's text, with one probe of a table instead of one per
// piece of the word's chain.
//
// A word longer than four characters is a chain of entries, one per piece
// of four characters, each entry holding the rest of the word after it, so
// every entry of a chain holds a word of its own: the suffix of the word
// from that piece on. The index keys each entry by the hash of the suffix
// it holds. The hash of a suffix is made from its pieces backwards
// (HashLast of the last piece, then HashOn of each piece before it), so a
// word's hashes of all its suffixes cost one pass over its characters and
// no memory access, and an entry's hash follows from its first piece and
// the hash of the entry it refers to.
//
// Only entries in the form Encode makes them are indexed (canonical: a
// first piece of four characters and a rest that is a canonical entry, a
// short entry, or the packed last piece of one to four characters; or a
// short entry itself). Invariant: no two indexed entries hold the same
// text. A lookup verifies a candidate by walking its chain against the
// word's pieces, which are adjacent in the array when they were stored
// together, so a hit costs about one cache miss for the slot and one for
// the entries.
//
// Holds entry indices, never entries: the entries stay in the vocabulary's
// array, which every call passes in with its count (it may be reallocated
// in between). Open addressing with linear probing, at most three quarters
// full; each slot holds the entry index and the upper 32 bits of its hash,
// from which its home slot follows, so the table grows without reading
// entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "TaggedSlots.h"
#include "Token.h"
#include "ZeroedBlock.h"

class WordIndex {
 public:
  // Hash of a word, or last piece, of at most four characters packed into
  // `packed`.
  static std::uint64_t HashLast(std::uint32_t packed);
  // Hash of the text made of the four characters packed in `first`
  // followed by the text whose hash is `rest`.
  static std::uint64_t HashOn(std::uint32_t first, std::uint64_t rest);

  // Forgets every entry and gives back the table's memory.
  void Clear();
  // Indexes entries 0..count-1 of `items` afresh. True when every entry is
  // canonical and no two hold the same text; otherwise false, and the
  // index is left empty (the vocabulary then finds entries by content).
  // The table itself is written at the first lookup, from its start to its
  // end, so a store opened only to be read never pays for it.
  bool Build(const tpair* items, int count);
  // Makes room for `entries` entries in all, so that adding them does not
  // move the table.
  void Reserve(int entries);
  // The indexed entry whose text has the `n` (>= 1) pieces packed in
  // `pieces` (every one but the last of four characters) and hash `hash`,
  // or -1.
  int Find(const tpair* items, int count, const std::uint32_t* pieces, std::size_t n,
           std::uint64_t hash) const;
  // Indexes entry `i`, whose text has hash `hash` and is held by no
  // indexed entry (the caller has just failed to Find it).
  void Add(std::uint64_t hash, int i);
  // Starts fetching the slot where a Find of `hash` begins. Changes nothing.
  void Prefetch(std::uint64_t hash) const;
  // Starts fetching the first entry whose slot matches `hash`, and answers
  // whether there was one; pays once Prefetch(hash) has brought the slot
  // in. Changes nothing.
  bool PrefetchEntry(const tpair* items, int count, std::uint64_t hash) const;

 private:
  // Writes the entries Build left waiting into the table; every lookup
  // calls it first, and it changes no answer, hence const.
  void Settle() const;

  // The table: the upper 32 bits of each indexed entry's hash are its tag.
  TaggedSlots slots_;
  // Slot values Build sorted by hash bits, not yet in the table; null once
  // written.
  ZeroedBlock<std::uint64_t> pending_;
  std::size_t pendingCount_ = 0;
  int size_ = 0;  // entries in the table
};
