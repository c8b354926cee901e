// Concrete: a stored relation, the tuples of the ternary base whose `rel` is
// the relation's name. Holds no pairs itself; every operation reads or
// writes the base of the global environment.
#pragma once

#include "BinaryRelation.h"

class Concrete : public BinaryRelation {
 public:
  // Encodes `relationName` (adding it to the vocabulary when missing; may
  // throw DBError Capacity).
  explicit Concrete(const char* relationName);

  int Kind() const override { return kindConcrete; }
  int Count() const override;
  std::unique_ptr<PairIterator> NewIter() const override;
  std::unique_ptr<BinaryRelation> Clone() const override;
  // Replaces the stored tuples of this relation by the pairs `source` yields
  // (followed by their group tuples when the source is temporary). The
  // source is read in full before anything is erased, so a relation may be
  // stored from itself or its inversion. When the base lacks room for the
  // new tuples, sets its `full` flag, throws DBError Capacity and changes
  // nothing.
  void Assign(const BinaryRelation& source) override;

 private:
  Concrete(const Concrete&) = default;
};
