// Projection, inversion, grouping and extraction.
#include <vector>

#include "OperatorTestSupport.h"
#include "Operators.h"

namespace {

using UnaryOpsTest = RelationsTest;

// Each distinct value of the chosen side is paired with itself, duplicates dropped and sorted;
// projecting the inverse on the left gives the same pairs as the right projection of x.
TEST_F(UnaryOpsTest, ProjectionTakesOneSideSorted) {
  const auto x = MakeTemporary({{"b", "3"}, {"a", "2"}, {"a", "1"}});
  EXPECT_EQ(PairsOf(*OpProject(*x, ProjectionSide::Left)), (WordPairs{{"a", "a"}, {"b", "b"}}));
  EXPECT_EQ(PairsOf(*OpProject(*x, ProjectionSide::Right)),
            (WordPairs{{"1", "1"}, {"2", "2"}, {"3", "3"}}));
  EXPECT_EQ(PairsOf(*OpProject(*OpInvert(*x), ProjectionSide::Left)),
            (WordPairs{{"1", "1"}, {"2", "2"}, {"3", "3"}}));
}

// Builtins that cannot list pairs give an empty projection, while the generator weekdays projects
// normally, its names sorted so that Friday comes first.
TEST_F(UnaryOpsTest, ProjectionOfNonGeneratorsIsEmpty) {
  EXPECT_TRUE(PairsOf(*OpProject(*Builtin("sqrt"), ProjectionSide::Left)).empty());
  EXPECT_TRUE(PairsOf(*OpProject(*Builtin("lessthan"), ProjectionSide::Right)).empty());
  EXPECT_EQ(PairsOf(*OpProject(*Builtin("weekdays"), ProjectionSide::Right)).front(),
            WordPair("Friday", "Friday"));
}

// Only the left value is kept, yet the result defines the groups of both sides, so _G2 is still
// present with its members reversed.
TEST_F(UnaryOpsTest, ProjectionCopiesGroupsOfBothSides) {
  const auto x = MakeTemporary({{"_G1", "_G2"}});
  DefineGroup(*x, "_G1", {"a"});
  DefineGroup(*x, "_G2", {"b", "c"});
  const auto result = OpProject(*x, ProjectionSide::Left);
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"_G1", "_G1"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G1")), (Words{"a"}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G2")), (Words{"c", "b"}));
}

// Inverting a temporary gives a new temporary with the same name whose walk is x's walk (b, 2),
// (a, 1) with sides exchanged; inverting again gives back x's pairs, and x's own flag stays unset.
TEST_F(UnaryOpsTest, InvertingTwiceRestoresTheOrientation) {
  const auto x = MakeTemporary({{"a", "1"}, {"b", "2"}});
  const auto once = OpInvert(*x);
  EXPECT_EQ(once->Kind(), kindTemporary);
  EXPECT_EQ(once->name, x->name);
  EXPECT_EQ(PairsOf(*once), (WordPairs{{"2", "b"}, {"1", "a"}}));
  EXPECT_EQ(PairsOf(*OpInvert(*once)), PairsOf(*x));
  EXPECT_FALSE(x->inverted);
}

// The stored tuples are snapshotted and compared afterwards: inverting a stored relation must
// neither add, remove nor rewrite any of them, only read them with sides exchanged.
TEST_F(UnaryOpsTest, InvertingAConcreteRelationLeavesTheBaseAlone) {
  Store("r", {{"a", "1"}, {"b", "2"}});
  const int count = env.ternary->count;
  std::vector<token> before;
  for (int i = 0; i < count; ++i) {
    before.push_back(env.ternary->items[i].rel);
    before.push_back(env.ternary->items[i].left);
    before.push_back(env.ternary->items[i].right);
  }
  const Concrete r("r");
  const auto inverted = OpInvert(r);
  EXPECT_EQ(inverted->Kind(), kindConcrete);
  EXPECT_EQ(std::string(inverted->Name()), "r");
  EXPECT_EQ(PairsOf(*inverted), (WordPairs{{"1", "a"}, {"2", "b"}}));
  ASSERT_EQ(env.ternary->count, count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(env.ternary->items[i].rel, before[3 * i]);
    EXPECT_EQ(env.ternary->items[i].left, before[3 * i + 1]);
    EXPECT_EQ(env.ternary->items[i].right, before[3 * i + 2]);
  }
}

