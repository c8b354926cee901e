// Composition in each of its cases: plain join, functions on either side,
// tests giving composites, composites on the left, groups compared with
// groups and groups fed to functions.
#include <algorithm>

#include "OperatorTestSupport.h"
#include "Operators.h"

namespace {

using ComposeTest = RelationsTest;

// The single left pair (a, b) meets the two right pairs whose left value is b and gives (a, c) and
// (a, d) in sorted order, while (x, e) joins nothing; in the second check the only right pair
// starts with x, which no left pair ends with, so the result is empty.
TEST_F(ComposeTest, JoinsOnTheMiddleValue) {
  const auto l = MakeTemporary({{"a", "b"}});
  const auto r = MakeTemporary({{"b", "d"}, {"b", "c"}, {"x", "e"}});
  const auto result = OpCompose(*l, *r);
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"a", "c"}, {"a", "d"}}));
  EXPECT_TRUE(PairsOf(*OpCompose(*l, *MakeTemporary({{"x", "c"}}))).empty());
}

// Here a reaches z both through 1 and through 2, yet (a, z) is expected once, and the four results
// come out sorted on left and then right value, whatever the operands' order.
TEST_F(ComposeTest, ResultIsSortedWithoutDuplicates) {
  const auto l = MakeTemporary({{"b", "1"}, {"a", "1"}, {"a", "2"}});
  const auto r = MakeTemporary({{"1", "z"}, {"2", "z"}, {"1", "y"}});
  EXPECT_EQ(PairsOf(*OpCompose(*l, *r)),
            (WordPairs{{"a", "y"}, {"a", "z"}, {"b", "y"}, {"b", "z"}}));
}

TEST_F(ComposeTest, ConcreteOperandsJoinTheirStoredTuples) {
  Store("f", {{"a", "b"}, {"c", "d"}});
  Store("g", {{"b", "x"}, {"d", "y"}, {"b", "z"}});
  const auto result = OpCompose(Concrete("f"), Concrete("g"));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"a", "x"}, {"a", "z"}, {"c", "y"}}));
  // Composing the inverses in swapped order must give the inverse of f composed with g: (a, x),
  // (a, z), (c, y) turn into (x, a), (z, a), (y, c), which come out sorted as shown.
  const auto inverted = OpCompose(*OpInvert(Concrete("g")), *OpInvert(Concrete("f")));
  EXPECT_EQ(PairsOf(*inverted), (WordPairs{{"x", "a"}, {"y", "c"}, {"z", "a"}}));
}

// The right operand is a function, so each left pair's right value is fed to sqrt: 16 gives both
// roots printed with three decimals, and the non-number w gives no pair at all, so b is missing
// from the result.
TEST_F(ComposeTest, FunctionOnTheRightMapsEachValue) {
  const auto result = OpCompose(*MakeTemporary({{"a", "16"}, {"b", "w"}}), *Builtin("sqrt"));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"a", "-4.000"}, {"a", "4.000"}}));
}

// With the function on the left, the result holds the values whose square root is 3, which is
// found by applying the inverse to 3 and gives 9.000; the result is an ordinary temporary
// relation.
TEST_F(ComposeTest, FunctionOnTheLeftGoesThroughTheInverses) {
  const auto result = OpCompose(*Builtin("sqrt"), *MakeTemporary({{"3", "p"}}));
  EXPECT_EQ(result->Kind(), kindTemporary);
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"9.000", "p"}}));
}

// A generator builtin such as weekdays can list its pairs, so it is joined like stored tuples; the
// expected pair shows it relating 5 to Friday.
TEST_F(ComposeTest, GeneratorBuiltinsJoinLikeStoredRelations) {
  const auto result = OpCompose(*Builtin("weekdays"), *MakeTemporary({{"Friday", "work"}}));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"5", "work"}}));
}

// Each pair of builtins has no generator on the left, so every case must throw
// NoGeneratorComposition and log exactly one line; the log is cleared first so each case is
// checked on its own output.
TEST_F(ComposeTest, LeftOperandWithoutGeneratorIsRefused) {
  const char* const kLine = "Error: left generator missing in composition operator\n";
  const std::pair<const char*, const char*> cases[] = {
      {"sqrt", "equal"}, {"sqrt", "lessthan"}, {"lessthan", "sqrt"}, {"lessthan", "unequal"}};
  for (const auto& c : cases) {
    log.str("");
    const auto l = Builtin(c.first);
    const auto r = Builtin(c.second);
    try {
      OpCompose(*l, *r);
      ADD_FAILURE() << c.first << " * " << c.second << " did not throw";
    } catch (const DBError& e) {
      EXPECT_EQ(e.code, DBErrorCode::NoGeneratorComposition);
    }
    EXPECT_EQ(log.str(), kLine);
  }
}

