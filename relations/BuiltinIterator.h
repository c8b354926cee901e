// BuiltinIterator walks or questions a built-in relation; CompositeIterator walks a composite's
// generator and applies its test.
//
// BuiltinIterator does not own the built-in; CompositeIterator owns `inner`, the iterator over the
// generator.
#pragma once

#include "Iter.h"

class BuiltinRelation;
class Abstract;
class CompositeRelation;

class BuiltinIterator : public PairIterator {
 public:
  explicit BuiltinIterator(const BuiltinRelation& relation);

  bool Valid() const override;
  void Next() override;
  // A generator compares `left`; a function or test computes `right` from
  // `t` at the current position and succeeds when there is a value.
  bool MatchLeft(const token& t) override;
  bool Contains(PairIterator& other) override;
  // An aggregate built-in gets every member and then nullToken.
  bool GroupCheck(bool begin) override;

  int index = 0;
  Abstract* abstract;  // not owned

 private:
  void LoadPair();
};

class CompositeIterator : public BuiltinIterator {
 public:
  explicit CompositeIterator(const CompositeRelation& relation);

  bool Valid() const override;
  void Next() override;
  // The test applied to (inner's right, other's left).
  bool Contains(PairIterator& other) override;

  std::unique_ptr<PairIterator> inner;

 private:
  void CopyInner();
  bool GroupTest(const token& a0, PairIterator& fromA, const token& b0, PairIterator& fromB);
};
