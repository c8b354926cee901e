// Temporary relations: adding, sorting, grouping, collecting group results,
// copying and filling from other relations.
#include "Abstract.h"
#include "BuiltinRelation.h"
#include "RelationTestSupport.h"

namespace model_test {
namespace {

using TemporaryRelationTest = ModelTest;

// A pair with nullToken on either side is dropped. Repeats are kept, and the list reads newest
// first: adding "a b", "c d", "a b" lists the last "a b" first.
TEST_F(TemporaryRelationTest, AddPairIgnoresNullTokenAndKeepsRepeatsNewestFirst) {
  TemporaryRelation t;
  t.AddPair(tpair{nullToken, Tok("a")});
  t.AddPair(tpair{Tok("a"), nullToken});
  EXPECT_TRUE(t.pairs.IsEmpty());
  t.AddPair(tpair{Tok("a"), Tok("b")});
  t.AddPair(tpair{Tok("c"), Tok("d")});
  t.AddPair(tpair{Tok("a"), Tok("b")});
  EXPECT_EQ(ListOf(t), (Texts{"a b", "c d", "a b"}));
  EXPECT_EQ(t.Count(), 3);
}

// The five pairs hold two repeats, so three remain. For side 2, x sorts before y, and ties keep
// left order a, b. When inverted, side 1 sorts by the stored right token, so it matches side 2
// uninverted.
TEST_F(TemporaryRelationTest, SortOrdersBySideAndDropsDuplicates) {
  struct Case {
    int side;
    bool descending;
    bool inverted;
    Texts expected;  // stored pairs in list order
  };
  const Case cases[] = {
      {1, false, false, {"a x", "a y", "b x"}},
      {1, true, false, {"b x", "a y", "a x"}},
      {2, false, false, {"a x", "b x", "a y"}},
      // Inverted: the visible left side is the stored right side.
      {1, false, true, {"a x", "b x", "a y"}},
      {2, false, true, {"a x", "a y", "b x"}},
  };
  for (const Case& c : cases) {
    auto t = TemporaryOf({"b x", "a y", "a x", "b x", "a x"});
    t->inverted = c.inverted;
    t->Sort(c.side, c.descending);
    EXPECT_EQ(ListOf(*t), c.expected)
        << "side " << c.side << " descending " << c.descending << " inverted " << c.inverted;
  }
}

// zebra1 is met first, yet it ends last: the order follows the words' text.
TEST_F(TemporaryRelationTest, SortOrdersLongWordsByText) {
  auto t = TemporaryOf({"zebra1 q", "apple2 q", "mango3 q"});
  t->Sort(1, false);
  EXPECT_EQ(ListOf(*t), (Texts{"apple2 q", "mango3 q", "zebra1 q"}));
}

// Sorting unshares t's list before changing it, so the clone keeps the unsorted order.
TEST_F(TemporaryRelationTest, SortLeavesACloneUntouched) {
  auto t = TemporaryOf({"b x", "a x"});
  auto copy = t->Clone();
  t->Sort(1, false);
  EXPECT_EQ(ListOf(*t), (Texts{"a x", "b x"}));
  EXPECT_EQ(ListOf(static_cast<const TemporaryRelation&>(*copy)), (Texts{"b x", "a x"}));
}

// Keys are a (1, 2, 2) and b (3). The repeat "a 2" collapses. The largest key b is numbered first,
// as _G0, then a gets _G1, which leaves groupCounter at 2. The group list reads newest first.
TEST_F(TemporaryRelationTest, MakeGroupsNumbersGroupsFromTheLargestKeyDown) {
  auto t = TemporaryOf({"a 1", "a 2", "b 3", "a 2"});
  t->MakeGroups();
  EXPECT_EQ(ListOf(*t), (Texts{"a _G1", "b _G0"}));
  EXPECT_EQ(GroupNames(*t), (Texts{"_G1", "_G0"}));
  EXPECT_EQ(MembersOf(*t->groups.Find(Tok("_G1"))), (Texts{"1", "2"}));
  EXPECT_EQ(MembersOf(*t->groups.Find(Tok("_G0"))), (Texts{"3"}));
  EXPECT_EQ(groupCounter, 2);
  EXPECT_FALSE(t->inverted);
}

// The visible pairs are a 1, a 2, b 3, so the grouping follows the stored right side. The result
// is stored uninverted.
TEST_F(TemporaryRelationTest, MakeGroupsOnAnInvertedRelationGroupsByTheStoredRightSide) {
  auto t = TemporaryOf({"1 a", "2 a", "3 b"});
  t->inverted = true;
  t->MakeGroups();
  EXPECT_FALSE(t->inverted);
  EXPECT_EQ(PairsOf(*t), (Texts{"a _G1", "b _G0"}));
  EXPECT_EQ(MembersOf(*t->groups.Find(Tok("_G1"))), (Texts{"1", "2"}));
}

// A relation that already has any group is left as is, and the counter does not move.
TEST_F(TemporaryRelationTest, MakeGroupsLeavesARelationWithGroupsUnchanged) {
  auto t = TemporaryOf({"a _G7", "b c"});
  AddGroup(*t, GroupOf("_G7", {"x"}));
  t->MakeGroups();
  EXPECT_EQ(ListOf(*t), (Texts{"a _G7", "b c"}));
  EXPECT_EQ(GroupNames(*t), (Texts{"_G7"}));
  EXPECT_EQ(groupCounter, 0);
}

// A named group yields one pair to its name. Its members move into `groups`, leaving g empty but
// still named.
TEST_F(TemporaryRelationTest, AddGroupResultWithANamedGroupAddsOnePairAndTheDefinition) {
  TemporaryRelation t;
  Group g = GroupOf("_G4", {"x", "y"});
  t.AddGroupResult(Tok("a"), g);
  EXPECT_EQ(ListOf(t), (Texts{"a _G4"}));
  EXPECT_EQ(MembersOf(*t.groups.Find(Tok("_G4"))), (Texts{"x", "y"}));
  EXPECT_TRUE(g.IsEmpty());
  EXPECT_EQ(Str(g.name), "_G4");
}

// Without a name, each member becomes a pair, newest first (y before x), and no definition is
// kept.
TEST_F(TemporaryRelationTest, AddGroupResultWithAnUnnamedGroupAddsAPairPerMember) {
  TemporaryRelation t;
  Group g = GroupOf("", {"x", "y"});
  t.AddGroupResult(Tok("a"), g);
  EXPECT_EQ(ListOf(t), (Texts{"a y", "a x"}));
  EXPECT_TRUE(t.groups.IsEmpty());
  EXPECT_TRUE(g.IsEmpty());
}

// With a null left token, nothing is added and g keeps its members.
TEST_F(TemporaryRelationTest, AddGroupResultForNullTokenChangesNothing) {
  TemporaryRelation t;
  Group g = GroupOf("_G4", {"x"});
  t.AddGroupResult(nullToken, g);
  EXPECT_TRUE(t.pairs.IsEmpty());
  EXPECT_TRUE(t.groups.IsEmpty());
  EXPECT_EQ(MembersOf(g), (Texts{"x"}));
}

// The clone copies the name and the inverted flag. Adding to the clone does not reach t's shared
// list.
TEST_F(TemporaryRelationTest, CloneSharesTheListsUntilOneSideChanges) {
  auto t = TemporaryOf({"a b"});
  t->inverted = true;
  auto copy = t->Clone();
  auto& c = static_cast<TemporaryRelation&>(*copy);
  EXPECT_EQ(c.name, t->name);
  EXPECT_TRUE(c.inverted);
  c.AddPair(tpair{Tok("c"), Tok("d")});
  EXPECT_EQ(ListOf(*t), (Texts{"a b"}));
  EXPECT_EQ(ListOf(c), (Texts{"c d", "a b"}));
}

// Pairs, groups and the inverted flag come from the source; the target's name does not.
TEST_F(TemporaryRelationTest, AssignFromATemporaryRelationSharesItsListsAndFlagButKeepsTheName) {
  auto source = TemporaryOf({"a _G0"});
  AddGroup(*source, GroupOf("_G0", {"x"}));
  source->inverted = true;
  TemporaryRelation target;
  const token ownName = target.name;
  target.Assign(*source);
  EXPECT_EQ(target.name, ownName);
  EXPECT_TRUE(target.inverted);
  EXPECT_EQ(ListOf(target), (Texts{"a _G0"}));
  EXPECT_EQ(GroupNames(target), (Texts{"_G0"}));
}

// Stored r pairs a, b, d are listed reversed, as d, b, a. The old pair is gone and the flag is
// cleared. _G3's members m1 and m2 come from the "_G" tuples in stored order, though r tuples lie
// between them.
TEST_F(TemporaryRelationTest, AssignFromAConcreteLoadsPairsReversedAndTheirStoredGroups) {
  Put("r", "a", "_G3");
  Put("_G", "_G3", "m1");
  Put("r", "b", "c");
  Put("_G", "_G3", "m2");
  Put("r", "d", "_G3");
  Concrete r("r");
  auto t = TemporaryOf({"old pair"});
  t->inverted = true;
  t->Assign(r);
  EXPECT_FALSE(t->inverted);
  EXPECT_EQ(ListOf(*t), (Texts{"d _G3", "b c", "a _G3"}));
  // A group token met twice is loaded twice, members in stored order.
  EXPECT_EQ(GroupNames(*t), (Texts{"_G3", "_G3"}));
  EXPECT_EQ(MembersOf(*t->groups.Find(Tok("_G3"))), (Texts{"m1", "m2"}));
}

// The inverted stored pair a b is taken as it is seen, b a.
TEST_F(TemporaryRelationTest, AssignFromAnInvertedConcreteTakesTheVisiblePairs) {
  Put("r", "a", "b");
  Concrete r("r");
  r.inverted = true;
  TemporaryRelation t;
  t.Assign(r);
  EXPECT_EQ(ListOf(t), (Texts{"b a"}));
}

// A group token with no "_G" tuples still gets a group, with no members.
TEST_F(TemporaryRelationTest, AssignFromAConcreteGivesAnEmptyGroupForAGroupWithoutTuples) {
  Put("r", "a", "_G8");
  TemporaryRelation t;
  t.Assign(Concrete("r"));
  ASSERT_EQ(GroupNames(t), (Texts{"_G8"}));
  EXPECT_TRUE(t.groups.Find(Tok("_G8"))->IsEmpty());
}

// Every position yields the pair p q.
class OnePosition : public Abstract {
 public:
  explicit OnePosition(int evalClass) : Abstract(evalClass, "onepos") {}
  int Cardinality() const override { return 1; }
  tpair Pair(int) override { return tpair{Tok("p"), Tok("q")}; }
};

// Neither the built-in generator nor the composite replaces t's pairs.
TEST_F(TemporaryRelationTest, AssignFromABuiltInOrCompositeChangesNothing) {
  OnePosition generator(Abstract::kGenerator);
  OnePosition test(Abstract::kTest);
  BuiltinRelation gen(&generator);
  BuiltinRelation tst(&test);
  CompositeRelation compo(*TemporaryOf({"x y"}), tst);
  auto t = TemporaryOf({"a b"});
  t->Assign(gen);
  t->Assign(compo);
  EXPECT_EQ(ListOf(*t), (Texts{"a b"}));
}

}  // namespace
}  // namespace model_test
