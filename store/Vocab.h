// Vocab: the vocabulary, which holds every word longer than four characters
// as a chain of entries.
//
// Entry i (reference i + 1) is (packed first four characters, token of the
// rest). A word of at most four characters whose packed value would read
// as a reference ("\1", "\1\1", "\1\1\1": it starts with the byte 1) is
// held as the entry (its packed value, the empty word), a short entry, so
// it gets a reference as a longer word does; as the last piece of a longer
// word it is such an entry too. Invariants: every entry's `first` is a
// packed token, or it is a short entry; its `second` is a packed token or
// a reference to an entry with a lower index, so every chain ends; `tree`, when present, holds one
// key per distinct entry among 0..count-1 and no two keys with equal words. The capacity stays
// below token::kPackedMin. The vocabulary owns its tree and the keys the tree points at.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Array.h"
#include "EntryIndex.h"
#include "String.h"
#include "Token.h"
#include "Tree.h"
#include "WordIndex.h"

class Vocab : public tarr<tpair> {
 public:
  // Largest capacity: every entry must have a reference below kPackedMin.
  static constexpr int kMaxCapacity = static_cast<int>(token::kPackedMin - 1);

  // An empty vocabulary of `capacity` entries (0..kMaxCapacity, else
  // std::length_error), with a search tree when `withTree`.
  Vocab(int capacity, bool withTree);
  ~Vocab() override;

  const char* Name() const override { return "Vocabulary"; }
  // Growth stops at the largest capacity references can address.
  int MaxCapacity() const override { return kMaxCapacity; }
  // Reads `first` and `second` as unsigned decimal numbers. Sets the
  // stream's failbit at the end of the section and also, recording the
  // position in unsoundAt, at an entry that holds text, a number above 32
  // bits or would break the invariants, or, recording it in truncatedAt,
  // where the input ends inside the entry.
  tpair* ReadElem(std::istream& is) override;
  // `first`, a blank, `second` (unsigned decimal) and a line end.
  void WriteElem(std::ostream& os, const tpair& e) override;
  // Both tokens through the token printer, separated by ";  ", line end.
  void PrintElem(std::ostream& os, const tpair& e) override;

  // True for a short entry: `first` holds a word of at most four
  // characters whose packed value lies among the references, and `second`
  // is the empty word.
  static bool IsShortEntry(const tpair& e) {
    return e.second == token() && (e.first.value == 0x01000000u || e.first.value == 0x01010000u ||
                                   e.first.value == 0x01010100u);
  }

  // The token of `word`, adding the entries that are missing (a short
  // entry for a word, or last piece, that packs into a reference's value).
  // Throws DBError Capacity, with `full` set, when an entry is needed and the
  // array is full and cannot grow; with the tree on that happens as soon
  // as the array is full, even for a word already present.
  token Encode(const char* word);
  // True when Encode refuses every word longer than four characters, even
  // one it holds: the tree is on and the array is full and cannot grow.
  bool RefusesLongWords() const { return tree && AtLimit(); }
  // Starts fetching what Encode(word) looks at first (see
  // EntryIndex::Prefetch); a word Encode would refuse is passed over.
  void Prefetch(const char* word) const;
  // Brings into the cache what Encode will look at for each of the `n`
  // words: the index slots and entries of the chains already stored,
  // walked for all the words side by side, so that their cache misses
  // overlap instead of following one another. Changes nothing; a batch
  // encoder calls it before encoding the words in their order.
  void Warm(const char* const* words, std::size_t n) const;
  // Brings into the cache the entries DecodeInto will read for each of the
  // `n` tokens, walking their chains side by side so that the cache misses
  // overlap. Changes nothing; a batch writer calls it before decoding.
  void WarmDecode(const token* tokens, std::size_t n) const;
  // The full text of `t`, whatever its length. A reference beyond `count`
  // contributes no characters; a chain that does not lead to ever lower
  // entries (a loop made by hand) gives the empty string.
  String Decode(const token& t) const;
  // Appends the text Decode gives for `t` to `out`, without a String.
  void DecodeInto(const token& t, std::string& out) const;
  // The whole word when it has at most eight characters, else its first
  // four characters and "...".
  String Brief(const token& t) const;
  // Word identity, one level deep: two references are equal when their
  // entries are; a reference never equals a packed token.
  bool Equal(const token& a, const token& b) const;
  // Word order: the words are compared four characters at a time as
  // packed values, over at most kOrderedLevels levels from `depth`
  // (callers pass 0); a word that has ended compares its last four
  // characters again at every further level, so "abcda" comes before
  // "abcd". Words this leaves unordered ("abcd" and "abcdabcd", or two
  // words that agree in their first 84 characters) are ordered by their
  // whole texts, byte by byte, a word before its extensions. So any two
  // different words are ordered, and the order is total. A reference beyond
  // `count` orders like the empty word.
  bool Less(const token& a, const token& b, int depth) const;
  // The first two levels of that order as one number: OrderKey(a) <
  // OrderKey(b) implies Less(a, b, 0); equal keys leave the order open.
  std::uint64_t OrderKey(const token& t) const {
    const token head = Head(t);
    const token second = Holds(t) ? Head(Next(t)) : head;
    return std::uint64_t{head.value} << 32 | second.value;
  }

