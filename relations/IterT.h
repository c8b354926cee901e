// IterT walks the pairs of a temporary relation in list order; IterTGroup
// also answers for the relation's groups in the group protocol.
//
// Both hold a shared copy of the relation's lists, so the elements they walk
// stay alive for the iterator's lifetime.
#pragma once

#include "Iter.h"
#include "PairList.h"

class Tempo;

class IterT : public IterN {
 public:
  explicit IterT(const Tempo& relation);

  bool Valid() const override;
  void Next() override;

 private:
  void LoadCurrent();

  PairList pairs_;  // shares the relation's block, so it outlives the walk
  PairList::Iter node_;
};

class IterTGroup : public IterT {
 public:
  explicit IterTGroup(const Tempo& relation);

  void Feed(IterN& accessor, const token& g, bool named) override;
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
