// PairList: the pairs of a temporary relation, a copy-on-write sequence
// held in one block of memory.
//
// Copies share one block; a change through a list whose block is shared
// first copies it (Detach), announcing the copy on listCopyNotice() as every
// list of the engine does. The block holds the pairs back to front, so that
// putting a pair in front, the way operators build their results, appends to
// it. Eight bytes per pair; no element is allocated on its own.
#pragma once

#include <cstddef>
#include <memory>

#include "BigBuffer.h"
#include "List.h"
#include "Token.h"

// Pairs in one block of memory, as operators gather and sort them.
using PairVector = BigVector<tpair>;

class PairList {
 public:
  // Reads the pairs front to back. Holds no reference to the block: the
  // list read must outlive the cursor and stay unchanged while it is used.
  class Iter {
   public:
    explicit Iter(const PairList& list)
        : begin_(list.block_->data()), cur_(begin_ + list.block_->size()) {}
    bool AtEnd() const { return cur_ == begin_; }
    void Next() {
      if (cur_ != begin_) --cur_;
    }
    // The current pair; the list must not be at its end.
    const tpair& Get() const { return cur_[-1]; }

   private:
    const tpair* begin_;
    const tpair* cur_;  // one past the current pair in the block
  };

  // An empty list with a block of its own.
  PairList() : block_(std::make_shared<PairVector>()) {}

  bool IsEmpty() const { return block_->empty(); }
  std::size_t Size() const { return block_->size(); }

  // Makes the block private before a change: when it is shared, announces
  // the copy (listCopyNotice) and copies the pairs.
  PairList& Detach();

  // Detaches, then puts `p` in front.
  void PushFront(const tpair& p) {
    Detach();
    block_->push_back(p);
  }
  // Detaches, then puts a copy of `*p` in front and deletes `p`: the list
  // owns `p` from the call on.
  void Prepend(tpair* p) {
    const std::unique_ptr<tpair> owned(p);
    PushFront(*owned);
  }

  // Empties the list. A shared block is let go instead of copied (it stays
  // with the lists sharing it), announced as Detach would announce it.
  void Clear();
  // The pairs front to back, appended to `out`.
  void AppendTo(PairVector& out) const;
  // Makes the list hold `pairs`, front to back when `frontFirst`, else
  // back to front, taking over the vector's memory (its spare capacity is
  // given back). As Clear for the block held before. Empties `pairs`.
  void Take(PairVector& pairs, bool frontFirst);

  // The pair at `i` from the front (i < Size()).
  const tpair& operator[](std::size_t i) const { return (*block_)[block_->size() - 1 - i]; }

 private:
  // True when another list shares the block; announces the copy then.
  bool AnnounceCopy() const;

  std::shared_ptr<PairVector> block_;  // back to front; never null
};