// A generator composed with a test builtin does not evaluate yet: it gives a composite named after
// the test that still walks the generator's own pairs; composing it with (5, p) keeps x (3 < 5)
// and z (4 < 5) and drops y (7).
TEST_F(ComposeTest, TestOnTheRightGivesACompositeOverTheGenerator) {
  const auto g = MakeTemporary({{"x", "3"}, {"y", "7"}, {"z", "4"}});
  const auto composite = OpCompose(*g, *Builtin("lessthan"));
  EXPECT_EQ(composite->Kind(), kindComposite);
  EXPECT_EQ(std::string(composite->Name()), "lessthan");
  EXPECT_EQ(PairsOf(*composite), PairsOf(*g));

  const auto result = OpCompose(*composite, *MakeTemporary({{"5", "p"}}));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"x", "p"}, {"z", "p"}}));
}

// The composite's test is run against every right pair: ab begins with a, cd begins with c, and
// the pair with the empty left word is expected to match both, giving the four pairs shown.
TEST_F(ComposeTest, CompositeLeftOperandAppliesItsTestToEveryRightPair) {
  const auto g = MakeTemporary({{"x", "ab"}, {"y", "cd"}});
  const auto composite = OpCompose(*g, *Builtin("beginwith"));
  const auto r = MakeTemporary({{"a", "1"}, {"c", "2"}, {"", "3"}});
  EXPECT_EQ(PairsOf(*OpCompose(*composite, *r)),
            (WordPairs{{"x", "1"}, {"x", "3"}, {"y", "2"}, {"y", "3"}}));
}

// Three operands chained through sqrt: a reaches 16 and its root 4.000 leads to p, while b reaches
// 9 and its root -3.000 leads to q; roots with no matching right pair give nothing.
TEST_F(ComposeTest, DoubleCompositionComposesThroughTheMiddleBuiltin) {
  const auto l = MakeTemporary({{"a", "16"}, {"b", "9"}});
  const auto r = MakeTemporary({{"4.000", "p"}, {"-3.000", "q"}});
  EXPECT_EQ(PairsOf(*OpDoubleCompose(*l, *Builtin("sqrt"), *r)),
            (WordPairs{{"a", "p"}, {"b", "q"}}));
}

// Groups in composition. `grouped` relates x to the group _G7 (1, 2, 3) and
// y to the group _G8 (4).
class ComposeGroupsTest : public RelationsTest {
 protected:
  void SetUp() override {
    RelationsTest::SetUp();
    groupCounter = 20;  // new group names stay clear of the names used here
    grouped = MakeTemporary({{"x", "_G7"}, {"y", "_G8"}});
    DefineGroup(*grouped, "_G7", {"1", "2", "3"});
    DefineGroup(*grouped, "_G8", {"4"});
  }
  std::unique_ptr<TemporaryRelation> grouped;
};

// Each group collapses to one value per left value: sum gives 1+2+3 = 6 for x and 4 for y, card
// gives the member counts 3 and 1.
TEST_F(ComposeGroupsTest, SumAndCardGiveOnePairPerGroup) {
  EXPECT_EQ(PairsOf(*OpCompose(*grouped, *Builtin("sum"))), (WordPairs{{"x", "6"}, {"y", "4"}}));
  EXPECT_EQ(PairsOf(*OpCompose(*grouped, *Builtin("card"))), (WordPairs{{"x", "3"}, {"y", "1"}}));
}

// A temporary is walked in reverse of its building order, so the plain value 10 of p comes before
// y's group; it is held and added to that group's sum, giving 4 + 10 = 14 under y, and p gets no
// pair.
TEST_F(ComposeGroupsTest, PlainValuesFedToSumWaitForTheNextGroup) {
  const auto mixed = MakeTemporary({{"y", "_G8"}, {"p", "10"}});
  DefineGroup(*mixed, "_G8", {"4"});
  EXPECT_EQ(PairsOf(*OpCompose(*mixed, *Builtin("sum"))), (WordPairs{{"y", "14"}}));
}