  // Makes a new tree over entries 0..count-1, balances it, logs "Tree
  // balanced, now with <levels> levels" and returns the levels. Without a
  // tree: 0 and nothing logged. Costs O(count): the nodes are linked when
  // the tree is first looked at (SyncTree).
  int RebuildTree();
  // Relinks the current tree as a balanced one and returns its levels (0
  // for an empty tree or none).
  int BalanceTree();
  // Number of levels of the current tree (0 for an empty tree or none).
  int TreeLevels() const;
  // Brings `tree` up to date with the entries stored so far. Encode finds
  // words through a hash index and leaves the tree's insertions for later,
  // so the tree must be synced before its nodes are looked at directly;
  // the tree it gives is the one inserting each entry at once would give.
  void SyncTree() const;

  // Reads the vocabulary section of a database file (after emptying) and
  // logs "Vocabulary imported with <count> tuples"; rebuilds the tree when
  // the section was found. Keeps the entries read before an unsound one and
  // logs where it stopped ("Database file unsound at Vocabulary entry <i>",
  // or "... truncated at ..." when the input ends inside the section). True
  // only when the section was read completely and more input follows.
  // DBError Capacity propagates when the array fills up (the tree is rebuilt
  // first, without logging).
  bool Import(std::istream& is);

  // Sets the capacity as tarr does; refuses (false, logged) a capacity above
  // kMaxCapacity.
  bool SetCapacity(int n);
  // Drops every entry: count 0, `full` cleared, a new empty tree if there
  // was one, a new generation. The storage is kept.
  void Empty();
  // Drops the entries from index `n` on (n < count; nothing otherwise),
  // rebuilds the index and the tree over the rest and starts a new
  // generation. Undoes the appends of a command that did not finish.
  void DropEntriesFrom(int n);
  // Starts a new generation: references made before may no longer name the
  // words they named (entries were dropped or renumbered).
  void NewGeneration() { ++generation; }

  // True when `t` is a reference to an entry in use.
  bool Holds(const token& t) const { return t.IsRef() && t.Entry() < count; }

  // The search tree, null when it is off; may lag behind the entries until
  // SyncTree.
  std::unique_ptr<Tree<token2>> tree;

  // Index at which the last section read stopped at an unsound entry, or -1.
  int unsoundAt = -1;
  // Index at which the last section read met the end of the input inside
  // an element or where the file must go on, or -1.
  int truncatedAt = -1;

  // Tells holders of tokens outside the store (a decoder's values) whether
  // their references still name the words they were made for.
  unsigned generation = 0;

 private:
  // Levels of four characters the piece order looks at.
  static constexpr int kOrderedLevels = 21;

