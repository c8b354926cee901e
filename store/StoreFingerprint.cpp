/*
 * Hashes the vocabulary's entries and then the ternary base's tuples into one 64-bit FNV-1a value,
 * byte by byte, with each section's count fed in before its items.
 */
#include "StoreFingerprint.h"

#include "Environment.h"

namespace {

// FNV-1a over 32-bit values.
class Fnv {
 public:
  void Add(std::uint32_t v) {
    // The bytes go in least significant first, so 0x01020304 is hashed as 04, 03, 02, 01.
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFFu;
      hash_ *= 1099511628211ull;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t StoreFingerprint() {
  Fnv fnv;
  const Vocab& vocab = *env.vocab;
  // Feeding the count first marks where the entries end and the tuples begin in the hashed byte
  // stream.
  fnv.Add(static_cast<std::uint32_t>(vocab.count));
  for (int i = 0; i < vocab.count; ++i) {
    fnv.Add(vocab.items[i].first.value);
    fnv.Add(vocab.items[i].second.value);
  }
  const Ternary& ternary = *env.ternary;
  fnv.Add(static_cast<std::uint32_t>(ternary.count));
  for (int i = 0; i < ternary.count; ++i) {
    fnv.Add(ternary.items[i].rel.value);
    fnv.Add(ternary.items[i].left.value);
    fnv.Add(ternary.items[i].right.value);
  }
  return fnv.Value();
}
