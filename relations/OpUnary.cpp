/*
 * Builds each unary operator's result as a new relation the caller owns. Projection walks the
 * operand once, feeding pairs to a ResultPairs writer and group definitions to an
 * OperandGroupCopier, both bound to one fresh TemporaryRelation, and sorts after the walk.
 */
#include <memory>

#include "BuiltinsText.h"
#include "Concrete.h"
#include "Iter.h"
#include "OperandGroupCopier.h"
#include "Operators.h"
#include "ResultPairs.h"
#include "TemporaryRelation.h"

std::unique_ptr<BinaryRelation> OpProject(const BinaryRelation& relation, ProjectionSide side) {
  auto result = std::make_unique<TemporaryRelation>();
  ResultPairs out(*result);
  OperandGroupCopier groups(relation, &result->groups);
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    // Projecting (a, b) on the left side adds (a, a).
    const token v = side == ProjectionSide::Left ? it->left : it->right;
    out.Add(tpair{v, v});
    groups.VisitPair(it->left, it->right);
  }
  out.Sort();
  return result;
}

std::unique_ptr<BinaryRelation> OpInvert(const BinaryRelation& relation) {
  auto turned = relation.Clone();
  turned->inverted = !turned->inverted;
  // The flipped copy is cloned again; the first copy is freed when `turned` goes out of scope on
  // return.
  return turned->Clone();
}

std::unique_ptr<BinaryRelation> OpGroup(const BinaryRelation& relation) {
  auto result = std::make_unique<TemporaryRelation>();
  result->Assign(relation);
  result->MakeGroups();
  return result;
}

std::unique_ptr<BinaryRelation> OpXtract(const BinaryRelation& relation) {
  const auto it = relation.NewIter();
  if (!it->Valid()) return std::make_unique<TemporaryRelation>();
  return std::make_unique<Concrete>(TokenText(it->left));
}