// The inverted sqrt is still a function, answering by squaring, so 3 leads to 9.000.
TEST_F(UnaryOpsTest, InvertedFunctionAnswersThroughItsInverse) {
  const auto inverse = OpInvert(*Builtin("sqrt"));
  EXPECT_EQ(inverse->Kind(), kindFunction);
  EXPECT_EQ(PairsOf(*OpCompose(*MakeTemporary({{"a", "3"}}), *inverse)),
            (WordPairs{{"a", "9.000"}}));
}

// Starting the counter at 0 makes the names predictable: b gets _G0 and a gets _G1, the counter
// ends at 2 with one name per distinct left value, and x's own walk is left as it was.
TEST_F(UnaryOpsTest, GroupingMakesOneGroupPerLeftValue) {
  groupCounter = 0;
  const auto x = MakeTemporary({{"a", "1"}, {"a", "2"}, {"b", "3"}});
  const auto result = OpGroup(*x);
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"a", "_G1"}, {"b", "_G0"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G1")), (Words{"1", "2"}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G0")), (Words{"3"}));
  EXPECT_EQ(groupCounter, 2);
  EXPECT_EQ(PairsOf(*x), (WordPairs{{"b", "3"}, {"a", "2"}, {"a", "1"}}));
}

// A relation whose right values are already groups comes back with the same pairs.
TEST_F(UnaryOpsTest, GroupingAGroupedRelationChangesNothing) {
  const auto x = MakeTemporary({{"a", "_G5"}});
  DefineGroup(*x, "_G5", {"1"});
  EXPECT_EQ(PairsOf(*OpGroup(*x)), PairsOf(*x));
}

// With the counter at 30 the two left values get _G30 and _G31, and a's group collects both of its
// stored right values, 1 and 3.
TEST_F(UnaryOpsTest, GroupingAStoredRelation) {
  groupCounter = 30;
  Store("r", {{"a", "1"}, {"b", "2"}, {"a", "3"}});
  const auto result = OpGroup(Concrete("r"));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"a", "_G31"}, {"b", "_G30"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G31")), (Words{"1", "3"}));
}

// Neither a generator builtin nor a composite is grouped; both give an empty result.
TEST_F(UnaryOpsTest, GroupingBuiltinsGivesNothing) {
  EXPECT_TRUE(PairsOf(*OpGroup(*Builtin("weekdays"))).empty());
  const auto composite = OpCompose(*MakeTemporary({{"a", "1"}}), *Builtin("lessthan"));
  EXPECT_TRUE(PairsOf(*OpGroup(*composite)).empty());
}

// The temporary is walked in reverse, so its first left value is colour, and the result is the
// stored relation of that name with its tuples.
TEST_F(UnaryOpsTest, ExtractionNamesTheStoredRelationOfTheFirstLeftValue) {
  Store("colour", {{"sky", "blue"}});
  const auto names = MakeTemporary({{"other", "y"}, {"colour", "x"}});
  const auto result = OpXtract(*names);
  EXPECT_EQ(result->Kind(), kindConcrete);
  EXPECT_EQ(std::string(result->Name()), "colour");
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"sky", "blue"}}));
}

// With no first left value to name a relation, both the empty temporary and the builtin empty give
// an empty temporary.
TEST_F(UnaryOpsTest, ExtractionOfAnEmptyRelationIsAnEmptyTemporary) {
  const auto result = OpXtract(*MakeTemporary({}));
  EXPECT_EQ(result->Kind(), kindTemporary);
  EXPECT_EQ(result->Count(), 0);
  EXPECT_EQ(OpXtract(*Builtin("empty"))->Kind(), kindTemporary);
}

}  // namespace
