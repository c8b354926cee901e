#include "TripleAppender.h"

#include <cstdint>

#include "Environment.h"
#include "WorkMeter.h"

TripleAppender::TripleAppender(Environment& env)
    : env_(env), words_(3 * kBatch), cache_(kCacheSlots), cacheGeneration_(env.vocab->generation) {}

TripleAppender::CachedWord& TripleAppender::SlotOf(const std::string& word) {
  // FNV-1a: short words, and no need for more than the low bits.
  std::uint32_t h = 2166136261u;
  for (const char c : word) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return cache_[h & (kCacheSlots - 1)];
}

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
  if (vocab.generation != cacheGeneration_) {
    for (CachedWord& slot : cache_) slot.used = false;
    cacheGeneration_ = vocab.generation;
  }
  // Only the words missing from the cache are warmed and looked up.
  CachedWord* slots[3 * kBatch];
  bool cached[3 * kBatch];
  const char* cold[3 * kBatch];
  std::size_t coldCount = 0;
  for (std::size_t k = 0; k < 3 * n; ++k) {
    slots[k] = &SlotOf(words_[k]);
    cached[k] = slots[k]->used && slots[k]->word == words_[k];
    if (!cached[k]) cold[coldCount++] = words_[k].c_str();
  }
  vocab.Warm(cold, coldCount);
  for (std::size_t i = 0; i < n; ++i) {
    workMeter::Tick();
    const std::size_t k = 3 * i;
    const token rel = Encode(words_[k], cached[k], *slots[k]);
    const token l = Encode(words_[k + 1], cached[k + 1], *slots[k + 1]);
    const token r = Encode(words_[k + 2], cached[k + 2], *slots[k + 2]);
    env_.ternary->Append(tuple{rel, l, r});
    ++added_;
  }
}

token TripleAppender::Encode(const std::string& word, bool cached, CachedWord& slot) {
  // An earlier word of the batch may have taken the slot since.
  if (cached && slot.used && slot.word == word) return slot.value;
  const token value = env_.vocab->Encode(word.c_str());
  slot.word = word;
  slot.value = value;
  slot.used = true;
  return value;
}