// Expand replaces each group by its members, one pair each, and since no group token is left in
// the result it carries no group definitions.
TEST_F(ComposeGroupsTest, ExpandGivesOnePairPerMember) {
  const auto result = OpCompose(*grouped, *Builtin("expand"));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"x", "1"}, {"x", "2"}, {"x", "3"}, {"y", "4"}}));
  EXPECT_TRUE(AsTemporary(*result).groups.IsEmpty());
}

// Composing with equal must give each left value a fresh group token, different from the source
// names and from each other, holding copies of the members.
TEST_F(ComposeGroupsTest, EqualCopiesEachGroupIntoANewNamedGroup) {
  const auto result = OpCompose(*grouped, *Builtin("equal"));
  const WordPairs pairs = PairsOf(*result);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, "x");
  EXPECT_EQ(pairs[1].first, "y");
  const token gx = W(pairs[0].second.c_str());
  const token gy = W(pairs[1].second.c_str());
  EXPECT_TRUE(IsGroupToken(gx));
  EXPECT_TRUE(IsGroupToken(gy));
  EXPECT_NE(gx, gy);
  EXPECT_NE(pairs[0].second, "_G7");
  // The copied members come back in reverse of the order they were defined in, 1, 2, 3 reading as
  // 3, 2, 1.
  EXPECT_EQ(MembersOf(AsTemporary(*result), gx), (Words{"3", "2", "1"}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), gy), (Words{"4"}));
}

// Every member goes through sqrt, so the new group gets two roots for each of 4 and 9; the members
// are sorted first because their order is not part of what is checked.
TEST_F(ComposeGroupsTest, SqrtMapsEveryMemberIntoANewGroup) {
  const auto squares = MakeTemporary({{"x", "_G9"}});
  DefineGroup(*squares, "_G9", {"4", "9"});
  const auto result = OpCompose(*squares, *Builtin("sqrt"));
  const WordPairs pairs = PairsOf(*result);
  ASSERT_EQ(pairs.size(), 1u);
  Words members = MembersOf(AsTemporary(*result), W(pairs[0].second.c_str()));
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (Words{"-2.000", "-3.000", "2.000", "3.000"}));
}

// Only _G1, with the same members in the same order as _G7, matches; the shuffled _G2 and the
// longer _G3 are expected to give nothing, and no log line may appear.
TEST_F(ComposeGroupsTest, GroupsAgainstGroupsMatchWhenMembersAgree) {
  const auto r = MakeTemporary({{"_G1", "same"}, {"_G2", "shuffled"}, {"_G3", "longer"}});
  DefineGroup(*r, "_G1", {"1", "2", "3"});
  DefineGroup(*r, "_G2", {"2", "1", "3"});
  DefineGroup(*r, "_G3", {"1", "2", "3", "4"});
  EXPECT_EQ(PairsOf(*OpCompose(*grouped, *r)), (WordPairs{{"x", "same"}}));
  EXPECT_EQ(log.str(), "");
}

// Here the right groups are stored as tuples of the relation _G; the matching group still gives
// (x, same), while the failed comparisons are expected to leave a line about tokens remaining in
// the log.
TEST_F(ComposeGroupsTest, GroupsAgainstStoredGroupsMatchWhenMembersAgree) {
  Store("r", {{"_G1", "same"}, {"_G3", "longer"}});
  Store("_G", {{"_G1", "1"}, {"_G1", "2"}, {"_G1", "3"}});
  Store("_G", {{"_G3", "1"}, {"_G3", "2"}, {"_G3", "3"}, {"_G3", "4"}});
  EXPECT_EQ(PairsOf(*OpCompose(*grouped, Concrete("r"))), (WordPairs{{"x", "same"}}));
  EXPECT_NE(log.str().find("tokens remain in group in r2\n"), std::string::npos);
}

// Each member of _G7 is looked up as a plain left value of r: 1 and 3 are found, 2 is not, and 5
// is never asked for; their right values form a new group for x, while y's group finds nothing, so
// y gets no pair.
TEST_F(ComposeGroupsTest, GroupIntoPlainLeftValuesCollectsTheirRightValues) {
  const auto r = MakeTemporary({{"1", "one"}, {"3", "three"}, {"5", "five"}});
  const auto result = OpCompose(*grouped, *r);
  const WordPairs pairs = PairsOf(*result);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0].first, "x");
  Words members = MembersOf(AsTemporary(*result), W(pairs[0].second.c_str()));
  std::sort(members.begin(), members.end());
  EXPECT_EQ(members, (Words{"one", "three"}));
}

