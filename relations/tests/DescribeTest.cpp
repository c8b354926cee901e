// Text forms: the description of every kind of relation, the quoted pair,
// the group line and the member cursor behind them.
#include "Abstract.h"
#include "AbstractRegistry.h"
#include "BuiltinRelation.h"
#include "Describe.h"
#include "RelationTestSupport.h"

namespace model_test {
namespace {

using DescribeTest = ModelTest;

// Writes the relation through Describe into a string stream, so each test can compare the whole
// text at once: the leading blank line, the header and every pair line.
std::string Described(const BinaryRelation& x) {
  std::ostringstream os;
  Describe(x, os);
  return os.str();
}

// Each pair is printed quoted. A right value that is a group adds three spaces, a tab, "GROUP",
// its name and its members, with a space after each member.
TEST_F(DescribeTest, ATemporaryRelationListsItsPairsAndTheirGroups) {
  auto t = TemporaryOf({"a _G0"});
  t->name = Tok("3");
  AddGroup(*t, GroupOf("_G0", {"x", "y"}));
  EXPECT_EQ(Described(*t), "\nTemporary relation '3'\n'a' '_G0'   \tGROUP _G0: x y \n");
}

// When both sides of a pair are groups, the left group's text comes first and the right group's
// second. A plain pair such as b c gets no group text.
TEST_F(DescribeTest, BothGroupsOfAPairAreListedLeftFirst) {
  auto t = TemporaryOf({"_G1 _G0", "b c"});
  t->name = Tok("5");
  AddGroup(*t, GroupOf("_G0", {"x"}));
  AddGroup(*t, GroupOf("_G1", {"p", "q"}));
  EXPECT_EQ(Described(*t),
            "\nTemporary relation '5'\n"
            "'_G1' '_G0'   \tGROUP _G1: p q    \tGROUP _G0: x \n"
            "'b' 'c'\n");
}

// A group word that the relation holds no group for still prints its GROUP label with no members.
// It also writes one line to the log.
TEST_F(DescribeTest, AGroupATemporaryRelationDoesNotDefinePrintsNoMembersAndIsLogged) {
  auto t = TemporaryOf({"a _G7"});
  t->name = Tok("1");
  EXPECT_EQ(Described(*t), "\nTemporary relation '1'\n'a' '_G7'   \tGROUP _G7: \n");
  EXPECT_EQ(log.str(), "Referenced group item _G7 not found in operand\n");
}

// Inversion swaps both sides of every line. The members m2 and m1 keep the order they were put in.
// An empty left word prints as ''. The group _G8 has no stored members and prints empty.
TEST_F(DescribeTest, AnInvertedConcreteRelationShowsExchangedPairsAndStoredGroups) {
  Put("x", "a", "b");
  Put("x", "_G2", "c");
  Put("_G", "_G2", "m2");
  Put("_G", "_G2", "m1");
  Put("x", "", "_G8");
  Concrete x("x");
  x.inverted = true;
  EXPECT_EQ(Described(x),
            "\nConcrete relation 'x' inverted\n"
            "'b' 'a'\n"
            "'c' '_G2'   \tGROUP _G2: m2 m1 \n"
            "'_G8' ''   \tGROUP _G8: \n");
}

// Neither an empty temporary relation nor a concrete name with no tuples prints anything after its
// header.
TEST_F(DescribeTest, AnEmptyGeneratorGivesOnlyTheHeader) {
  TemporaryRelation t;
  t.name = Tok("0");
  EXPECT_EQ(Described(t), "\nTemporary relation '0'\n");
  EXPECT_EQ(Described(Concrete("nothing")), "\nConcrete relation 'nothing'\n");
}

// Only the inverted weekdays relation prints pairs, and only its header and first pair are
// compared, as a prefix of the output.
TEST_F(DescribeTest, BuiltInsAndCompositesAreDescribedByTheirHeaderOnly) {
  RegisterAbstracts();
  BuiltinRelation lessthan(FindAbstract("lessthan"));
  EXPECT_EQ(Described(lessthan), "\nAbstract relation 'lessthan'\n");
  CompositeRelation k(*TemporaryOf({"a 1"}), lessthan);
  EXPECT_EQ(Described(k), "\nComposite relation 'lessthan'\n");
  BuiltinRelation weekdays(FindAbstract("weekdays"));
  weekdays.inverted = true;
  const std::string start = "\nAbstract relation 'weekdays' inverted\n'Monday' '1'\n";
  EXPECT_EQ(Described(weekdays).substr(0, start.size()), start);
}

// A default token prints as '' on its side, and a word with a space stays whole inside its quotes.
TEST_F(DescribeTest, PairTextQuotesBothSides) {
  EXPECT_EQ(std::string(PairText(tpair{Tok("left"), Tok("longer word")})), "'left' 'longer word'");
  EXPECT_EQ(std::string(PairText(tpair{token(), Tok("b")})), "'' 'b'");
}

// Streaming a Group uses a form of its own: a tab, "... group", the name and then the members. An
// unnamed empty group prints as "... group : ".
TEST_F(DescribeTest, AGroupPrintsItsNameAndMembers) {
  std::ostringstream os;
  os << GroupOf("_G3", {"a", "bcdef"}) << GroupOf("", {});
  EXPECT_EQ(os.str(), "\t... group _G3: a bcdef \n\t... group : \n");
}

// For a temporary relation, GroupMembers reads the members from the relation's own groups. For a
// concrete relation, whatever its name, it reads the base's _G tuples. A built-in yields no
// members.
TEST_F(DescribeTest, GroupMembersFollowTheRelationKind) {
  Put("_G", "_G1", "s1");
  Put("_G", "_G1", "s2");
  auto t = TemporaryOf({"a _G1"});
  AddGroup(*t, GroupOf("_G1", {"t1"}));
  auto collect = [](const BinaryRelation& x) {
    Texts out;
    for (GroupMembers m(x, Tok("_G1")); m.Valid(); m.Next()) out.push_back(Str(m.Current()));
    return out;
  };
  EXPECT_EQ(collect(*t), (Texts{"t1"}));
  EXPECT_EQ(collect(Concrete("any")), (Texts{"s1", "s2"}));
  RegisterAbstracts();
  EXPECT_EQ(collect(BuiltinRelation(FindAbstract("weekdays"))), Texts{});
}

}  // namespace
}  // namespace model_test
