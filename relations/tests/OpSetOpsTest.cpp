// Union, intersection and difference: results, order rules and refusals.
#include "OperatorTestSupport.h"
#include "Operators.h"

namespace {

using SetOpsTest = RelationsTest;

// Runs `op` expecting DBError `code` and exactly the log line `line`.
template <class Op>
void ExpectRefused(std::ostringstream& log, Op op, int code, const char* line) {
  // The log is cleared first so only this call's output is compared with line; code is a plain int
  // cast to DBErrorCode, which is why callers pass 3, 4 and 5.
  log.str("");
  try {
    op();
    ADD_FAILURE() << "no DBError " << code;
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, static_cast<DBErrorCode>(code));
  }
  EXPECT_EQ(log.str(), line);
}

// The repeated (b, 1) and the (a, 2) found in both operands appear once, and the result is sorted
// regardless of either operand's order.
TEST_F(SetOpsTest, UnionHoldsEveryPairOnceSorted) {
  const auto l = MakeTemporary({{"b", "1"}, {"a", "2"}, {"b", "1"}});
  const auto r = MakeTemporary({{"a", "2"}, {"a", "1"}});
  EXPECT_EQ(PairsOf(*OpUnion(*l, *r)), (WordPairs{{"a", "1"}, {"a", "2"}, {"b", "1"}}));
}

// The generator weekdays and the stored relation are merged into eight pairs, the seven from the
// builtin and the stored one, sorted so that (1, Monday) comes first and (8, Monday) last.
TEST_F(SetOpsTest, UnionTakesGeneratorBuiltinsAndStoredRelations) {
  Store("s", {{"8", "Monday"}});
  const auto result = OpUnion(*Builtin("weekdays"), Concrete("s"));
  const WordPairs pairs = PairsOf(*result);
  ASSERT_EQ(pairs.size(), 8u);
  EXPECT_EQ(pairs.front(), WordPair("1", "Monday"));
  EXPECT_EQ(pairs.back(), WordPair("8", "Monday"));
}

// Union must walk both sides, so it is refused when either operand lacks a generator: a function,
// a test and a composite all give code 3 with the same log line.
TEST_F(SetOpsTest, UnionNeedsTwoGenerators) {
  const auto t = MakeTemporary({{"a", "b"}});
  const char* const kLine = "Error: generator missing in union operator\n";
  ExpectRefused(
      log, [&] { OpUnion(*t, *Builtin("sqrt")); }, 3, kLine);
  ExpectRefused(
      log, [&] { OpUnion(*Builtin("lessthan"), *t); }, 3, kLine);
  const auto composite = OpCompose(*t, *Builtin("lessthan"));
  ExpectRefused(
      log, [&] { OpUnion(*t, *composite); }, 3, kLine);
}

