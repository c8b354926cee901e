// Stored relations: counting, storing from every kind of source (also from
// itself and its inversion), group tuples and a base without room.
#include "Abstract.h"
#include "BuiltinRelation.h"
#include "DBError.h"
#include "RelationTestSupport.h"

namespace model_test {
namespace {

using ConcreteTest = ModelTest;

// Put writes one tuple per call. Count counts only the tuples whose relation token is this
// relation's name: two of the three here, since the "s" tuple is skipped. A name with no tuples
// counts 0, and a clone keeps the name and kind.
TEST_F(ConcreteTest, NameKindAndCountFollowTheStoredTuples) {
  Put("r", "a", "b");
  Put("s", "a", "b");
  Put("r", "c", "d");
  Concrete r("r");
  EXPECT_EQ(std::string(r.Name()), "r");
  EXPECT_EQ(r.Kind(), kindConcrete);
  EXPECT_EQ(r.Count(), 2);
  EXPECT_EQ(Concrete("nothing").Count(), 0);
  auto copy = r.Clone();
  EXPECT_EQ(copy->name, r.name);
  EXPECT_EQ(copy->Kind(), kindConcrete);
}

// The vocabulary holds exactly one entry afterwards, so constructing the relation is what added
// its name.
TEST_F(ConcreteTest, ANewLongNameIsAddedToTheVocabulary) {
  Concrete r("longname");
  EXPECT_EQ(env.vocab->count, 1);
  EXPECT_EQ(std::string(r.Name()), "longname");
}

// The first expected slot is the old "x old one" tuple, left as an empty slot; the new tuples are
// appended after it. Group tuples use the relation word "_G". The pair "_G1 _G0" names _G0 again,
// which is already written, so only _G1's tuple follows it.
TEST_F(ConcreteTest, AssignFromATemporaryRelationWritesEachPairFollowedByItsGroupTuples) {
  Put("x", "old", "one");
  auto t = TemporaryOf({"a _G0", "_G1 _G0", "b c", "d _G9"});
  AddGroup(*t, GroupOf("_G0", {"m", "n"}));
  AddGroup(*t, GroupOf("_G1", {"k"}));
  Concrete x("x");
  x.inverted = true;  // the target's flag plays no part
  x.Assign(*t);
  // Each group is written once, after the first pair that names it; _G9 is
  // not defined by the relation and gets no tuples.
  EXPECT_EQ(Base(), (Texts{"  ", "x a _G0", "_G _G0 m", "_G _G0 n", "x _G1 _G0", "_G _G1 k",
                           "x b c", "x d _G9"}));
}

// The second Assign erases only the x pair and appends it again. The group tuples written by the
// first Assign stay in place and are not repeated.
TEST_F(ConcreteTest, AGroupTheBaseAlreadyHoldsIsNotWrittenAgain) {
  auto t = TemporaryOf({"a _G0"});
  AddGroup(*t, GroupOf("_G0", {"m", "n"}));
  Concrete("x").Assign(*t);
  Concrete("x").Assign(*t);
  // Another relation carrying the group in a different order refers to the
  // stored definition.
  auto other = TemporaryOf({"b _G0"});
  AddGroup(*other, GroupOf("_G0", {"n", "m"}));
  Concrete("y").Assign(*other);
  EXPECT_EQ(Base(), (Texts{"  ", "_G _G0 m", "_G _G0 n", "x a _G0", "y b _G0"}));

  // Loading y back yields m, n, the stored order, and not the n, m that `other` carried.
  TemporaryRelation loaded;
  loaded.Assign(Concrete("y"));
  EXPECT_EQ(MembersOf(*loaded.groups.Find(Tok("_G0"))), (Texts{"m", "n"}));
}

// The old x tuples become empty slots where they stood, at positions 0 and 2. The same pairs are
// then appended at the end.
TEST_F(ConcreteTest, StoringFromItselfAppendsTheSamePairsAnew) {
  Put("x", "a", "b");
  Put("y", "p", "q");
  Put("x", "c", "d");
  Concrete x("x");
  x.Assign(x);
  EXPECT_EQ(Base(), (Texts{"  ", "y p q", "  ", "x a b", "x c d"}));
}

// The inverted clone reads a b as b a, so the stored tuples are rewritten exchanged.
TEST_F(ConcreteTest, StoringFromItsOwnInversionExchangesThePairs) {
  Put("x", "a", "b");
  Put("x", "c", "d");
  Concrete x("x");
  auto inverse = x.Clone();
  inverse->inverted = true;
  x.Assign(*inverse);
  EXPECT_EQ(Base(), (Texts{"  ", "  ", "x b a", "x d c"}));
  EXPECT_EQ(PairsOf(x), (Texts{"b a", "d c"}));
}

// One slot is held and three tuples are needed: 1 + 3 = 4 exceeds the capacity of 3. The store
// throws Capacity, sets `full`, and leaves the old tuple neither erased nor blanked.
TEST_F(ConcreteTest, AStoreThatDoesNotFitLeavesTheOldRelationInPlace) {
  Put("x", "a", "b");
  env.ternary->SetCapacity(3);
  auto t = TemporaryOf({"p q", "r s", "t u"});
  Concrete x("x");
  try {
    x.Assign(*t);
    FAIL() << "expected DBError";
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, DBErrorCode::Capacity);
  }
  EXPECT_TRUE(env.ternary->full);
  EXPECT_EQ(Base(), (Texts{"x a b"}));
}

// The erased slot still takes room: 1 held + 2 new = 3, which fits the capacity exactly, and
// `full` stays false.
TEST_F(ConcreteTest, AStoreThatFitsExactlySucceeds) {
  Put("x", "a", "b");
  env.ternary->SetCapacity(3);
  Concrete x("x");
  x.Assign(*TemporaryOf({"p q", "r s"}));
  EXPECT_EQ(Base(), (Texts{"  ", "x p q", "x r s"}));
  EXPECT_FALSE(env.ternary->full);
}

// One pair plus two group tuples makes 3, more than the capacity of 2. Nothing is written, and
// count stays 0.
TEST_F(ConcreteTest, GroupTuplesCountAgainstTheFreeRoom) {
  env.ternary->SetCapacity(2);
  auto t = TemporaryOf({"a _G0"});
  AddGroup(*t, GroupOf("_G0", {"m", "n"}));
  Concrete x("x");
  EXPECT_THROW(x.Assign(*t), DBError);
  EXPECT_EQ(env.ternary->count, 0);
}

// Overrides only Cardinality, so the two positions yield whatever the base Pair gives.
class TwoPositionFunction : public Abstract {
 public:
  TwoPositionFunction() : Abstract(kFunction, "twofn") {}
  int Cardinality() const override { return 2; }
};

// Two tuples are expected, one per position of the cardinality 2.
TEST_F(ConcreteTest, AFunctionIsStoredAsTheNullPairsItsIteratorYields) {
  TwoPositionFunction fn;
  BuiltinRelation f(&fn);
  Concrete x("x");
  x.Assign(f);
  EXPECT_EQ(Base(), (Texts{"x 0_0_ 0_0_", "x 0_0_ 0_0_"}));
}

// The erased "x a b" slot stays in the base, but the iterator and Count skip it.
TEST_F(ConcreteTest, AStoredRelationNeverYieldsErasedSlots) {
  Put("x", "a", "b");
  Concrete x("x");
  x.Assign(*TemporaryOf({"c d"}));
  EXPECT_EQ(PairsOf(x), (Texts{"c d"}));
  EXPECT_EQ(x.Count(), 1);
}

}  // namespace
}  // namespace model_test
