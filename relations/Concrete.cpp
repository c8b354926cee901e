/*
 * Implements the stored relation over the environment's ternary base. Count scans the whole base,
 * and NewIter hands out a StoredIterator over this relation. Assign first gathers every new tuple,
 * then checks for room, and only then blanks the old tuples and appends the new ones.
 */
#include "Concrete.h"

#include <vector>

#include "Environment.h"
#include "GroupCopiers.h"
#include "StoredIterator.h"
#include "TemporaryRelation.h"

Concrete::Concrete(const char* relationName) { name = env.vocab->Encode(relationName); }

int Concrete::Count() const {
  const Ternary& base = *env.ternary;
  int n = 0;
  for (int i = 0; i < base.count; ++i) {
    // Tuples are matched by raw comparison with the relation's name, so the cost grows with the
    // size of the base.
    if (base.items[i].rel == name) ++n;
  }
  return n;
}

std::unique_ptr<PairIterator> Concrete::NewIter() const {
  return std::make_unique<StoredIterator>(*this);
}

std::unique_ptr<BinaryRelation> Concrete::Clone() const {
  return std::unique_ptr<BinaryRelation>(new Concrete(*this));
}

void Concrete::Assign(const BinaryRelation& source) {
  // Everything to be stored is read first: the source may be this relation
  // (or read the same tuples), and the old tuples must survive a store that
  // does not fit.
  std::vector<tuple> fresh;
  const TemporaryRelation* tempo =
      source.Kind() == kindTemporary ? static_cast<const TemporaryRelation*>(&source) : nullptr;
  GroupTupleLister groupWriter(tempo, &fresh);
  for (std::unique_ptr<PairIterator> it = source.NewIter(); it->Valid(); it->Next()) {
    const token l = it->left;
    const token r = it->right;
    fresh.push_back(tuple{name, l, r});
    // Only a temporary source has group tuples listed; the lister pushes them into `fresh` right
    // after the pair that named them.
    if (tempo == nullptr) continue;
    if (IsGroupToken(l)) groupWriter.Visit(l, true);
    if (IsGroupToken(r)) groupWriter.Visit(r, false);
  }

  Ternary& base = *env.ternary;
  if (!base.MakeRoom(static_cast<long long>(fresh.size()))) {
    base.full = true;
    throw DBError{DBErrorCode::Capacity};
  }
  for (int i = 0; i < base.count; ++i) {
    // This runs only after MakeRoom succeeded; each old tuple of this relation is overwritten in
    // place by an empty tuple.
    if (base.items[i].rel == name) base.Overwrite(i, tuple{});
  }
  for (const tuple& t : fresh) base.Append(t);
}
