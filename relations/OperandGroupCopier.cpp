/*
 * Copies group definitions from an operator's operand into its result's groups, at most once per
 * name. Names already in the target are cached, so each lookup scans only the groups prepended
 * since the last scan; a temporary operand's group finder is built on first use.
 */
#include "OperandGroupCopier.h"

#include "TemporaryRelation.h"

namespace {
void PrependMember(Group& group, const token& member) {
  List<token>::Iter(group).InsertBefore(member);
}
}  // namespace

bool OperandGroupCopier::TargetHolds(const token& t) {
  if (targetNames_.count(t.value) != 0) return true;
  List<Group>::Iter it(*target);
  const ElemB* front = it.cur;
  // Scanning stops at the front seen last time; the first call, with seenFront_ null, scans the
  // whole list.
  for (; !it.AtEnd() && it.cur != seenFront_; it.Next()) targetNames_.insert(it.Get().name.value);
  seenFront_ = front;
  return targetNames_.count(t.value) != 0;
}

void OperandGroupCopier::Visit(const token& t, bool) {
  if (TargetHolds(t)) return;
  Group group(t);
  switch (operand.Kind()) {
    case kindTemporary: {
      if (!operandGroups_)
        operandGroups_.emplace(static_cast<const TemporaryRelation&>(operand).groups);
      for (MemberCursor m = operandGroups_->Members(t); m.Valid(); m.Next()) {
        PrependMember(group, m.Current());
      }
      break;
    }
    case kindConcrete:
      for (const token& member : storedGroups_.Members(t)) PrependMember(group, member);
      break;
    default:
      break;
  }
  List<Group>::Iter(target->Detach()).InsertBefore(group);
}

void OperandGroupCopier::VisitPair(const token& left, const token& right) {
  if (IsGroupToken(left)) Visit(left, true);
  if (IsGroupToken(right)) Visit(right, false);
}
