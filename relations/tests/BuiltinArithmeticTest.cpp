// Arithmetic of the aggregate built-ins at the edge of their int range, and
// sqrt answering as before when asked again for a value.
#include "OperatorTestSupport.h"

namespace {

using ReviewBuiltinsTest = RelationsTest;

// The running total is an int: a sum beyond its range wraps around (two's
// complement) rather than overflowing.
TEST_F(ReviewBuiltinsTest, ASumBeyondTheIntRangeWrapsAround) {
  auto* sum = static_cast<Sum*>(FindAbstract("sum"));
  const token big = W("2000000000");
  EXPECT_EQ(sum->Apply(&big, 0), nullToken);
  EXPECT_EQ(sum->Apply(&big, 0), nullToken);
  EXPECT_EQ(Text(sum->Apply(&nullToken, 0)), "-294967296");
  const token low = W("-2147483648");
  const token minusOne = W("-1");
  sum->Apply(&low, 0);
  sum->Apply(&minusOne, 0);
  EXPECT_EQ(Text(sum->Apply(&nullToken, 0)), "2147483647");
}

// sqrt remembers its answers by token; a token that names another word
// after the vocabulary was emptied gets the answer for its new word.
TEST_F(ReviewBuiltinsTest, SqrtAnswersForTheWordATokenNamesNow) {
  Abstract* root = FindAbstract("sqrt");
  const token word = W("abcdefgh");
  EXPECT_EQ(root->Apply(&word, 0), nullToken);
  env.Empty();
  const token number = W("16000");
  ASSERT_EQ(number, word);
  EXPECT_EQ(Text(root->Apply(&number, 0)), "-126.491");
  EXPECT_EQ(Text(root->ApplyInverse(&number, 0)), "256000000.000");
}

// A full vocabulary with its search tree refuses every longer word, also
// one it holds: an answer asked for again is refused as the first one would
// be now.
TEST_F(ReviewBuiltinsTest, SqrtOfAValueAskedAgainIsRefusedByAFullVocabulary) {
  Abstract* root = FindAbstract("sqrt");
  const token sixteen = W("16");
  EXPECT_EQ(Text(root->Apply(&sixteen, 0)), "-4.000");
  EXPECT_EQ(Text(root->ApplyInverse(&sixteen, 0)), "256.000");
  ASSERT_TRUE(env.vocab->tree);
  while (env.vocab->count < env.vocab->capacity)
    env.vocab->Append(tpair{token("zzzz"), token("z")});
  EXPECT_THROW(root->Apply(&sixteen, 0), DBError);
  EXPECT_THROW(root->ApplyInverse(&sixteen, 0), DBError);
  env.Empty();
}

}  // namespace
