#include <memory>

#include "Abstr.h"
#include "DBError.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "Tempo.h"

namespace {

// Left operand composite: its test decides between the generator's right
// value and the right operand's left value.
std::unique_ptr<Exec> ComposeComposite(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    for (auto f = right.NewIter(); f->Valid(); f->Next()) {
      if (c->Contains(*f)) result->AddPair(tpair{c->left, f->right});
    }
  }
  result->Sort(1, false);
  return result;
}

// Left operand a generator, right operand a generator, function or
// composite: the right operand serves as accessor for every left pair.
std::unique_ptr<Exec> ComposeJoin(const Exec& left, const Exec& right) {
  auto result = std::make_unique<Tempo>();
  copyFoid fromLeft(left, &result->groups);
  copyFoid fromRight(right, &result->groups);
  for (auto c = left.NewIter(); c->Valid(); c->Next()) {
    for (auto f = right.NewIter(); f->Valid(); f->Next()) {
      if (!f->MatchAgainst(*c, false)) continue;
      result->AddPair(tpair{c->left, f->right});
      if (IsGroupToken(c->left)) fromLeft.Visit(c->left, true);
      if (IsGroupToken(f->right)) fromRight.Visit(f->right, false);
    }
    if (c->result && !c->result->IsEmpty()) result->AddGroupResult(c->left, *c->result);
  }
  result->Sort(1, false);
  return result;
}

}  // namespace

std::unique_ptr<Exec> OpCompose(const Exec& left, const Exec& right) {
  const int leftKind = left.Kind();
  const int rightKind = right.Kind();
  if (leftKind == kindComposite) return ComposeComposite(left, right);
  if (leftKind == kindFunction && rightKind <= kindGenerator) {
    const auto rightInverse = OpInvert(right);
    const auto leftInverse = OpInvert(left);
    const auto inverse = OpCompose(*rightInverse, *leftInverse);
    return OpInvert(*inverse);
  }
  if (leftKind > kindGenerator) {
    logStream() << "Error: left generator missing in composition operator\n";
    throw DBError{2};
  }
  if (rightKind == kindTest) return std::make_unique<Compo>(left, static_cast<const Abstr&>(right));
  return ComposeJoin(left, right);
}

std::unique_ptr<Exec> OpDoubleCompose(const Exec& left, const Exec& middle, const Exec& right) {
  const auto first = OpCompose(left, middle);
  return OpCompose(*first, right);
}
