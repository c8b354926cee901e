/*
 * Builds the bit table in one vocabulary walk, or leaves it empty when questions are too few, e.g.
 * 10 questions over 50 entries.
 */
#include "GroupWordSieve.h"

GroupWordSieve::GroupWordSieve(std::size_t questions) {
  const Vocab& vocab = *env.vocab;
  const auto count = static_cast<std::size_t>(vocab.count);
  if (count == 0 || questions * kEntriesPerQuestion < count) return;
  entries_ = count;
  marks_.assign((count + 63) / 64, 0);
  for (std::size_t e = 0; e < count; ++e) {
    if ((vocab.items[e].first.value >> 16) == kPrefix)
      marks_[e / 64] |= std::uint64_t{1} << (e % 64);
  }
}
