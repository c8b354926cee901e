// OperandGroupCopier: carries the definition of a group named in an operator's result
// pair from the operand the pair came from into the result's groups.
//
// Holds references only: the operand (never changed) and the groups of the
// result being built. Both must outlive the functor.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "BinaryRelation.h"
#include "Group.h"
#include "GroupTokenVisitor.h"
#include "GroupWordSieve.h"

class OperandGroupCopier : public GroupTokenVisitor {
 public:
  OperandGroupCopier(const BinaryRelation& source, Groups* result)
      : operand(source), target(result) {}

  // Unless `target` already holds a group named `t`, prepends one holding
  // the members of `t` as the operand defines them, in reverse order: a
  // temporary operand's own group (logged when missing), a stored relation's
  // stored members, nothing for any other operand.
  void Visit(const token& t, bool leftSide) override;

  // Visits `left` and then `right`, each when it is a group token.
  void VisitPair(const token& left, const token& right);
  // As VisitPair, telling group words through `sieve`.
  void VisitPair(const token& left, const token& right, const GroupWordSieve& sieve) {
    if (sieve.IsGroup(left)) Visit(left, true);
    if (sieve.IsGroup(right)) Visit(right, false);
  }

  const BinaryRelation& operand;
  Groups* target;

 private:
  // True when `target` holds a group named `t`. Groups are only ever
  // prepended to `target` while an operator runs, so the names seen so far
  // stay valid and only the groups in front of `seenFront_` are new.
  bool TargetHolds(const token& t);

  std::unordered_set<std::uint32_t> targetNames_;
  const ElemB* seenFront_ = nullptr;          // first element of `target` when last looked at
  std::optional<GroupFinder> operandGroups_;  // for a temporary operand, once needed
  StoredGroupFinder storedGroups_;            // for a stored operand
};
