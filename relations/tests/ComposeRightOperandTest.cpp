// Composition with a stored or temporary right operand: every left pair is
// answered as the accessor walk over the right operand answers it, also
// where a group collected for one left pair is handed on to the next.
#include "OperatorTestSupport.h"
#include "Operators.h"

namespace {

using ReviewComposeTest = RelationsTest;

// A stored left pair whose left value is "no value" collects the right
// operand's values for its group but cannot take them; the group is handed
// to the following left pair, even when that one's right value is a plain
// word the right operand does not hold.
TEST_F(ReviewComposeTest, AGroupCollectedForNoValueGoesToTheNextLeftPair) {
  Store("l", {{"0_0_", "_G1"}, {"a", "q"}});
  Store("_G", {{"_G1", "m"}});
  Store("r", {{"m", "z"}});
  const Concrete left("l");
  const Concrete stored("r");
  for (const bool storedRight : {false, true}) {
    SCOPED_TRACE(storedRight ? "stored right operand" : "temporary right operand");
    groupCounter = 0;
    const auto temporary = MakeTemporary({{"m", "z"}});
    const BinaryRelation& right =
        storedRight ? static_cast<const BinaryRelation&>(stored) : *temporary;
    const auto result = OpCompose(left, right);
    EXPECT_EQ(PairsOf(*result), (WordPairs{{"a", "_G2"}}));
    EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G2")), Words{"z"});
  }
}

}  // namespace