// The subset test compares groups member by member: {a, b} lies inside _G1 {a, b, c} but not
// inside _G2 {a, c}, and the plain value a is not a group, so only wider remains.
TEST_F(ComposeGroupsTest, CompositeWithSubsetComparesGroupsMemberwise) {
  const auto inner = MakeTemporary({{"x", "_G5"}});
  DefineGroup(*inner, "_G5", {"a", "b"});
  const auto composite = OpCompose(*inner, *Builtin("subset"));
  const auto r = MakeTemporary({{"_G1", "wider"}, {"_G2", "other"}, {"a", "plain"}});
  DefineGroup(*r, "_G1", {"a", "b", "c"});
  DefineGroup(*r, "_G2", {"a", "c"});
  EXPECT_EQ(PairsOf(*OpCompose(*composite, *r)), (WordPairs{{"x", "wider"}}));
}

// After inversion _G7 and _G8 are left values; only _G7 joins with x, so the result defines _G7
// with its members reversed and has no members for _G8, which no result pair names.
TEST_F(ComposeGroupsTest, ResultCarriesGroupDefinitionsInReversedOrder) {
  const auto r = MakeTemporary({{"x", "p"}});
  const auto result = OpCompose(*OpInvert(*grouped), *r);
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"_G7", "p"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G7")), (Words{"3", "2", "1"}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G8")), Words{});
}

// The group named by a stored relation is read from the tuples of the relation _G and copied into
// the temporary result, its members read back as b, a.
TEST_F(ComposeGroupsTest, StoredGroupsAreCopiedFromAConcreteOperand) {
  Store("r", {{"k", "_G4"}});
  Store("_G", {{"_G4", "a"}, {"_G4", "b"}});
  const auto result = OpCompose(*MakeTemporary({{"i", "k"}}), Concrete("r"));
  EXPECT_EQ(PairsOf(*result), (WordPairs{{"i", "_G4"}}));
  EXPECT_EQ(MembersOf(AsTemporary(*result), W("_G4")), (Words{"b", "a"}));
}

// The local dialog only counts calls, so the test can check that the entry builtin opens it once
// per left pair, two here, and that no pairs are produced.
TEST_F(ComposeTest, EntryOpensItsDialogOncePerLeftPair) {
  class CountingEntry : public EntryDialog {
   public:
    void RunEntryStep() override { ++runs; }
    int runs = 0;
  } dialog;
  static_cast<::entry*>(FindAbstract("entry"))->dialog = &dialog;
  const auto result = OpCompose(*MakeTemporary({{"a", "b"}, {"c", "d"}}), *Builtin("entry"));
  EXPECT_EQ(dialog.runs, 2);
  EXPECT_TRUE(PairsOf(*result).empty());
}

// Computed values longer than four characters need vocabulary room; with
// none left the error comes out of the operator's loops (and the sanitizer
// build checks that nothing made on the way is leaked).
TEST_F(ComposeTest, VocabularyFullInsideTheLoopsPropagatesDBError1) {
  // The vocabulary capacity is set to zero for both cases and put back afterwards; 2 through sqrt
  // gives five-character values such as 1.414, and 3 through the inverse gives 9.000, so each case
  // must fail with Capacity.
  const int capacity = env.vocab->capacity;
  env.vocab->SetCapacity(0);
  const auto sqrt = Builtin("sqrt");
  const auto l = MakeTemporary({{"a", "2"}});
  const auto r = MakeTemporary({{"3", "p"}});
  const std::pair<const BinaryRelation*, const BinaryRelation*> cases[] = {{l.get(), sqrt.get()},
                                                                           {sqrt.get(), r.get()}};
  for (const auto& c : cases) {
    try {
      OpCompose(*c.first, *c.second);
      ADD_FAILURE() << "no DBError";
    } catch (const DBError& e) {
      EXPECT_EQ(e.code, DBErrorCode::Capacity);
    }
  }
  env.vocab->SetCapacity(capacity);
  // The capacity failure travels only as the exception; unlike the generator refusals it is
  // expected to write nothing to the log.
  EXPECT_EQ(log.str(), "");
}

}  // namespace
