// BuiltinRelation: a relation over one built-in relation, which computes its pairs
// instead of storing them. CompositeRelation: a generator relation bound to a built-in
// test (what composing with a test yields).
//
// BuiltinRelation does not own its built-in: the environment's registry does, for the
// whole run. CompositeRelation owns its generator.
#pragma once

#include "BinaryRelation.h"
#include "String.h"

class Abstract;

class BuiltinRelation : public BinaryRelation {
 public:
  Abstract* abstract;  // not owned, never null

  // Takes the next temporary name.
  explicit BuiltinRelation(Abstract* builtIn);

  // The built-in's name (not the temporary name token).
  String Name() const override;
  // The built-in's evaluation class: generator, function or test.
  int Kind() const override;
  int Count() const override;
  std::unique_ptr<PairIterator> NewIter() const override;
  std::unique_ptr<BinaryRelation> Clone() const override;

 protected:
  BuiltinRelation(const BuiltinRelation&) = default;
};

class CompositeRelation : public BuiltinRelation {
 public:
  std::unique_ptr<BinaryRelation> generator;  // owned

  // Binds a clone of `left` to the test of `right`, whose name, `inverted`
  // and built-in it takes.
  CompositeRelation(const BinaryRelation& left, const BuiltinRelation& right);

  int Kind() const override { return kindComposite; }
  std::unique_ptr<PairIterator> NewIter() const override;
  // A new temporary name, the same built-in and flag, a clone of the
  // generator.
  std::unique_ptr<BinaryRelation> Clone() const override;
};

// The registered built-in named exactly `name` (case sensitive), searched
// from the head of the environment's registry; null when there is none.
Abstract* FindAbstract(const String& name);
