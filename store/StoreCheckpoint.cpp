/*
 * Records the store's counts and replacements, and installs its own vector as the ternary journal.
 * The destructor restores the previous journal and appends its notes there, so an enclosing
 * checkpoint can still undo them.
 */
#include "StoreCheckpoint.h"

#include "Environment.h"

StoreCheckpoint::StoreCheckpoint()
    : vocabCount_(env.vocab->count),
      ternaryCount_(env.ternary->count),
      prefixCount_(env.prefixes.Size()),
      replacements_(env.replacements),
      outer_(env.ternary->journal) {
  env.ternary->journal = &overwritten_;
}

StoreCheckpoint::~StoreCheckpoint() {
  env.ternary->journal = outer_;
  if (outer_ != nullptr) outer_->insert(outer_->end(), overwritten_.begin(), overwritten_.end());
}

bool StoreCheckpoint::CanRestore() const { return env.replacements == replacements_; }

bool StoreCheckpoint::Restore() {
  if (!CanRestore()) return false;
  Ternary& base = *env.ternary;
  // Walks the notes newest first, so a tuple overwritten twice ends with its value at the
  // checkpoint. Notes for positions past the current count are skipped.
  for (auto it = overwritten_.rbegin(); it != overwritten_.rend(); ++it) {
    if (it->first < base.count) base.items[it->first] = it->second;
  }
  overwritten_.clear();
  if (base.count > ternaryCount_) base.count = ternaryCount_;
  base.full = false;
  // Raising edits changes Environment::Stamp even when the counts end up equal.
  ++base.edits;
  env.vocab->DropEntriesFrom(vocabCount_);
  env.prefixes.KeepFirst(prefixCount_);
  return true;
}

bool StoreCheckpoint::Changed() const {
  return !CanRestore() || !overwritten_.empty() || env.vocab->count != vocabCount_ ||
         env.ternary->count != ternaryCount_ || env.prefixes.Size() != prefixCount_;
}
