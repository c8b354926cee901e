#include <memory>

#include "DBError.h"
#include "Iter.h"
#include "Log.h"
#include "Operators.h"
#include "OperatorsCopyFoid.h"
#include "Tempo.h"

namespace {

[[noreturn]] void Refuse(const char* message, int code) {
  logStream() << message << '\n';
  throw DBError{code};
}

// Adds every pair of `source` to `result` with the groups it names.
void AddAllPairs(const Exec& source, Tempo& result) {
  copyFoid groups(source, &result.groups);
  for (auto it = source.NewIter(); it->Valid(); it->Next()) {
    result.AddPair(tpair{it->left, it->right});
    groups.VisitPair(it->left, it->right);
  }
}

}  // namespace

std::unique_ptr<Exec> OpUnion(const Exec& left, const Exec& right) {
  if (!left.IsGenerator() || !right.IsGenerator()) {
    Refuse("Error: generator missing in union operator", 3);
  }
  auto result = std::make_unique<Tempo>();
  AddAllPairs(left, *result);
  AddAllPairs(right, *result);
  result->Sort(1, false);
  return result;
}

std::unique_ptr<Exec> OpIntersection(const Exec& left, const Exec& right) {
  if (!left.IsGenerator()) {
    if (!right.IsGenerator()) {
      Refuse("Error: both generators missing in intersection operator", 4);
    }
    return OpIntersection(right, left);
  }
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    for (auto r = right.NewIter(); r->Valid(); r->Next()) {
      if (!r->Contains(*l)) continue;
      result->AddPair(tpair{l->left, l->right});
      groups.VisitPair(l->left, l->right);
    }
  }
  return result;
}

std::unique_ptr<Exec> OpDifference(const Exec& left, const Exec& right) {
  if (!left.IsGenerator()) Refuse("Error: left generator missing in difference operator", 5);
  auto result = std::make_unique<Tempo>();
  copyFoid groups(left, &result->groups);
  for (auto l = left.NewIter(); l->Valid(); l->Next()) {
    bool contained = false;
    for (auto r = right.NewIter(); r->Valid() && !contained; r->Next()) {
      contained = r->Contains(*l);
    }
    if (contained) continue;
    result->AddPair(tpair{l->left, l->right});
    groups.VisitPair(l->left, l->right);
  }
  return result;
}
