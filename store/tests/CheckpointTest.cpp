// Undoing a command that did not finish: a checkpoint puts back the tuples
// appended and overwritten and the words added since, and the vocabulary
// finds and orders its remaining words as before.
#include <gtest/gtest.h>

#include "StoreCheckpoint.h"
#include "StoreFingerprint.h"
#include "StoreFixture.h"

namespace {

using CheckpointTest = StoreTest;

TEST_F(CheckpointTest, RestorePutsBackAppendsOverwritesAndWords) {
  Vocab& v = *env.vocab;
  env.ternary->Append(tuple{v.Encode("likes"), v.Encode("annabelle"), token("tea")});
  env.ternary->Append(tuple{v.Encode("likes"), token("bob"), v.Encode("coffee beans")});
  const std::uint64_t before = StoreFingerprint();
  const token annabelle = v.Encode("annabelle");
  {
    StoreCheckpoint outer;
    {
      StoreCheckpoint inner;
      env.ternary->Overwrite(0, tuple{});
    }
    env.ternary->Overwrite(1, tuple{v.Encode("a new relation"), token("x"), token("y")});
    for (int i = 0; i < 40; ++i)
      env.ternary->Append(tuple{v.Encode(("word number " + std::to_string(i)).c_str()), {}, {}});
    EXPECT_TRUE(outer.Changed());
    EXPECT_TRUE(outer.Restore());
    EXPECT_FALSE(outer.Changed());
  }
  EXPECT_EQ(StoreFingerprint(), before);
  EXPECT_EQ(env.ternary->journal, nullptr);
  // The words kept are found again, the dropped ones are new again.
  const int entries = v.count;
  EXPECT_EQ(v.Encode("annabelle"), annabelle);
  EXPECT_EQ(v.count, entries);
  EXPECT_STREQ(v.Decode(v.Encode("word number 7")), "word number 7");
  EXPECT_GT(v.count, entries);
  EXPECT_TRUE(v.Less(v.Encode("annabelle"), v.Encode("coffee beans"), 0));
}

TEST_F(CheckpointTest, AReplacedStoreCannotBeRestored) {
  env.ternary->Append(tuple{token("a"), token("b"), token("c")});
  StoreCheckpoint checkpoint;
  env.Empty();
  env.ternary->Append(tuple{token("d"), token("e"), token("f")});
  EXPECT_FALSE(checkpoint.CanRestore());
  EXPECT_FALSE(checkpoint.Restore());
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_EQ(env.ternary->items[0].rel, token("d"));
}

}  // namespace
