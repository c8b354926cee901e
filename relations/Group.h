// Groups: named sets of tokens that stand in a pair as one value.
//
// A Group is a member list (shared copy-on-write with its copies) plus a
// name: a group token, or the empty word for an unnamed group. Groups is the
// list of groups a temporary relation refers to. In the ternary base a group
// is stored as the tuples (groupMark, group name, member), one per member.
#pragma once

#include <cstdint>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "List.h"
#include "Token.h"

// The relation name of stored group members and the prefix ("_G") of every
// group name.
extern const token groupMark;

// Number of the next group name to hand out; only grows during a run.
extern int groupCounter;

// True when the decoded text of `t` begins with "_G" (case sensitive).
bool IsGroupToken(const token& t);

// A fresh group name "_G<n>". Names already used by the ternary base (for
// example read from a file written in an earlier run) are skipped, so a new
// group never takes the name of a stored one. May throw DBError Capacity when the
// vocabulary is full.
token NewGroupToken();

// While one is alive, NewGroupToken looks for stored group numbers only in
// the tuples appended to the ternary base since its previous call, instead
// of in the whole base at every call. For operations that make many group
// names without changing stored tuples in place meanwhile (erasing them
// aside); batches may nest.
class GroupNamingBatch {
 public:
  GroupNamingBatch();
  ~GroupNamingBatch();
  GroupNamingBatch(const GroupNamingBatch&) = delete;
  GroupNamingBatch& operator=(const GroupNamingBatch&) = delete;
};

class Group : public List<token> {
 public:
  token name{};  // group token, or the empty word when unnamed

  Group() = default;
  explicit Group(const token& groupName) : name(groupName) {}

  // Makes the member list private and puts `member` in front.
  void InsertFront(const token& member);
};

// "\t... group <name>: <member> <member> ...\n", every token decoded.
std::ostream& operator<<(std::ostream& os, const Group& g);

class Groups : public List<Group> {
 public:
  // The first group in list order named `t` (raw comparison), or null.
  const Group* Find(const token& t) const;
};

// Read-only walk over the members of one group in list order. It holds its
// own copy of the members, so it stays valid whatever happens to the group
// afterwards. A default-made cursor is empty: a group without members.
class MemberCursor {
 public:
  MemberCursor() = default;
  explicit MemberCursor(const List<token>& members);

  bool Valid() const { return pos_ < members_.size(); }
  token Current() const { return members_[pos_]; }
  void Next() { ++pos_; }
  int Size() const { return static_cast<int>(members_.size()); }

 private:
  std::vector<token> members_;
  std::size_t pos_ = 0;
};

// Looks up the groups of one Groups list by name, answering as Groups::Find
// and FindGroupIn do. From its second lookup on it answers through an index
// of the names made in one pass over the list, so that many lookups do not
// cost a pass each. Holds a shared copy of the list, so it keeps answering
// for the groups as they were when it was made.
class GroupFinder {
 public:
  explicit GroupFinder(const Groups& groups) : groups_(groups) {}

  // The first group in list order named `t` (raw comparison), or null.
  const Group* Find(const token& t);
  // As FindGroupIn(groups, g, found).
  MemberCursor Members(const token& g, bool* found = nullptr);

 private:
  Groups groups_;
  bool firstLookupDone_ = false;
  std::unordered_map<std::uint32_t, const Group*> index_;  // empty until the second lookup
};

// The members of the groups stored in the ternary base, by group name, in
// stored order. The first lookup walks the base for its group; the second
// reads every stored group in one pass, so that many lookups do not cost a
// pass each. Answers for the base as it is while the finder lives, which
// must therefore not change it.
class StoredGroupFinder {
 public:
  // The stored members of group `g`; none when no tuple of `g` is stored.
  std::vector<token> Members(const token& g);

 private:
  bool firstLookupDone_ = false;
  bool indexed_ = false;
  std::unordered_map<std::uint32_t, std::vector<token>> index_;
};

// The members of group `g` as `groups` defines it. When `g` is a group token
// that `groups` does not hold, writes "Referenced group item <g> not found in
// operand" to the log; `found` (when given) tells whether the group exists.
MemberCursor FindGroupIn(const Groups& groups, const token& g, bool* found = nullptr);
