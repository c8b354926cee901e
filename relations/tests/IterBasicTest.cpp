// Pair iterators as generators and as accessors: walking, inversion, live
// reading of the base, built-in questions and the composite's test.
#include "Abstract.h"
#include "AbstractRegistry.h"
#include "BuiltinIterator.h"
#include "BuiltinRelation.h"
#include "RelationTestSupport.h"
#include "StoredIterator.h"
#include "TemporaryIterator.h"

namespace model_test {
namespace {

using IterBasicTest = ModelTest;

// A generator built-in that overrides nothing, used to check that its wrapper's iterator is not
// valid.
class NoPositions : public Abstract {
 public:
  NoPositions() : Abstract(kGenerator, "none") {}
};

// Concrete "r" is empty even though the base holds a tuple of another relation.
TEST_F(IterBasicTest, EmptyRelationsGiveIteratorsThatAreNotValid) {
  Put("other", "a", "b");
  NoPositions none;
  TemporaryRelation empty;
  EXPECT_FALSE(empty.NewIter()->Valid());
  EXPECT_FALSE(Concrete("r").NewIter()->Valid());
  EXPECT_FALSE(BuiltinRelation(&none).NewIter()->Valid());
}

// Both kinds swap every pair. The concrete walk also passes over the empty tuple that lies between
// r's two tuples.
TEST_F(IterBasicTest, InvertedRelationsYieldExchangedPairs) {
  auto t = TemporaryOf({"a b", "c d"});
  t->inverted = true;
  EXPECT_EQ(PairsOf(*t), (Texts{"b a", "d c"}));
  Put("r", "a", "b");
  env.ternary->Append(tuple{});
  Put("r", "c", "d");
  Concrete r("r");
  r.inverted = true;
  EXPECT_EQ(PairsOf(r), (Texts{"b a", "d c"}));
}

// NewIter gives the group-aware iterator only once the relation holds at least one group, even an
// empty one.
TEST_F(IterBasicTest, ATemporaryRelationWithGroupsGetsAGroupAwareIterator) {
  auto t = TemporaryOf({"a b"});
  EXPECT_EQ(dynamic_cast<TemporaryGroupIterator*>(t->NewIter().get()), nullptr);
  AddGroup(*t, GroupOf("_G0", {}));
  EXPECT_NE(dynamic_cast<TemporaryGroupIterator*>(t->NewIter().get()), nullptr);
}

// The walk reads the base as it goes. The tuple put after the first step is met by the same
// iterator.
TEST_F(IterBasicTest, AConcreteIteratorSeesTuplesAppendedWhileItWalks) {
  Put("r", "a", "b");
  Concrete r("r");
  Texts seen;
  for (auto it = r.NewIter(); it->Valid(); it->Next()) {
    seen.push_back(PairStr(tpair{it->left, it->right}));
    if (seen.size() == 1) Put("r", "c", "d");
  }
  EXPECT_EQ(seen, (Texts{"a b", "c d"}));
}

// Only _G tuples whose left is _G1 are walked, in stored order. This skips _G2 and relation r's
// tuple with the same left. An unknown group is not valid from the start.
TEST_F(IterBasicTest, StoredGroupIteratorWalksTheStoredMembersOfOneGroup) {
  Put("_G", "_G1", "x");
  Put("_G", "_G2", "y");
  Put("r", "_G1", "q");
  Put("_G", "_G1", "z");
  Texts members;
  for (StoredGroupIterator g(Tok("_G1")); g.Valid(); g.Next()) {
    EXPECT_EQ(Str(g.left), "_G1");
    members.push_back(Str(g.right));
  }
  EXPECT_EQ(members, (Texts{"x", "z"}));
  EXPECT_FALSE(StoredGroupIterator(Tok("_G3")).Valid());
}

// A generator of two pairs; a function tagging its argument with the
// position; a test that holds at one chosen position. All record nothing.
class TwoPairs : public Abstract {
 public:
  TwoPairs() : Abstract(kGenerator, "twopairs") {}
  int Cardinality() const override { return 2; }
  // Position 0 gives (1, one); every other position gives (2, two).
  tpair Pair(int index) override {
    return index == 0 ? tpair{Tok("1"), Tok("one")} : tpair{Tok("2"), Tok("two")};
  }
};

class Tagger : public Abstract {
 public:
  Tagger() : Abstract(kFunction, "tagger") {}
  int Cardinality() const override { return 2; }
  token Apply(const token* left, int index) override {
    // The word "none" gets nullToken, which MatchLeft treats as no answer.
    if (Str(*left) == "none") return nullToken;
    return Tok((Str(*left) + "#" + std::to_string(index)).c_str());
  }
  token ApplyInverse(const token* right, int index) override {
    return Tok((Str(*right) + "~" + std::to_string(index)).c_str());
  }
};

class HoldsAt : public Abstract {
 public:
  explicit HoldsAt(int position) : Abstract(kTest, "holdsat"), position_(position) {}
  int Cardinality() const override { return 2; }
  // Every question is recorded as "left right@position" before it is answered.
  bool Test(const tpair* pair, int index) override {
    seen.push_back(PairStr(*pair) + "@" + std::to_string(index));
    return index == position_;
  }
  Texts seen;

