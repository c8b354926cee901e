// Built-in test relations: given a pair they answer whether it belongs.
//
// `subset` is an aggregate test: it is fed the pairs (member, member) of two
// groups and, on a pair whose left side is nullToken, answers whether any of
// them matched since its last answer. Its flag lives in the one registered
// object. Owned by the registry.
#pragma once

#include "Abstract.h"

// Numeric order of the two texts (words count as 0); false with an empty side.
struct LessThan : Abstract {
  LessThan();
  int Cardinality() const override;
  bool Test(const tpair* pair, int index) override;
};

// The left text begins with the right text.
struct BeginWith : Abstract {
  BeginWith();
  int Cardinality() const override;
  bool Test(const tpair* pair, int index) override;
};

// Holds every pair.
struct univ : Abstract {
  univ();
  int Cardinality() const override;
  bool Test(const tpair* pair, int index) override;
};

// The two sides differ.
struct Unequal : Abstract {
  Unequal();
  int Cardinality() const override;
  bool Test(const tpair* pair, int index) override;
};

// Remembers an equal pair until asked with nullToken on the left.
struct subset : Abstract {
  subset();
  int Cardinality() const override;
  bool Aggregate() const override;
  bool Test(const tpair* pair, int index) override;
  bool seen = false;
};
