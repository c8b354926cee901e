// Functors that carry group definitions while a relation is filled from
// another: StoredGroupLoader reads stored groups into a temporary relation,
// GroupTupleLister lists the group tuples of a temporary relation that is being
// stored, so that the store can check its room before writing anything. A
// stored group is global (every stored pair naming it refers to its tuples),
// so GroupTupleLister lists each group once and never a group the base already
// holds: writing it again would double its members for every relation.
// Each is called with a group token met in a pair being copied; neither owns
// the relation or the tuple list it points to.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "Group.h"
#include "GroupTokenVisitor.h"
#include "Token.h"

class TemporaryRelation;

class StoredGroupLoader : public GroupTokenVisitor {
 public:
  explicit StoredGroupLoader(TemporaryRelation* target) : tempo(target) {}
  // Prepends a group named `t` to tempo->groups holding the stored members
  // of `t` in stored order (empty when none are stored).
  void Visit(const token& t, bool leftSide) override;

  TemporaryRelation* tempo;

 private:
  StoredGroupFinder stored_;
};

class GroupTupleLister : public GroupTokenVisitor {
 public:
  // `source` may be null: then nothing is written. Tuples go to `out` in the
  // order they are to be appended to the base.
  GroupTupleLister(const TemporaryRelation* source, std::vector<tuple>* out)
      : tempo(source), out_(out) {}
  // Adds (groupMark, t, member) for every member of tempo's group `t`, in
  // list order; nothing when tempo does not define `t`, when `t` was listed
  // before or when the base already holds tuples of group `t`.
  void Visit(const token& t, bool leftSide) override;

  const TemporaryRelation* tempo;

 private:
  std::vector<tuple>* out_;
  std::unordered_set<std::uint32_t> visited_;  // groups already handled
  // Names of the groups stored in the base, read at the first visit: the
  // base does not change while a store lists what it will write.
  std::optional<std::unordered_set<std::uint32_t>> stored_;
  std::optional<GroupFinder> groups_;  // tempo's groups, once needed
};
