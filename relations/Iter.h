// PairIterator: base of the pair iterators every relation hands out.
//
// An iterator is a generator (Valid/Next walk the pairs; the current pair is
// in `left` and `right`, already exchanged when the relation is inverted) or
// an accessor asked about values from another iterator (MatchLeft,
// Contains). When the value to match is a group token the group protocol
// runs: the source feeds the group's members to the accessor (Feed), which
// either compares them with its own current group (GroupCheck) or maps them
// to right values that the source collects into `result`.
//
// Owns `result` and any sub-iterator of its class. Must not outlive the
// relation it walks.
#pragma once

#include <memory>

#include "Group.h"
#include "Token.h"

class PairIterator {
 public:
  bool stop = false;      // group protocol: the walk of a group ended early
  bool inverted = false;  // sides are exchanged on every load
  token left{};           // current pair as the user sees it
  token right{};
  std::unique_ptr<Group> result;  // group collected while feeding; owned

  virtual ~PairIterator() = default;
  PairIterator(const PairIterator&) = delete;
  PairIterator& operator=(const PairIterator&) = delete;

  // There is a current pair.
  virtual bool Valid() const = 0;
  // Moves to the next pair and loads it.
  virtual void Next() = 0;
  // Feeds the members of group `g`, as this iterator's relation defines it,
  // to accessor.MatchLeft and collects accessor.right after each success.
  virtual void Feed(PairIterator& accessor, const token& g, bool named);
  // Does the current pair fit the left value `t`?
  virtual bool MatchLeft(const token& t);
  // Does this relation hold other's current pair?
  virtual bool Contains(PairIterator& other);
  // Starts (`begin`) or finishes a group comparison.
  virtual bool GroupCheck(bool begin);

  // `left` for side 1, `right` for any other side.
  token Side(int side) const { return side == 1 ? left : right; }
  // `result`, made unnamed when missing; named with a new group token when
  // `named` and it has no members yet.
  Group* ResultGroup(bool named);
  // Called on an accessor: does its current pair fit source's current left
  // (`useLeft`) or right value? Runs the group protocol for group tokens.
  bool MatchAgainst(PairIterator& source, bool useLeft);

 protected:
  PairIterator() = default;
  // Stores a pair read from the relation into `left`/`right`.
  void Load(const token& storedLeft, const token& storedRight);
};
