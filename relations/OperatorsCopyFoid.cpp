/*
 * Copies the group named by a pair's token from the operand into the target's groups unless the
 * target already has it, searching the target with Find on every visit and the temporary operand's
 * groups afresh each time; a stored operand's members come from IterCGroup.
 */
#include "OperatorsCopyFoid.h"

#include "IterC.h"
#include "Tempo.h"

namespace {
void PrependMember(Group& group, const token& member) {
  List<token>::Iter(group).InsertBefore(member);
}
}  // namespace

void copyFoid::Visit(const token& t, bool) {
  if (target->Find(t) != nullptr) return;
  Group group(t);
  switch (operand.Kind()) {
    case kindTemporary: {
      const auto& tempo = static_cast<const Tempo&>(operand);
      for (MemberCursor m = FindGroupIn(tempo.groups, t); m.Valid(); m.Next()) {
        PrependMember(group, m.Current());
      }
      break;
    }
    case kindConcrete:
      for (IterCGroup m(t); m.Valid(); m.Next()) PrependMember(group, m.right);
      break;
    default:
      break;
  }
  List<Group>::Iter(target->Detach()).InsertBefore(group);
}

void copyFoid::VisitPair(const token& left, const token& right) {
  if (IsGroupToken(left)) Visit(left, true);
  if (IsGroupToken(right)) Visit(right, false);
}
