// BinaryRelation: the one interface through which every relation is handled.
//
// A relation is a set of pairs of tokens. Each kind answers the same
// operations: its name, its kind code, its number of pairs, an iterator over
// its pairs, a copy of itself and being filled from another relation.
//
// Ownership: whoever receives a relation from Clone (or an iterator from
// NewIter) owns it; the interfaces hand them out as std::unique_ptr.
#pragma once

#include <memory>

#include "String.h"
#include "Token.h"

class PairIterator;

// Kind codes returned by BinaryRelation::Kind(). They double as capabilities: a
// relation whose kind is at most kindGenerator can enumerate its pairs.
constexpr int kindTemporary = 0;
constexpr int kindConcrete = 1;
constexpr int kindGenerator = 2;
constexpr int kindFunction = 3;
constexpr int kindTest = 4;
constexpr int kindComposite = 5;

// The "no value" token (packed "0_0_"): returned by built-ins without a
// result and fed to aggregate built-ins to end a group. A temporary relation
// never holds a pair with it on either side.
extern const token nullToken;

class BinaryRelation {
 public:
  token name;             // the relation's name
  bool inverted = false;  // read with left and right exchanged

  virtual ~BinaryRelation() = default;

  // The name as text; the decoded name token unless a kind says otherwise.
  virtual String Name() const;
  virtual int Kind() const = 0;
  // Number of pairs as each kind defines it.
  virtual int Count() const { return 0; }
  // A new iterator positioned on the first pair; the iterator must not
  // outlive this relation.
  virtual std::unique_ptr<PairIterator> NewIter() const = 0;
  virtual std::unique_ptr<BinaryRelation> Clone() const = 0;
  // Fills this relation from `source`; kinds that cannot be filled ignore it.
  virtual void Assign(const BinaryRelation& source);

  bool IsGenerator() const { return Kind() <= kindGenerator; }

 protected:
  BinaryRelation() = default;
  BinaryRelation(const BinaryRelation&) = default;
  BinaryRelation& operator=(const BinaryRelation&) = default;
};
