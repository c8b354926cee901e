/*
 * Compacts the store in place. Degas squeezes the empty slots out of the ternary base and keeps
 * the tuple order. CompressVocab first marks every entry that a ternary token reaches, following
 * each marked entry's `second` onward; it then packs the marked entries down and rewrites every
 * reference through the renumber table. Marking must finish before packing, and references are
 * rewritten only after packing.
 */
#include "Compaction.h"

#include <cstdint>
#include <vector>

#include "Log.h"
#include "Ternary.h"
#include "Vocab.h"

namespace {

bool IsEmptySlot(const tuple& t) {
  return t.rel.value == 0 && t.left.value == 0 && t.right.value == 0;
}

}  // namespace

int Degas(Ternary& ternary) {
  int kept = 0;
  // `kept` never passes `i`, so no write covers an unread tuple. For example, [A, empty, B]
  // becomes [A, B] with count 2, and 1 is returned.
  for (int i = 0; i < ternary.count; ++i) {
    if (!IsEmptySlot(ternary.items[i])) ternary.items[kept++] = ternary.items[i];
  }
  int removed = ternary.count - kept;
  ternary.count = kept;
  logStream() << "Ternary degassed by " << removed << " tuples\n";
  return removed;
}

int CompressVocab(Vocab& vocab, Ternary& ternary) {
  const int before = vocab.count;
  // Per entry: 0 while unneeded, then its new reference. An entry needed
  // makes the entry its `second` names needed too.
  std::vector<std::uint32_t> renumber(before, 0);
  std::vector<int> chain;
  auto need = [&](const token& t) {
    // Tokens that the vocabulary does not hold are ignored. A nonzero mark means the entry was
    // already reached, which ends cycles in a chain.
    if (!vocab.Holds(t) || renumber[t.Entry()] != 0) return;
    renumber[t.Entry()] = 1;
    chain.push_back(t.Entry());
  };
  for (int i = 0; i < ternary.count; ++i) {
    need(ternary.items[i].rel);
    need(ternary.items[i].left);
    need(ternary.items[i].right);
    while (!chain.empty()) {
      int entry = chain.back();
      chain.pop_back();
      need(vocab.items[entry].second);
    }
  }
  int kept = 0;
  for (int i = 0; i < before; ++i) {
    if (renumber[i] == 0) continue;
    vocab.items[kept] = vocab.items[i];
    // The mark is replaced by the token value of the entry's new position.
    renumber[i] = token::OfEntry(kept).value;
    ++kept;
  }
  logStream() << "Vocabulary compressed by " << before - kept << " tuples\n";
  vocab.count = kept;
  if (kept != before) vocab.NewGeneration();
  auto renumbered = [&](token& t) {
    // References are mapped only below `before`. For example, entry 5 kept as the third entry
    // becomes the token of entry 2.
    if (t.IsRef() && t.Entry() < before) t = token(renumber[t.Entry()]);
  };
  for (int i = 0; i < kept; ++i) renumbered(vocab.items[i].second);
  vocab.RebuildTree();
  for (int i = 0; i < ternary.count; ++i) {
    renumbered(ternary.items[i].rel);
    renumbered(ternary.items[i].left);
    renumbered(ternary.items[i].right);
  }
  return before - kept;
}
