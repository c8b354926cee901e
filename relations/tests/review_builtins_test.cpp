// Arithmetic of the aggregate built-ins at the edge of their int range.
#include "op_support.h"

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

}  // namespace
