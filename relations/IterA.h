// IterA walks or questions a built-in relation; IterK walks a composite's
// generator and applies its test.
//
// IterA does not own the built-in; IterK owns `inner`, the iterator over the
// generator.
#pragma once

#include "Iter.h"

class Abstr;
class Abstract;
class Compo;

class IterA : public IterN {
 public:
  explicit IterA(const Abstr& relation);

  bool Valid() const override;
  void Next() override;
  // A generator compares `left`; a function or test computes `right` from
  // `t` at the current position and succeeds when there is a value.
  bool MatchLeft(const token& t) override;
  bool Contains(IterN& other) override;
  // An aggregate built-in gets every member and then nullToken.
  bool GroupCheck(bool begin) override;

  int index = 0;
  Abstract* abstract;  // not owned

 private:
  void LoadPair();
};

class IterK : public IterA {
 public:
  explicit IterK(const Compo& relation);

  bool Valid() const override;
  void Next() override;
  // The test applied to (inner's right, other's left).
  bool Contains(IterN& other) override;

  std::unique_ptr<IterN> inner;

 private:
  void CopyInner();
  bool GroupTest(const token& a0, IterN& fromA, const token& b0, IterN& fromB);
};
