/*
 * Follows changes of the store for an operand dialog. StoreWatch notices a replaced or renumbered
 * vocabulary. FollowStore then rebinds the dialog's relation by name, and FollowStoredPairs
 * refreshes when a stored relation's pairs differ from the rows shown.
 */
#include "StoreFollow.h"

#include <algorithm>

#include "Abstract.h"
#include "BuiltinRelation.h"
#include "Concrete.h"
#include "Environment.h"
#include "OperandModel.h"

StoreWatch::StoreWatch(const Environment& store)
    : store_(store), vocab_(store.vocab.get()), generation_(store.vocab->generation) {}

bool StoreWatch::Replaced() {
  // Remembering the new pointer and generation makes each change report true only once.
  if (vocab_ == store_.vocab.get() && generation_ == store_.vocab->generation) return false;
  vocab_ = store_.vocab.get();
  generation_ = store_.vocab->generation;
  return true;
}

namespace {

bool Holds(const std::vector<String>& names, const String& name) {
  return std::any_of(names.begin(), names.end(), [&](const String& n) { return n == name; });
}

}  // namespace

void FollowStore(OperandModel& m) {
  m.FillConcreteList();
  const BinaryRelation* held = m.Relation();
  const bool nameHeld = m.concreteName.Length() > 0 && Holds(m.concreteNames, m.concreteName);
  // A stored relation still listed by name is rebuilt under the new store with its old inversion;
  // this is tried before the built-in case.
  if (held && held->Kind() == kindConcrete && nameHeld) {
    Concrete again(m.concreteName);
    again.inverted = held->inverted;
    m.SetRelation(again);
    return;
  }
  const auto* builtIn = dynamic_cast<const BuiltinRelation*>(held);
  if (builtIn && held->Kind() != kindComposite) {
    // A built-in's name is its registry entry's, not a word of the store.
    if (Abstract* found = FindAbstract(builtIn->abstract->name)) {
      BuiltinRelation again(found);
      again.inverted = held->inverted;
      m.SetRelation(again);
      return;
    }
  }
  // When any relation was held, both names are cleared even if the concrete name is still listed,
  // and the dialog shows no relation after Refresh.
  if (!nameHeld) m.concreteName = "";
  if (held) {
    m.concreteName = "";
    m.abstractName = "";
  }
  m.relation.reset();
  m.Refresh();
}

bool FollowStoredPairs(OperandModel& m) {
  const BinaryRelation* held = m.Relation();
  if (!held || held->Kind() != kindConcrete) return false;
  PairRows now;
  // Fresh rows are loaded from a clone and only their stamp is compared. True means the pairs
  // differed and Refresh was called.
  now.Load(*held->Clone(), m.store);
  if (now.GetStamp() == m.rows.GetStamp()) return false;
  m.Refresh();
  return true;
}
