// Text forms of relations and groups: the description written when a
// relation is logged, the quoted form of a pair, the line of one group's
// members, and the cursor over a group's members as a relation defines them.
#pragma once

#include <memory>
#include <ostream>

#include "Group.h"
#include "GroupTokenVisitor.h"
#include "String.h"

class BinaryRelation;
class StoredGroupIterator;

// Writes an empty line, the header "<Kind> relation '<name>'[ inverted]" and,
// for a generator, one line per pair with the members of the groups it names.
void Describe(const BinaryRelation& x, std::ostream& os);

// 'left' 'right', both decoded.
String PairText(const tpair& p);

// Cursor over the members of group `g` as relation `x` defines it: a
// temporary relation's group (list order), a stored group (stored order) for
// a concrete relation, nothing for other kinds. Owns its reader.
class GroupMembers {
 public:
  GroupMembers(const BinaryRelation& x, const token& g);
  ~GroupMembers();
  GroupMembers(const GroupMembers&) = delete;
  GroupMembers& operator=(const GroupMembers&) = delete;

  bool Valid() const;
  token Current() const;
  void Next();

 private:
  MemberCursor list_;
  std::unique_ptr<StoredGroupIterator> stored_;
};

// Writes "   \tGROUP <t>: " and the members of `t` as `relation` defines
// them, each followed by a blank; no line end.
class printFoid : public GroupTokenVisitor {
 public:
  printFoid(std::ostream& out, const BinaryRelation& x) : os(out), relation(x) {}
  void Visit(const token& t, bool leftSide) override;

  std::ostream& os;
  const BinaryRelation& relation;
};
