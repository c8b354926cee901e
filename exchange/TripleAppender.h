// TripleAppender: adds triples of words to the store, for the importers.
//
// Encodes the three words and appends the tuple (relation, left, right),
// in the order the triples were given, one unit of work for the work meter
// each. The triples are taken in batches: before a batch is encoded, the
// vocabulary is warmed for all its words at once (Vocab::Warm), which
// overlaps the cache misses of their lookups. So a triple reaches the store
// only when its batch is full or at Finish, which the importer calls once
// the input is read soundly; triples still waiting when the appender is
// destroyed are dropped. DBError propagates from the store when it is full,
// WorkCancelled when the person stops the import: the triples of the batch
// before the failing one stay, for the command to keep or undo.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
  static constexpr std::size_t kBatch = 256;

  Environment& env_;
  long added_ = 0;
  std::vector<std::string> words_;  // relation, left and right of each waiting triple
  std::size_t waiting_ = 0;         // triples in words_
};
