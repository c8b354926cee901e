// StoreCheckpoint: the size of the store at one moment, so that an import
// found unsound halfway can take back everything it added.
//
// Imports only append: new vocabulary entries and tuples go after those
// that were there. Restore drops what came after the checkpoint and
// rebuilds the vocabulary's search index, so every word stored before keeps
// its token and the store is as it was. Valid only while nothing but
// appends happened since (no purge, no open).
#pragma once

class Environment;

class StoreCheckpoint {
 public:
  explicit StoreCheckpoint(Environment& env);

  // Whether anything was appended since the checkpoint.
  bool Changed() const;
  // Drops every entry and tuple appended since the checkpoint.
  void Restore();

 private:
  Environment& env_;
  int vocabCount_;
  int ternaryCount_;
};
