// TripleAppender: adds triples of words to the store, for the importers.
//
// Encodes the three words and appends the tuple (relation, left, right),
// in the order the triples were given, one unit of work for the work meter
// each. The triples are taken in batches: before a batch is encoded, the
// vocabulary is warmed for all its words at once (Vocab::Warm), which
// overlaps the cache misses of their lookups. So a triple reaches the store
// only when its batch is full or at Finish, which the importer calls once
// the input is read soundly; triples still waiting when the appender is
// destroyed are dropped.
//
// Linked data repeats its words: a subject over consecutive triples, a few
// predicates everywhere. The tokens of recent words are kept in a small
// direct-mapped cache, so a repeated word costs a string compare instead of
// a walk of its chain in the vocabulary. A cached token is used only while
// the vocabulary's generation is the one it was made in. DBError propagates from the store when it
// is full, WorkCancelled when the person stops the import: the triples of the batch before the
// failing one stay, for the command to keep or undo.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "Token.h"

class Environment;

class TripleAppender {
 public:
  explicit TripleAppender(Environment& env);

  void Add(const std::string& relation, const std::string& left, const std::string& right);
  // Stores the triples still waiting.
  void Finish();
  // Triples stored so far.
  long Added() const { return added_; }

 private:
  static constexpr std::size_t kBatch = 64;
  static constexpr std::size_t kCacheSlots = 4096;  // a power of two

  struct CachedWord {
    std::string word;
    token value;
    bool used = false;
  };
  // The slot where `word` is cached, if it is.
  CachedWord& SlotOf(const std::string& word);
  // The token of `word`: from the cache, or encoded and then cached.
  token Encode(const std::string& word, bool cached, CachedWord& slot);

  Environment& env_;
  long added_ = 0;
  std::vector<std::string> words_;  // relation, left and right of each waiting triple
  std::size_t waiting_ = 0;         // triples in words_
  std::vector<CachedWord> cache_;
  unsigned cacheGeneration_ = 0;  // the vocabulary's generation the cache holds
};
