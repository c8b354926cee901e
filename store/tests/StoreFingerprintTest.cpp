// The store's fingerprint changes with every change of what the store holds
// and with nothing else.
#include "StoreFingerprint.h"
#include "StoreFixture.h"

namespace {

using StoreFingerprintTest = StoreTest;

void Append(const char* rel, const char* left, const char* right) {
  env.ternary->Append(
      tuple{env.vocab->Encode(rel), env.vocab->Encode(left), env.vocab->Encode(right)});
}

TEST_F(StoreFingerprintTest, EqualForTheSameContentDifferentForAnyChange) {
  const auto empty = StoreFingerprint();
  EXPECT_EQ(StoreFingerprint(), empty);
  Append("likes", "ann", "tea");
  const auto one = StoreFingerprint();
  EXPECT_NE(one, empty);
  // Reading the store changes nothing.
  env.vocab->Decode(env.ternary->items[0].left);
  EXPECT_EQ(StoreFingerprint(), one);
  // A word with no tuple (a long word lives in the vocabulary).
  env.vocab->Encode("a word longer than four characters");
  const auto word = StoreFingerprint();
  EXPECT_NE(word, one);
  // A tuple replaced by another of the same size.
  env.ternary->items[0].right = env.vocab->Encode("milk");
  EXPECT_NE(StoreFingerprint(), word);
  env.Empty();
  EXPECT_EQ(StoreFingerprint(), empty);
}

}  // namespace
