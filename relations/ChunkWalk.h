// WalkInChunks: the pairs of a stored or temporary relation in walk order,
// handed out a small block at a time, so that an operator that looks at
// them ahead of their turn needs no block as large as the relation.
#pragma once

#include <cstddef>
#include <vector>

#include "BinaryRelation.h"
#include "Iter.h"

// Calls visit(pairs, n) for the pairs of the stored or temporary
// `relation` in walk order, n <= kChunk at a time through one block of its
// own; stops as soon as visit answers false. Answers whether every pair
// was visited. Walking such a relation has no effect besides its pairs, so
// it may be walked more than once.
template <class Visit>
bool WalkInChunks(const BinaryRelation& relation, Visit visit) {
  constexpr std::size_t kChunk = std::size_t{1} << 14;
  std::vector<tpair> chunk;
  chunk.reserve(kChunk);
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    chunk.push_back(tpair{it->left, it->right});
    if (chunk.size() == kChunk) {
      if (!visit(chunk.data(), chunk.size())) return false;
      chunk.clear();
    }
  }
  return chunk.empty() || visit(chunk.data(), chunk.size());
}
