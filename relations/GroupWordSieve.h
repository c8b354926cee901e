// GroupWordSieve: IsGroupToken for the many tokens of one large operator
// run, answered for almost every token without reading its vocabulary
// entry.
//
// A group word begins with "_G", so its first entry's first piece does. The
// sieve marks, in one walk over the vocabulary, the entries whose first
// piece begins so: one bit per entry, a table small enough to stay in the
// cache where the entries themselves do not. An unmarked token is no group
// word; a marked one, a packed token beginning with "_G" or an entry made
// after the sieve is asked IsGroupToken. So IsGroup(t) == IsGroupToken(t)
// always, given that entries once made do not change while the sieve lives
// (the vocabulary only grows during an operator run).
//
// The walk pays only for many questions: the sieve is built when told of at
// least one question per kEntriesPerQuestion entries, and otherwise hands
// every question to IsGroupToken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Environment.h"
#include "Group.h"
#include "Token.h"
#include "Vocab.h"

class GroupWordSieve {
 public:
  static constexpr std::size_t kEntriesPerQuestion = 4;

  // A sieve for about `questions` questions over the environment's
  // vocabulary as it stands.
  explicit GroupWordSieve(std::size_t questions);

  // IsGroupToken(t).
  bool IsGroup(const token& t) const {
    if (marks_.empty()) return IsGroupToken(t);
    if (!t.IsRef()) return (t.value >> 16) == kPrefix && IsGroupToken(t);
    const std::size_t entry = static_cast<std::size_t>(t.Entry());
    if (entry >= entries_) return IsGroupToken(t);
    return (marks_[entry / 64] >> (entry % 64) & 1u) != 0 && IsGroupToken(t);
  }
  // Starts fetching what IsGroup(t) reads first, where that is the
  // vocabulary (no sieve was built).
  void Prefetch(const token& t) const {
    if (!marks_.empty()) return;
    const Vocab& vocab = *env.vocab;
    if (vocab.Holds(t)) __builtin_prefetch(&vocab.items[t.Entry()]);
  }

 private:
  static constexpr std::uint32_t kPrefix = 0x5F47u;  // "_G" in a packed token's top bytes

  std::vector<std::uint64_t> marks_;  // bit e: entry e's first piece begins with "_G"
  std::size_t entries_ = 0;           // entries the marks cover
};
