#include <memory>

#include "BuiltinsText.h"
#include "Concrete.h"
#include "Iter.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "ResultPairs.h"
#include "Tempo.h"

std::unique_ptr<Exec> OpProject(const Exec& relation, int side) {
  auto result = std::make_unique<Tempo>();
  ResultPairs out(*result);
  copyFoid groups(relation, &result->groups);
  for (auto it = relation.NewIter(); it->Valid(); it->Next()) {
    const token v = it->Side(side);
    out.Add(tpair{v, v});
    groups.VisitPair(it->left, it->right);
  }
  out.Sort();
  return result;
}

std::unique_ptr<Exec> OpInvert(const Exec& relation) {
  auto turned = relation.Clone();
  turned->inverted = !turned->inverted;
  return turned->Clone();
}

std::unique_ptr<Exec> OpGroup(const Exec& relation) {
  auto result = std::make_unique<Tempo>();
  result->Assign(relation);
  result->MakeGroups();
  return result;
}

std::unique_ptr<Exec> OpXtract(const Exec& relation) {
  const auto it = relation.NewIter();
  if (!it->Valid()) return std::make_unique<Tempo>();
  return std::make_unique<Concrete>(TokenText(it->left));
}
