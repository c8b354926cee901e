#include "TripleAppender.h"

#include "Environment.h"

TripleAppender::TripleAppender(Environment& env) : env_(env) {}

void TripleAppender::Add(const std::string& relation, const std::string& left,
                         const std::string& right) {
  Vocab& vocab = *env_.vocab;
  const token rel = vocab.Encode(relation.c_str());
  const token l = vocab.Encode(left.c_str());
  const token r = vocab.Encode(right.c_str());
  env_.ternary->Append(tuple{rel, l, r});
  ++added_;
}
