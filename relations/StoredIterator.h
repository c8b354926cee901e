// StoredIterator walks the tuples of one stored relation in index order, reading the
// ternary base live; StoredGroupIterator walks the stored members of one group.
//
// StoredIterator owns `sub`, the reader of its current left group during a group
// comparison.
#pragma once

#include "Iter.h"

class Concrete;
class StoredGroupIterator;

class StoredIterator : public PairIterator {
 public:
  explicit StoredIterator(const Concrete& relation);
  ~StoredIterator() override;

  bool Valid() const override;
  void Next() override;
  void Feed(PairIterator& accessor, const token& g, bool named) override;
  bool MatchLeft(const token& t) override;
  bool GroupCheck(bool begin) override;

  // From `index` on, finds the first tuple of `relation` and loads it;
  // `index` becomes the base's count when there is none.
  void Seek();

  std::unique_ptr<StoredGroupIterator> sub;
  int index = 0;
  token relation;

 protected:
  StoredIterator(const token& relationName, bool invert);
};

class StoredGroupIterator : public StoredIterator {
 public:
  // Positioned on the first stored member of `g`: `left` is `g`, `right`
  // the member.
  explicit StoredGroupIterator(const token& g);

  void Next() override;
  // While valid and `left` is not `group`, steps on.
  void SeekGroup();

  token group;
};
