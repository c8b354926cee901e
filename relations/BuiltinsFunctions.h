// Built-in function relations: given a left value they compute a right value.
//
// Aggregates (`Sum`, `card`, `expand`) are fed the members of a group one by
// one and then nullToken; `Sum` and `card` answer only on nullToken, with the
// running value they kept since their last answer. The running values live
// in the one registered object and so carry over from one use to the next.
// Owned by the registry.
#pragma once

#include "Abstract.h"
#include "BuiltinsText.h"

// Adds the integer values of what it is fed; answers the total on nullToken.
struct Sum : Abstract {
  Sum();
  int Cardinality() const override;
  bool Aggregate() const override;
  token Apply(const token* left, int index) override;
  int total = 0;
};

// Negative root at position 0, positive root at position 1 ("%.3f").
struct Sqrt : Abstract {
  Sqrt();
  int Cardinality() const override;
  token Apply(const token* left, int index) override;
  // The square ("%.3f") at both positions.
  token ApplyInverse(const token* right, int index) override;

 private:
  // Negative roots under 0, positive roots under 1, squares under 2.
  AnswerMemo answers_;
};

// Relates every value to the empty word; no inverse.
struct vocab : Abstract {
  vocab();
  int Cardinality() const override;
  token Apply(const token* left, int index) override;
};

// Identity as an aggregate: a group fed to it is collected unnamed, which the
// composition turns into one pair per member.
struct expand : Abstract {
  expand();
  int Cardinality() const override;
  bool Aggregate() const override;
  token Apply(const token* left, int index) override;
};

// Identity both ways; a group fed to it is copied into a new named group.
struct Equal : Abstract {
  Equal();
  int Cardinality() const override;
  token Apply(const token* left, int index) override;
  token ApplyInverse(const token* right, int index) override;
};

// Counts what it is fed; answers the count on nullToken.
struct card : Abstract {
  card();
  int Cardinality() const override;
  bool Aggregate() const override;
  token Apply(const token* left, int index) override;
  int count = 0;
};
