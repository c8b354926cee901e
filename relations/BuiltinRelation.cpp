/*
 * Wraps a registered built-in as a BinaryRelation whose name, kind and count come from that
 * built-in and whose iterator is a BuiltinIterator. CompositeRelation also keeps a clone of a
 * generator relation and iterates with CompositeIterator. FindAbstract scans the registry by name.
 */
#include "BuiltinRelation.h"

#include "Abstract.h"
#include "BuiltinIterator.h"
#include "Environment.h"

BuiltinRelation::BuiltinRelation(Abstract* builtIn) : abstract(builtIn) { name = NextTempToken(); }

String BuiltinRelation::Name() const { return abstract->name; }

int BuiltinRelation::Kind() const { return abstract->eval; }

int BuiltinRelation::Count() const { return abstract->Cardinality(); }

std::unique_ptr<PairIterator> BuiltinRelation::NewIter() const {
  return std::make_unique<BuiltinIterator>(*this);
}

std::unique_ptr<BinaryRelation> BuiltinRelation::Clone() const {
  return std::unique_ptr<BinaryRelation>(new BuiltinRelation(*this));
}

CompositeRelation::CompositeRelation(const BinaryRelation& left, const BuiltinRelation& right)
    : BuiltinRelation(right), generator(left.Clone()) {}

std::unique_ptr<PairIterator> CompositeRelation::NewIter() const {
  return std::make_unique<CompositeIterator>(*this);
}

std::unique_ptr<BinaryRelation> CompositeRelation::Clone() const {
  auto copy = std::make_unique<CompositeRelation>(*generator, *this);
  // The constructor copied this relation's name token, so the clone is given a fresh temporary
  // name.
  copy->name = NextTempToken();
  return copy;
}

Abstract* FindAbstract(const String& name) {
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next()) {
    if (it.Get().name == name) return &it.Get();
  }
  return nullptr;
}
