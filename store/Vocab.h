// Vocab: the vocabulary, which holds every word longer than four characters
// as a chain of entries.
//
// Entry i (reference i + 1) is (packed first four characters, token of the
// rest). Invariants: every entry's `first` is a packed token and its
// `second` is a packed token or a reference to an entry with a lower index,
// so every chain ends; `tree`, when present, holds one key per distinct
// entry among 0..count-1 and no two keys with equal words. The capacity
// stays below token::kPackedMin. The vocabulary owns its tree and the keys
// the tree points at.
#pragma once

#include <deque>
#include <istream>
#include <memory>
#include <ostream>

#include "Array.h"
#include "String.h"
#include "Token.h"
#include "Tree.h"

class Vocab : public tarr<tpair> {
 public:
  // Largest capacity: every entry must have a reference below kPackedMin.
  static constexpr int kMaxCapacity = static_cast<int>(token::kPackedMin - 1);

  // An empty vocabulary of `capacity` entries (0..kMaxCapacity, else
  // std::length_error), with a search tree when `withTree`.
  Vocab(int capacity, bool withTree);
  ~Vocab() override;

  const char* Name() const override { return "Vocabulary"; }
  // Reads `first` and `second` as unsigned decimal numbers. Sets the
  // stream's failbit at the end of the section and also, recording the
  // position in unsoundAt, at an entry that is cut short, holds a number
  // above 32 bits or would break the invariants.
  tpair* ReadElem(std::istream& is) override;
  // `first`, a blank, `second` (unsigned decimal) and a line end.
  void WriteElem(std::ostream& os, const tpair& e) override;
  // Both tokens through the token printer, separated by ";  ", line end.
  void PrintElem(std::ostream& os, const tpair& e) override;

  // The token of `word`, adding the entries that are missing. Throws
  // DBError 0 when a four-character piece cannot be packed (nothing is
  // added then) and DBError 1, with `full` set, when an entry is needed and
  // the array is full; with the tree on that happens as soon as the array
  // is full, even for a word already present.
  token Encode(const char* word);
  // The full text of `t`; empty for a word of more than 1000 characters. A
  // reference beyond `count` contributes no characters.
  String Decode(const token& t) const;
  // The whole word when it has at most eight characters, else its first
  // four characters and "...".
  String Brief(const token& t) const;
  // Word identity, one level deep: two references are equal when their
  // entries are; a reference never equals a packed token.
  bool Equal(const token& a, const token& b) const;
  // Word order (byte by byte, a word before its extensions), four
  // characters at a time over the whole word, so that words with different
  // texts are always ordered and a balanced tree finds every word. `depth`
  // counts the pieces already compared (callers pass 0); a comparison
  // deeper than `count` + 1 can only follow a looping chain and answers
  // false. A reference beyond `count` orders like the empty word.
  bool Less(const token& a, const token& b, int depth) const;

  // Makes a new tree over entries 0..count-1, balances it, logs "Tree
  // balanced, now with <levels> levels" and returns the levels. Without a
  // tree: 0 and nothing logged.
  int RebuildTree();
  // Relinks the current tree as a balanced one and returns its levels (0
  // for an empty tree or none).
  int BalanceTree();
  // Number of levels of the current tree (0 for an empty tree or none).
  int TreeLevels() const;

  // Reads the vocabulary section of a database file (after emptying) and
  // logs "Vocabulary imported with <count> tuples"; rebuilds the tree when
  // the section was found. Keeps the entries read before an unsound one and
  // logs where it stopped. True only when the section was read completely.
  // DBError 1 propagates when the array fills up (the tree is rebuilt
  // first, without logging).
  bool Import(std::istream& is);

  // Sets the capacity as tarr does; refuses (false, logged) a capacity above
  // kMaxCapacity.
  bool SetCapacity(int n);
  // Drops every entry: count 0, `full` cleared, a new empty tree if there
  // was one, a new generation. The storage is kept.
  void Empty();
  // Starts a new generation: references made before may no longer name the
  // words they named (entries were dropped or renumbered).
  void NewGeneration() { ++generation; }

  // True when `t` is a reference to an entry in use.
  bool Holds(const token& t) const { return t.IsRef() && t.Entry() < count; }

  std::unique_ptr<Tree<token2>> tree;  // null when the tree is off

  // Index at which the last section read stopped at an unsound entry, or -1.
  int unsoundAt = -1;

  // Tells holders of tokens outside the store (a decoder's values) whether
  // their references still name the words they were made for.
  unsigned generation = 0;

 private:
  // RebuildTree without the log line.
  int BuildTree();
  // The key for reference `ref`; keys live as long as the vocabulary.
  token2* KeyFor(token ref);
  // Stores `candidate` unless an equal entry exists; returns its reference.
  token Store(const tpair& candidate);
  // The entry `t` names, or null for a token that names none in use.
  const tpair* EntryOf(const token& t) const { return Holds(t) ? &items[t.Entry()] : nullptr; }

  std::deque<token2> keys_;  // keys_[i] holds reference i + 1; never shrinks
  tpair readElement_{};      // element handed out by ReadElem
};
