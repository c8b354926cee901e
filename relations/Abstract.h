// Base class of the built-in relations and the registry that owns them.
//
// A built-in relation never stores pairs: it computes them on demand. Its
// evaluation class `eval` is the Kind() of the BuiltinRelation that wraps it:
// 2 generator (a fixed list of pairs, one per position, through Pair),
// 3 function (Apply, and possibly ApplyInverse), 4 test (Test). An aggregate
// built-in accumulates what it is fed and answers only when fed nullToken.
//
// Ownership: every built-in object is created by RegisterAbstracts and owned
// by `registry` for the whole run. BuiltinRelation wrappers and iterators only point to
// it. The computing operations are not const: aggregates keep running values
// and the interactive built-ins open dialogs, so holders keep `Abstract*`.
#pragma once

#include <ostream>

#include "List.h"
#include "String.h"
#include "Token.h"

class Abstract {
 public:
  static constexpr int kGenerator = 2;
  static constexpr int kFunction = 3;
  static constexpr int kTest = 4;

  Abstract(int eval, const char* name);
  virtual ~Abstract() = default;

  // Number of positions an iterator walks.
  virtual int Cardinality() const;
  // True when the built-in answers only at the end of a group (nullToken).
  virtual bool Aggregate() const;
  // The pair at a position; (nullToken, nullToken) when there is none.
  virtual tpair Pair(int index);
  // The right value for *left at a position; nullToken for no value.
  virtual token Apply(const token* left, int index);
  // The left value for *right at a position; nullToken for no value.
  virtual token ApplyInverse(const token* right, int index);
  // Whether *pair belongs to the relation at a position.
  virtual bool Test(const tpair* pair, int index);

  int eval;
  String name;
};

// Writes the name, a blank, `eval`, a blank and Cardinality().
std::ostream& operator<<(std::ostream& os, const Abstract& a);

// The built-in relations, newest registered first (so "card" comes first and
// "weekdays" last). Filled once by RegisterAbstracts; the list owns its
// elements. It lives beside the environment `env` of the store, which cannot
// name Abstract, and like `env` it exists from static initialisation to exit.
extern List<Abstract> registry;
