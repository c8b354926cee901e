/*
 * BuiltinIterator steps through a built-in's positions from 0 up to Cardinality, loading each
 * generated pair, and answers lookups by comparing, applying or testing according to the
 * built-in's class. CompositeIterator takes its pairs from an inner iterator over the composite's
 * generator. It decides membership by running the test on the inner right value and the other
 * iterator's left value, feeding aggregate tests whole groups.
 */
#include "BuiltinIterator.h"

#include <vector>

#include "Abstract.h"
#include "BuiltinRelation.h"
#include "TemporaryIterator.h"

BuiltinIterator::BuiltinIterator(const BuiltinRelation& relation) : abstract(relation.abstract) {
  inverted = relation.inverted;
  // Loads only at a valid position, so a built-in with no positions, such as empty, loads nothing.
  if (Valid()) LoadPair();
}

bool BuiltinIterator::Valid() const { return index < abstract->Cardinality(); }

void BuiltinIterator::Next() {
  ++index;
  if (Valid()) LoadPair();
}

void BuiltinIterator::LoadPair() {
  const tpair p = abstract->Pair(index);
  Load(p.first, p.second);
}

bool BuiltinIterator::MatchLeft(const token& t) {
  if (abstract->eval == Abstract::kGenerator) return left == t;
  // When read inverted the function maps back instead; for Sqrt that means squaring rather than
  // taking a root.
  right = inverted ? abstract->ApplyInverse(&t, index) : abstract->Apply(&t, index);
  return !(right == nullToken);
}

bool BuiltinIterator::Contains(PairIterator& other) {
  // A test judges the other iterator's pair directly; a generator or function must yield exactly
  // other.right for other.left.
  if (abstract->eval >= Abstract::kTest) {
    const tpair p{other.left, other.right};
    return abstract->Test(&p, index);
  }
  const token t = other.left;
  return MatchLeft(t) && right == other.right;
}

bool BuiltinIterator::GroupCheck(bool begin) {
  const bool aggregate = abstract->Aggregate();
  // At a group start only non-aggregates go on; at its end an aggregate is fed nullToken and
  // succeeds when it answers a value.
  if (begin) return !aggregate;
  return aggregate && MatchLeft(nullToken);
}

CompositeIterator::CompositeIterator(const CompositeRelation& relation)
    : BuiltinIterator(relation), inner(relation.generator->NewIter()) {
  CopyInner();
}

bool CompositeIterator::Valid() const { return inner->Valid(); }

void CompositeIterator::Next() {
  inner->Next();
  CopyInner();
}

void CompositeIterator::CopyInner() {
  if (!inner->Valid()) return;
  left = inner->left;
  right = inner->right;
}

bool CompositeIterator::Contains(PairIterator& other) {
  tpair p{inner->right, other.left};
  PairIterator* fromA = inner.get();
  PairIterator* fromB = &other;
  // Inversion swaps both the pair and which iterator resolves each side's groups.
  if (inverted) {
    std::swap(p.first, p.second);
    std::swap(fromA, fromB);
  }
  if (abstract->Aggregate()) return GroupTest(p.first, *fromA, p.second, *fromB);
  const int positions = abstract->Cardinality();
  for (int i = 0; i < positions; ++i) {
    if (abstract->Test(&p, i)) return true;
  }
  return false;
}

// An aggregate test receives, for each member a of a0 (or a0 itself when it
// is a plain value), the pairs (a, b) for every member b of b0 and then
// (nullToken, nullToken), on which it answers. Groups are resolved only
// through iterators of temporary relations with groups.
bool CompositeIterator::GroupTest(const token& a0, PairIterator& fromA, const token& b0,
                                  PairIterator& fromB) {
  auto* groupsA = dynamic_cast<TemporaryGroupIterator*>(&fromA);
  auto* groupsB = dynamic_cast<TemporaryGroupIterator*>(&fromB);
  const bool aIsGroup = IsGroupToken(a0);
  // A group token needs a group iterator to list its members; b0 is always resolved as a group.
  if ((aIsGroup && groupsA == nullptr) || groupsB == nullptr) return false;

  std::vector<token> as;
  if (aIsGroup) {
    for (MemberCursor m = groupsA->FindGroup(a0); m.Valid(); m.Next()) as.push_back(m.Current());
  } else {
    as.push_back(a0);
  }
  const MemberCursor bs = groupsB->FindGroup(b0);
  const tpair end{nullToken, nullToken};
  for (const token& a : as) {
    for (MemberCursor b = bs; b.Valid(); b.Next()) {
      const tpair p{a, b.Current()};
      abstract->Test(&p, index);
    }
    // Fails at the first member of a0 whose fed pairs the test rejects on nullToken.
    if (!abstract->Test(&end, index)) return false;
  }
  return true;
}
