// TripleAppender: adds triples of words to the store, for the importers.
//
// Encodes the three words and appends the tuple (relation, left, right).
// DBError propagates from the store when it is full: what was added before
// stays.
#pragma once

#include <string>

class Environment;

class TripleAppender {
 public:
  explicit TripleAppender(Environment& env);

  void Add(const std::string& relation, const std::string& left, const std::string& right);
  long Added() const { return added_; }

 private:
  Environment& env_;
  long added_ = 0;
};
