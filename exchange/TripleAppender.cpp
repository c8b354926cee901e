#include "TripleAppender.h"

#include "Environment.h"
#include "WorkMeter.h"

TripleAppender::TripleAppender(Environment& env) : env_(env), words_(3 * kBatch) {}

void TripleAppender::Add(const std::string& relation, const std::string& left,
                         const std::string& right) {
  // Assigning keeps each slot's storage: no allocation once words fit.
  words_[3 * waiting_] = relation;
  words_[3 * waiting_ + 1] = left;
  words_[3 * waiting_ + 2] = right;
  if (++waiting_ == kBatch) Finish();
}

void TripleAppender::Finish() {
  const std::size_t n = waiting_;
  waiting_ = 0;
  if (n == 0) return;
  Vocab& vocab = *env_.vocab;
  const char* texts[3 * kBatch];
  for (std::size_t k = 0; k < 3 * n; ++k) texts[k] = words_[k].c_str();
  vocab.Warm(texts, 3 * n);
  for (std::size_t i = 0; i < n; ++i) {
    workMeter::Tick();
    const token rel = vocab.Encode(texts[3 * i]);
    const token l = vocab.Encode(texts[3 * i + 1]);
    const token r = vocab.Encode(texts[3 * i + 2]);
    env_.ternary->Append(tuple{rel, l, r});
    ++added_;
  }
}
