// TemporaryIterator walks the pairs of a temporary relation in list order; TemporaryGroupIterator
// also answers for the relation's groups in the group protocol.
//
// Both hold a shared copy of the relation's lists, so the elements they walk
// stay alive for the iterator's lifetime.
#pragma once

#include "Iter.h"
#include "PairList.h"

class TemporaryRelation;

class TemporaryIterator : public PairIterator {
 public:
  explicit TemporaryIterator(const TemporaryRelation& relation);

  bool Valid() const override;
  void Next() override;

 private:
  void LoadCurrent();

  PairList pairs_;  // shares the relation's block, so it outlives the walk
  PairList::Iter node_;
};

class TemporaryGroupIterator : public TemporaryIterator {
 public:
  explicit TemporaryGroupIterator(const TemporaryRelation& relation);

  void Feed(PairIterator& accessor, const token& g, bool named) override;
  bool MatchLeft(const token& t) override;
  bool GroupCheck(bool begin) override;

  // Members of the relation's group `g` and `pending` = their number; an
  // empty cursor when `g` is not a group token or not defined here (the
  // latter is logged).
  MemberCursor FindGroup(const token& g);

  int pending = 0;  // members of the compared group not yet matched

 private:
  GroupFinder groups_;
  MemberCursor cursor_;
  bool groupFound_ = false;
};
