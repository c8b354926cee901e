// Abstr: a relation over one built-in relation, which computes its pairs
// instead of storing them. Compo: a generator relation bound to a built-in
// test (what composing with a test yields).
//
// Abstr does not own its built-in: the environment's registry does, for the
// whole run. Compo owns its generator.
#pragma once

#include "Exec.h"
#include "String.h"

class Abstract;

class Abstr : public Exec {
 public:
  Abstract* abstract;  // not owned, never null

  // Takes the next temporary name.
  explicit Abstr(Abstract* builtIn);

  // The built-in's name (not the temporary name token).
  String Name() const override;
  // The built-in's evaluation class: generator, function or test.
  int Kind() const override;
  int Count() const override;
  std::unique_ptr<IterN> NewIter() const override;
  std::unique_ptr<Exec> Clone() const override;

 protected:
  Abstr(const Abstr&) = default;
};

class Compo : public Abstr {
 public:
  std::unique_ptr<Exec> generator;  // owned

  // Binds a clone of `left` to the test of `right`, whose name, `inverted`
  // and built-in it takes.
  Compo(const Exec& left, const Abstr& right);

  int Kind() const override { return kindComposite; }
  std::unique_ptr<IterN> NewIter() const override;
  // A new temporary name, the same built-in and flag, a clone of the
  // generator.
  std::unique_ptr<Exec> Clone() const override;
};

// The registered built-in named exactly `name` (case sensitive), searched
// from the head of the environment's registry; null when there is none.
Abstract* FindAbstract(const String& name);