  // The token of a word, or last piece, of at most four characters packed
  // into `packed`: the packed token, or a short entry's reference where
  // the packed value would read as a reference.
  token EncodePiece(std::uint32_t packed);
  // RebuildTree without the log line.
  int BuildTree();
  // Relinks the tree's nodes as a balanced tree.
  void Relink() const;
  // The key for reference `ref`; keys live as long as the vocabulary.
  token2* KeyFor(token ref) const;
  // Stores `candidate` unless an equal entry exists; returns its reference.
  // `unseen` tells that no entry can equal it (its rest is the entry stored
  // just before), so no search is made.
  token Store(const tpair& candidate, bool unseen);
  // Inserts the key of `ref` into the tree unless an equal key is there,
  // keeps the tree's depth bounded and records the node of `ref`'s word.
  node<token2>* Index(token ref) const;
  // The tree node that holds the word of reference `t`, or null when the
  // tree does not index it (no tree, not in use, or changed since).
  node<token2>* NodeOf(const token& t) const;
  // The entry `t` names, or null for a token that names none in use.
  const tpair* EntryOf(const token& t) const { return Holds(t) ? &items[t.Entry()] : nullptr; }

  // A side's four characters at the current level: an entry's `first`, a
  // packed token's own value; the empty word for a reference beyond
  // `count`.
  token Head(const token& t) const;
  // The rest of the word of entry `t` (which must be in use); the empty
  // word where the chain does not descend.
  token Next(const token& t) const;
  // True when `rest` ends the chain of entry `t` or leads to a lower entry:
  // chains made by Encode and accepted by the reader always descend, so a
  // walk that follows only descending links ends after at most `count`
  // steps, whatever the entries hold.
  static bool Descends(const token& t, const token& rest) {
    return !rest.IsRef() || rest.Entry() < t.Entry();
  }
  // The piece order from `depth` on: -1, 0 (unordered) or 1.
  int OrderOfPieces(token x, token y, int depth) const;
  // The whole-text order: -1, 0 (same text) or 1. Walks at most
  // kOrderedLevels pieces past the first place where the tree indexes both
  // sides, then asks the tree.
  int OrderOfTexts(token x, token y) const;

  // Encode of a word longer than four characters through the word index,
  // which finds the word, or else its longest stored suffix, with one
  // probe per suffix tried.
  token EncodeByText(const char* word, std::size_t length);
  // The pieces of `word` (length > 4) into pieces_ and the hash of the
  // suffix from each piece on into hashes_; answers the number of pieces.
  std::size_t Split(const char* word, std::size_t length) const;
  // Warm through the word index.
  void WarmByText(const char* const* words, std::size_t n) const;
  // Throws DBError Capacity, with `full` set, unless an entry fits.
  void RoomOrRefuse();
  // The short entry holding `packed`, whose hash is `hash`, added when
  // missing.
  token ShortEntryByText(std::uint32_t packed, std::uint64_t hash);
  // Appends `e`, whose text has hash `hash` and is held by no entry, and
  // indexes it; DBError Capacity, with `full` set, when there is no room.
  token AppendNew(const tpair& e, std::uint64_t hash);

  // With the tree on, exactly one of the two indices is in use: the word
  // index while every entry is in the form Encode makes (byText_), which
  // holds for every vocabulary Encode built; otherwise, for a vocabulary
  // read from a file written by other means, the entry index, which finds
  // entries by content as the chains were always searched.
  bool byText_ = true;
  WordIndex words_;   // with byText_: every entry the tree holds or will hold
  EntryIndex index_;  // without byText_, or without tree: as words_
  // The word being encoded or warmed: its pieces, last piece last, and the
  // hash of its suffix from each piece on.
  mutable std::vector<std::uint32_t> pieces_;
  mutable std::vector<std::uint64_t> hashes_;

  // The tree is brought up to date lazily (SyncTree); these members only
  // record how far it is, so syncing does not change what the vocabulary
  // holds.
  mutable std::deque<token2> keys_;  // keys_[i] holds reference i + 1; never shrinks
  // nodeOf_[i]: the node of entry i's word, null where not indexed.
  mutable std::vector<node<token2>*> nodeOf_;
  // Set by a rebuild: the tree is to be made of entries 0..rebuiltCount_-1
  // and balanced.
  mutable bool rebuildPending_ = false;
  int rebuiltCount_ = 0;
  // Entries stored since, to be inserted in this order.
  mutable std::vector<int> pending_;
  tpair readElement_{};  // element handed out by ReadElem
};
