#include "StoreCheckpoint.h"

#include "Environment.h"

StoreCheckpoint::StoreCheckpoint(Environment& env)
    : env_(env), vocabCount_(env.vocab->count), ternaryCount_(env.ternary->count) {}

bool StoreCheckpoint::Changed() const {
  return env_.vocab->count != vocabCount_ || env_.ternary->count != ternaryCount_;
}

void StoreCheckpoint::Restore() {
  if (!Changed()) return;
  env_.ternary->count = ternaryCount_;
  env_.ternary->full = false;
  Vocab& vocab = *env_.vocab;
  if (vocab.count != vocabCount_) {
    vocab.count = vocabCount_;
    vocab.full = false;
    // The search tree and the entry index may name the dropped entries.
    vocab.RebuildTree();
  }
}