 private:
  int position_;
};

// A generator built-in yields its positions in order. Inverted, it yields each pair swapped.
TEST_F(IterBasicTest, AGeneratorBuiltInWalksItsPositions) {
  TwoPairs builtIn;
  BuiltinRelation a(&builtIn);
  EXPECT_EQ(PairsOf(a), (Texts{"1 one", "2 two"}));
  a.inverted = true;
  EXPECT_EQ(PairsOf(a), (Texts{"one 1", "two 2"}));
}

// The iterator stays at position 0, pair 1 one. MatchLeft and Contains compare with that pair, so
// "1 one" is contained and "1 two" is not.
TEST_F(IterBasicTest, AGeneratorBuiltInAsAccessorComparesItsCurrentPair) {
  TwoPairs builtIn;
  auto it = BuiltinRelation(&builtIn).NewIter();
  EXPECT_TRUE(it->MatchLeft(Tok("1")));
  EXPECT_FALSE(it->MatchLeft(Tok("2")));
  auto other = TemporaryOf({"1 one", "1 two"})->NewIter();
  EXPECT_TRUE(it->Contains(*other));
  other->Next();
  EXPECT_FALSE(it->Contains(*other));
}

// Before any match, both sides are nullToken. MatchLeft computes right as Apply(left, position),
// so 16 gives 16#0, then 16#1 after Next. Inverted, ApplyInverse gives 9~0.
TEST_F(IterBasicTest, AFunctionComputesItsRightValuePerPosition) {
  Tagger builtIn;
  BuiltinRelation f(&builtIn);
  auto it = f.NewIter();
  EXPECT_EQ(PairStr(tpair{it->left, it->right}), "0_0_ 0_0_");
  ASSERT_TRUE(it->MatchLeft(Tok("16")));
  EXPECT_EQ(Str(it->right), "16#0");
  it->Next();
  ASSERT_TRUE(it->MatchLeft(Tok("16")));
  EXPECT_EQ(Str(it->right), "16#1");
  EXPECT_FALSE(it->MatchLeft(Tok("none")));

  f.inverted = true;
  auto inverse = f.NewIter();
  ASSERT_TRUE(inverse->MatchLeft(Tok("9")));
  EXPECT_EQ(Str(inverse->right), "9~0");
}

// The other's pair is contained when the function at the current position maps its left to its
// right: a gives a#0, not b.
TEST_F(IterBasicTest, AFunctionContainsThePairsItComputes) {
  Tagger builtIn;
  auto it = BuiltinRelation(&builtIn).NewIter();
  auto other = TemporaryOf({"a a#0", "a b"})->NewIter();
  EXPECT_TRUE(it->Contains(*other));
  other->Next();
  EXPECT_FALSE(it->Contains(*other));
}

// The test is asked with the other's current pair at positions 0 and 1 and holds only at 1.
// MatchLeft on a test answers false.
TEST_F(IterBasicTest, ATestBuiltInAnswersAtItsCurrentPosition) {
  HoldsAt builtIn(1);
  auto it = BuiltinRelation(&builtIn).NewIter();
  auto other = TemporaryOf({"a b"})->NewIter();
  EXPECT_FALSE(it->Contains(*other));
  it->Next();
  EXPECT_TRUE(it->Contains(*other));
  EXPECT_EQ(builtIn.seen, (Texts{"a b@0", "a b@1"}));
  EXPECT_FALSE(it->MatchLeft(Tok("a")));
}

// For 16, position 0 gives the negative root -4.000 and position 1 gives the positive root 4.000.
TEST_F(IterBasicTest, SqrtAnswersBothRootsAtItsTwoPositions) {
  RegisterAbstracts();
  Abstract* sqrt = FindAbstract("sqrt");
  ASSERT_NE(sqrt, nullptr);
  auto it = BuiltinRelation(sqrt).NewIter();
  ASSERT_TRUE(it->MatchLeft(Tok("16")));
  EXPECT_EQ(Str(it->right), "-4.000");
  it->Next();
  ASSERT_TRUE(it->MatchLeft(Tok("16")));
  EXPECT_EQ(Str(it->right), "4.000");
}

// Walking yields the generator's pairs. Contains asks the test with (generator right, other left),
// here (5, 9), at each position. It holds at 1 and the iterator stays on x 5. Inverted, the pair
// becomes (9, 5).
TEST_F(IterBasicTest, ACompositeWalksItsGeneratorAndTriesEveryPosition) {
  HoldsAt builtIn(1);
  BuiltinRelation test(&builtIn);
  CompositeRelation k(*TemporaryOf({"x 5", "y 7"}), test);
  EXPECT_EQ(PairsOf(k), (Texts{"x 5", "y 7"}));

  auto it = k.NewIter();
  auto other = TemporaryOf({"9 p"})->NewIter();
  EXPECT_TRUE(it->Contains(*other));
  EXPECT_EQ(builtIn.seen, (Texts{"5 9@0", "5 9@1"}));
  EXPECT_EQ(Str(it->left), "x");
  EXPECT_EQ(Str(it->right), "5");

  builtIn.seen.clear();
  k.inverted = true;
  auto inverse = k.NewIter();
  EXPECT_TRUE(inverse->Contains(*other));
  EXPECT_EQ(builtIn.seen, (Texts{"9 5@0", "9 5@1"}));
}

// The generator's 3 is less than the other's 5, so its pair holds. After Next, 7 against 5 does
// not.
TEST_F(IterBasicTest, ACompositeOfLessThanKeepsSmallerValues) {
  RegisterAbstracts();
  BuiltinRelation lessthan(FindAbstract("lessthan"));
  CompositeRelation k(*TemporaryOf({"x 3", "y 7"}), lessthan);
  auto it = k.NewIter();
  auto other = TemporaryOf({"5 p"})->NewIter();
  EXPECT_TRUE(it->Contains(*other));
  it->Next();
  EXPECT_FALSE(it->Contains(*other));
}

// Side 1 gives the left value and any other index the right, so 7 gives b. ResultGroup(true) names
// the same group _G0 from the counter. A second call takes no new number, and the counter stays at
// 1.
TEST_F(IterBasicTest, SideAndResultGroup) {
  auto it = TemporaryOf({"a b"})->NewIter();
  EXPECT_EQ(Str(it->Side(1)), "a");
  EXPECT_EQ(Str(it->Side(2)), "b");
  EXPECT_EQ(Str(it->Side(7)), "b");

  Group* unnamed = it->ResultGroup(false);
  EXPECT_EQ(unnamed->name, token());
  EXPECT_EQ(it->ResultGroup(true), unnamed);
  EXPECT_EQ(Str(unnamed->name), "_G0");
  unnamed->InsertFront(Tok("m"));
  it->ResultGroup(true);
  EXPECT_EQ(Str(unnamed->name), "_G0");
  EXPECT_EQ(groupCounter, 1);
}

}  // namespace
}  // namespace model_test