// Of that walk, b, a and c are found in r in that order, and the result lists them reversed as c,
// a, b; d is not in r.
TEST_F(SetOpsTest, IntersectionKeepsDiscoveryOrderReversed) {
  const auto l = MakeTemporary({{"c", "3"}, {"a", "1"}, {"b", "2"}, {"d", "4"}});
  const auto r = MakeTemporary({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  // l is walked as (d, 4), (b, 2), (a, 1), (c, 3).
  EXPECT_EQ(PairsOf(*OpIntersection(*l, *r)), (WordPairs{{"c", "3"}, {"a", "1"}, {"b", "2"}}));
}

// (a, b) sits at two positions of r and is added twice; for the roots, the walk finds -4.000 then
// 4.000 as true square roots (16, 5 is not), and reversing gives 4.000 first.
TEST_F(SetOpsTest, IntersectionAddsAPairOncePerContainingPosition) {
  const auto l = MakeTemporary({{"a", "b"}});
  const auto r = MakeTemporary({{"a", "b"}, {"x", "y"}, {"a", "b"}});
  EXPECT_EQ(PairsOf(*OpIntersection(*l, *r)), (WordPairs{{"a", "b"}, {"a", "b"}}));
  const auto roots = MakeTemporary({{"16", "4.000"}, {"16", "-4.000"}, {"16", "5"}});
  EXPECT_EQ(PairsOf(*OpIntersection(*roots, *Builtin("sqrt"))),
            (WordPairs{{"16", "4.000"}, {"16", "-4.000"}}));
}

// lessthan has no generator but r has, so r is walked and each pair tested: 1 < 2 keeps (1, 2) and
// (3, 2) is dropped.
TEST_F(SetOpsTest, IntersectionExchangesOperandsWhenOnlyTheRightGenerates) {
  const auto r = MakeTemporary({{"1", "2"}, {"3", "2"}});
  EXPECT_EQ(PairsOf(*OpIntersection(*Builtin("lessthan"), *r)), (WordPairs{{"1", "2"}}));
}

// With neither side able to list pairs the operator throws code 4.
TEST_F(SetOpsTest, IntersectionNeedsOneGenerator) {
  ExpectRefused(
      log, [&] { OpIntersection(*Builtin("lessthan"), *Builtin("sqrt")); }, 4,
      "Error: both generators missing in intersection operator\n");
}

// Every pair lies in universe, so nothing is left.
TEST_F(SetOpsTest, DifferenceWithUniverseIsEmpty) {
  const auto l = MakeTemporary({{"a", "b"}, {"c", "d"}});
  EXPECT_TRUE(PairsOf(*OpDifference(*l, *Builtin("universe"))).empty());
}

TEST_F(SetOpsTest, DifferenceWithEmptyReversesTheLeftPairs) {
  const auto l = MakeTemporary({{"a", "b"}, {"c", "d"}, {"a", "b"}});
  // l is walked as (a, b), (c, d), (a, b); duplicates stay.
  EXPECT_EQ(PairsOf(*l), (WordPairs{{"a", "b"}, {"c", "d"}, {"a", "b"}}));
  // Since nothing is dropped, the result is the walk reversed; for this palindromic walk that
  // equals the walk itself.
  EXPECT_EQ(PairsOf(*OpDifference(*l, *Builtin("empty"))),
            (WordPairs{{"a", "b"}, {"c", "d"}, {"a", "b"}}));
  const auto m = MakeTemporary({{"a", "b"}, {"c", "d"}, {"e", "f"}});
  // m is walked as (e, f), (c, d), (a, b), so reversing the walk gives back the order m was built
  // in.
  EXPECT_EQ(PairsOf(*OpDifference(*m, *Builtin("empty"))),
            (WordPairs{{"a", "b"}, {"c", "d"}, {"e", "f"}}));
}

TEST_F(SetOpsTest, DifferenceDropsContainedPairs) {
  Store("r", {{"c", "d"}});
  const auto l = MakeTemporary({{"a", "b"}, {"c", "d"}, {"e", "f"}});
  // The walk finds (e, f) and (a, b) outside r, and reversed they read (a, b), (e, f); in the
  // second check 1 < 2 holds, so only (2, 1) survives.
  EXPECT_EQ(PairsOf(*OpDifference(*l, Concrete("r"))), (WordPairs{{"a", "b"}, {"e", "f"}}));
  EXPECT_EQ(PairsOf(*OpDifference(*MakeTemporary({{"2", "1"}, {"1", "2"}}), *Builtin("lessthan"))),
            (WordPairs{{"2", "1"}}));
}

// The left operand must be walked, so universe, which has no generator, on the left gives code 5.
TEST_F(SetOpsTest, DifferenceNeedsALeftGenerator) {
  const auto r = MakeTemporary({{"a", "b"}});
  ExpectRefused(
      log, [&] { OpDifference(*Builtin("universe"), *r); }, 5,
      "Error: left generator missing in difference operator\n");
}

// Each group token in the result is defined from the operand whose pair named it: _G1 from the
// temporary's own definitions, _G2 from the stored _G tuples, both read back in reverse.
TEST_F(SetOpsTest, GroupDefinitionsComeFromTheOperandOfThePair) {
  const auto l = MakeTemporary({{"x", "_G1"}});
  DefineGroup(*l, "_G1", {"a", "b", "c"});
  Store("s", {{"y", "_G2"}});
  Store("_G", {{"_G2", "p"}, {"_G2", "q"}});
  const auto result = OpUnion(*l, Concrete("s"));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"x", "_G1"}, {"y", "_G2"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G1")), (Words{"c", "b", "a"}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G2")), (Words{"q", "p"}));

  const auto common = OpIntersection(*l, *MakeTemporary({{"x", "_G1"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*common), W("_G1")), (Words{"c", "b", "a"}));
}

// Both operands name _G1, but the result holds one definition, taken from l: its members read b,
// a, and r's member c is absent.
TEST_F(SetOpsTest, AGroupNameIsCopiedOnceFromTheFirstOperandThatNamesIt) {
  const auto l = MakeTemporary({{"x", "_G1"}, {"z", "_G1"}});
  DefineGroup(*l, "_G1", {"a", "b"});
  const auto r = MakeTemporary({{"y", "_G1"}});
  DefineGroup(*r, "_G1", {"c"});
  const auto result = OpUnion(*l, *r);
  int copies = 0;
  for (List<Group>::Iter it(AsTemporary(*result).groups); !it.AtEnd(); it.Next()) ++copies;
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G1")), (Words{"b", "a"}));
}

// The referenced group is undefined in l, so one log line is written and the result still gets a
// _G3 entry, with no members.
TEST_F(SetOpsTest, MissingGroupOfATemporaryOperandIsLoggedAndLeftEmpty) {
  const auto l = MakeTemporary({{"x", "_G3"}});
  const auto result = OpUnion(*l, *MakeTemporary({}));
  EXPECT_EQ(log.str(), "Referenced group item _G3 not found in operand\n");
  ASSERT_NE(AsTemporary(*result).groups.Find(W("_G3")), nullptr);
  EXPECT_TRUE(MembersOf(AsTemporary(*result), W("_G3")).empty());
}

}  // namespace
