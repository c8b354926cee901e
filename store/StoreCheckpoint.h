// StoreCheckpoint: what the store held when a command began, so that a
// command that was stopped, or that ran out of memory, can be undone.
//
// Taken on the stack where the command starts. Until it is destroyed it
// notes every overwritten tuple (through Ternary::Overwrite); appends need
// no note, since Restore drops everything past the counts it took. A
// checkpoint cannot undo a store that was replaced (Open) or emptied
// meanwhile, nor store maintenance, which moves tuples and entries in
// place; CanRestore tells. Checkpoints nest: an inner one hands its notes
// to the outer one.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Token.h"

class StoreCheckpoint {
 public:
  StoreCheckpoint();
  ~StoreCheckpoint();
  StoreCheckpoint(const StoreCheckpoint&) = delete;
  StoreCheckpoint& operator=(const StoreCheckpoint&) = delete;

  // False when the store was replaced or emptied since the checkpoint.
  bool CanRestore() const;
  // Puts back the tuples and entries the store held at the checkpoint (when
  // CanRestore) and answers whether it did. Dropping entries starts a new
  // vocabulary generation.
  bool Restore();
  // Whether the store holds other tuples or entries than at the checkpoint.
  bool Changed() const;

 private:
  int vocabCount_;
  int ternaryCount_;
  std::size_t prefixCount_;  // prefixes are only ever added after the checkpoint
  unsigned replacements_;
  std::vector<std::pair<int, tuple>> overwritten_;
  std::vector<std::pair<int, tuple>>* outer_;  // the journal before this one
};
