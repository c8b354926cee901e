/*
 * Implements PairList's copy-on-write changes and its bulk reads and writes of the back-to-front
 * block.
 */
#include "PairList.h"

#include <algorithm>
#include <utility>

bool PairList::AnnounceCopy() const {
  if (block_.use_count() == 1) return false;
  if (std::ostream* notice = listCopyNotice()) {
    *notice << "List will be copied on non-const operation\n";
  }
  return true;
}

PairList& PairList::Detach() {
  if (AnnounceCopy()) block_ = std::make_shared<PairVector>(*block_);
  return *this;
}

void PairList::Clear() {
  if (AnnounceCopy()) {
    block_ = std::make_shared<PairVector>();
  } else {
    // Swapping with an empty vector frees the block's memory, which clear() would keep.
    PairVector().swap(*block_);
  }
}

void PairList::AppendTo(PairVector& out) const {
  out.insert(out.end(), block_->rbegin(), block_->rend());
}

void PairList::Take(PairVector& pairs, bool frontFirst) {
  Clear();
  if (frontFirst) std::reverse(pairs.begin(), pairs.end());
  // E.g. 100 pairs in room for 120: the spare 20 exceeds 100 / 8 = 12, so the memory is trimmed.
  if (pairs.capacity() - pairs.size() > pairs.size() / 8) pairs.shrink_to_fit();
  *block_ = std::move(pairs);
  pairs = PairVector();
}
