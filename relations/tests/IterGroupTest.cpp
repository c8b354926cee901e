// The group protocol: comparing two groups member by member, collecting the
// right values a group maps to, aggregate built-ins, the composite's group
// test, and the log lines of failed comparisons.
#include "Abstract.h"
#include "AbstractRegistry.h"
#include "BuiltinIterator.h"
#include "BuiltinRelation.h"
#include "RelationTestSupport.h"
#include "StoredIterator.h"
#include "TemporaryIterator.h"

namespace model_test {
namespace {

using GroupProtocolTest = ModelTest;

// Stores group `name` with `members` in the ternary base.
void StoreGroup(const char* name, std::initializer_list<const char*> members) {
  // Each member becomes one tuple of relation _G with the group name on the left, in the order
  // given.
  for (const char* m : members) Put("_G", name, m);
}

// Where WithGroup keeps the relation: in memory, or in the ternary base.
enum class Holder { kTemporary, kConcrete };

// A relation with the single pair (left, group) or (group, right) whose
// group `name` holds `members`, kept in memory or in the base.
std::unique_ptr<BinaryRelation> WithGroup(Holder holder, const char* rel, const char* pair,
                                          const char* name,
                                          std::initializer_list<const char*> members) {
  // In memory, the members are inserted through an iterator on the group and keep the given order.
  // Otherwise the pair text is split at whitespace into the left and right words, stored under
  // rel, and the group goes to the base.
  if (holder == Holder::kTemporary) {
    auto t = TemporaryOf({pair});
    Group g(Tok(name));
    List<token>::Iter tail(g);
    for (const char* m : members) tail.InsertBefore(Tok(m));
    AddGroup(*t, g);
    return t;
  }
  std::istringstream words(pair);
  std::string l;
  std::string r;
  words >> l >> r;
  Put(rel, l.c_str(), r.c_str());
  StoreGroup(name, members);
  return std::make_unique<Concrete>(rel);
}

// One comparison case. The log line is expected only when the accessor is concrete.
struct CompareCase {
  std::initializer_list<const char*> source;
  std::initializer_list<const char*> accessor;
  bool match;
  const char* concreteLog;  // what a concrete accessor logs
};

// Equal lists match, while the same members in another order do not. A member left over on the
// accessor's side logs r2, one left over on the source's side logs r1, and two empty groups match.
const CompareCase kCompareCases[] = {
    {{"a", "b"}, {"a", "b"}, true, ""},
    {{"a", "b"}, {"b", "a"}, false, ""},
    {{"a", "b"}, {"a", "b", "c"}, false, "... tokens remain in group in r2\n"},
    {{"a", "b", "c"}, {"a", "b"}, false, "... tokens remain in group in r1\n"},
    {{}, {}, true, ""},
    {{"a"}, {}, false, "... tokens remain in group in r1\n"},
};

// Each case runs under all four holder pairings. Reset and a cleared log keep stored groups and
// log lines from carrying over. A comparison must leave no collected result behind.
TEST_F(GroupProtocolTest, TwoGroupsMatchWhenTheyHoldTheSameMembersInOrder) {
  for (Holder sourceHolder : {Holder::kTemporary, Holder::kConcrete}) {
    for (Holder accessorHolder : {Holder::kTemporary, Holder::kConcrete}) {
      for (const CompareCase& c : kCompareCases) {
        Reset();
        log.str("");
        auto source = WithGroup(sourceHolder, "src", "x _G0", "_G0", c.source);
        auto accessor = WithGroup(accessorHolder, "acc", "_G1 y", "_G1", c.accessor);
        auto s = source->NewIter();
        auto a = accessor->NewIter();
        const std::string label = "source " + std::to_string(c.source.size()) + " accessor " +
                                  std::to_string(c.accessor.size()) + " kinds " +
                                  std::to_string(source->Kind()) + std::to_string(accessor->Kind());
        EXPECT_EQ(a->MatchAgainst(*s, false), c.match) << label;
        const char* expectedLog = accessorHolder == Holder::kConcrete ? c.concreteLog : "";
        EXPECT_EQ(log.str(), expectedLog) << label;
        EXPECT_TRUE(s->result == nullptr || s->result->IsEmpty()) << label;
      }
    }
  }
}

// When the accessor's group ends first, both iterators end with stop set.
TEST_F(GroupProtocolTest, AConcreteSourceStopsFeedingWhenTheAccessorRunsOut) {
  auto source = WithGroup(Holder::kConcrete, "src", "x _G0", "_G0", {"a", "b", "c"});
  auto accessor = WithGroup(Holder::kConcrete, "acc", "_G1 y", "_G1", {"a"});
  auto s = source->NewIter();
  auto a = accessor->NewIter();
  EXPECT_FALSE(a->MatchAgainst(*s, false));
  EXPECT_TRUE(a->stop);
  EXPECT_TRUE(s->stop);
}

// The accessor's plain left p is a member of the source group, so its right y is collected into a
// result group with a group name. Yet MatchAgainst still answers false, for each of the three
// accessor kinds.
TEST_F(GroupProtocolTest, AMemberEqualToAPlainLeftIsCollectedButTheComparisonFails) {
  for (Holder sourceHolder : {Holder::kTemporary, Holder::kConcrete}) {
    Reset();
    auto source = WithGroup(sourceHolder, "src", "x _G0", "_G0", {"p", "q"});
    auto plainTemporary = TemporaryOf({"p y"});
    auto groupedTemporary = TemporaryOf({"p y"});
    AddGroup(*groupedTemporary, GroupOf("_G5", {"p"}));
    Put("acc", "p", "y");
    Concrete concrete("acc");
    for (const BinaryRelation* accessor :
         {static_cast<const BinaryRelation*>(plainTemporary.get()),
          static_cast<const BinaryRelation*>(groupedTemporary.get()),
          static_cast<const BinaryRelation*>(&concrete)}) {
      auto s = source->NewIter();
      auto a = accessor->NewIter();
      EXPECT_FALSE(a->MatchAgainst(*s, false));
      ASSERT_NE(s->result, nullptr);
      EXPECT_EQ(MembersOf(*s->result), (Texts{"y"}));
      EXPECT_TRUE(IsGroupToken(s->result->name));
    }
  }
}

TEST_F(GroupProtocolTest, APlainLeftOutsideTheGroupCollectsNothing) {
  auto source = WithGroup(Holder::kTemporary, "src", "x _G0", "_G0", {"p", "q"});
  Put("acc", "z", "y");
  // The list holds raw pointers so both kinds can share one loop. owned deletes each one when its
  // turn ends.
  for (const BinaryRelation* accessor :
       {static_cast<const BinaryRelation*>(TemporaryOf({"z y"}).release()),
        static_cast<const BinaryRelation*>(new Concrete("acc"))}) {
    std::unique_ptr<const BinaryRelation> owned(accessor);
    auto s = source->NewIter();
    auto a = accessor->NewIter();
    EXPECT_FALSE(a->MatchAgainst(*s, false));
    // z is no member of {p, q}, so nothing is collected and nothing is logged.
    EXPECT_TRUE(s->result == nullptr || s->result->IsEmpty());
  }
  EXPECT_EQ(log.str(), "");
}

// The source's right value p is plain while the accessor's left is the group _G1, so they do not
// match even though _G1 holds p.
TEST_F(GroupProtocolTest, APlainValueAgainstAGroupLeftDoesNotMatch) {
  auto source = TemporaryOf({"x p"});
  for (Holder holder : {Holder::kTemporary, Holder::kConcrete}) {
    auto accessor = WithGroup(holder, "acc", "_G1 y", "_G1", {"p"});
    auto s = source->NewIter();
    auto a = accessor->NewIter();
    EXPECT_FALSE(a->MatchAgainst(*s, false));
  }
}

// The temporary relation holds only _G0. The lookup for _G9 logs one line and collects no result.
TEST_F(GroupProtocolTest, AGroupMissingFromATemporaryRelationIsLoggedOncePerLookup) {
  auto source = TemporaryOf({"x _G9"});
  AddGroup(*source, GroupOf("_G0", {"a"}));
  auto accessor = TemporaryOf({"a y"});
  auto s = source->NewIter();
  auto a = accessor->NewIter();
  EXPECT_FALSE(a->MatchAgainst(*s, false));
  EXPECT_EQ(log.str(), "Referenced group item _G9 not found in operand\n");
  EXPECT_EQ(s->result, nullptr);
}

// FindGroup sets pending to the member count (2 here) and returns a cursor over the members. A
// plain word gives an invalid cursor and pending 0 without logging. An unknown group word logs a
// line.
TEST_F(GroupProtocolTest, FindGroupGivesTheMembersAndTheirNumber) {
  auto t = TemporaryOf({"x _G0"});
  AddGroup(*t, GroupOf("_G0", {"a", "b"}));
  TemporaryGroupIterator it(*t);
  MemberCursor m = it.FindGroup(Tok("_G0"));
  EXPECT_EQ(it.pending, 2);
  ASSERT_TRUE(m.Valid());
  EXPECT_EQ(Str(m.Current()), "a");
  m.Next();
  EXPECT_EQ(Str(m.Current()), "b");
  m.Next();
  EXPECT_FALSE(m.Valid());

  EXPECT_FALSE(it.FindGroup(Tok("plain")).Valid());
  EXPECT_EQ(it.pending, 0);
  EXPECT_EQ(log.str(), "");
  EXPECT_FALSE(it.FindGroup(Tok("_G4")).Valid());
  EXPECT_EQ(log.str(), "Referenced group item _G4 not found in operand\n");
}

// A one-position function that appends "!" to its argument.
class Tagger : public Abstract {
 public:
  Tagger() : Abstract(kFunction, "tagger") {}
  int Cardinality() const override { return 1; }
  token Apply(const token* left, int) override { return Tok((Str(*left) + "!").c_str()); }
};

// The group's members are mapped through the function into a new group, here b!, a!. MatchAgainst
// still answers false. The temporary case starts the counter at 0 and names the group _G0.
TEST_F(GroupProtocolTest, AFunctionMapsAGroupIntoANewNamedGroup) {
  for (Holder holder : {Holder::kTemporary, Holder::kConcrete}) {
    Reset();
    auto source = WithGroup(holder, "src", "x _G0", "_G0", {"a", "b"});
    Tagger builtIn;
    auto s = source->NewIter();
    auto f = BuiltinRelation(&builtIn).NewIter();
    EXPECT_FALSE(f->MatchAgainst(*s, false));
    ASSERT_NE(s->result, nullptr);
    EXPECT_EQ(MembersOf(*s->result), (Texts{"b!", "a!"}));
    // A stored _G0 makes the new group skip that name.
    EXPECT_EQ(Str(s->result->name), holder == Holder::kTemporary ? "_G0" : "_G1");
  }
}

// The aggregate sum sees members 1, 2 and 3 and answers 6 at the group's end. The match succeeds
// and leaves no result group.
TEST_F(GroupProtocolTest, AnAggregateFunctionAnswersAtTheEndOfTheGroup) {
  RegisterAbstracts();
  auto source = WithGroup(Holder::kTemporary, "src", "x _G0", "_G0", {"1", "2", "3"});
  auto s = source->NewIter();
  auto sum = BuiltinRelation(FindAbstract("sum")).NewIter();
  EXPECT_TRUE(sum->MatchAgainst(*s, false));
  EXPECT_EQ(Str(sum->right), "6");
  EXPECT_TRUE(s->result == nullptr || s->result->IsEmpty());
}

// An aggregate test that records every question and answers `verdict` on
// the end marker.
class Recorder : public Abstract {
 public:
  explicit Recorder(bool answer) : Abstract(kTest, "recorder"), verdict(answer) {}
  int Cardinality() const override { return 1; }
  // Aggregate is true, so the composite feeds the test each member pair and then the end marker
  // (nullToken, nullToken). Only the marker's answer can be true.
  bool Aggregate() const override { return true; }
  bool Test(const tpair* pair, int) override {
    seen.push_back(PairStr(*pair));
    return pair->first == nullToken ? verdict : false;
  }
  bool verdict;
  Texts seen;
};

// Each generator member is paired with each of the other group's members, then the marker is fed.
// The test must hold at every marker. With the verdict false, the walk stops after member a and
// Contains answers false.
TEST_F(GroupProtocolTest, TheCompositeGroupTestFeedsEveryMemberPairThenTheEndMarker) {
  auto generator = TemporaryOf({"x _G0"});
  AddGroup(*generator, GroupOf("_G0", {"a", "b"}));
  auto other = TemporaryOf({"_G1 z"});
  AddGroup(*other, GroupOf("_G1", {"a", "c"}));
  Recorder builtIn(true);
  BuiltinRelation test(&builtIn);
  CompositeRelation k(*generator, test);
  auto it = k.NewIter();
  auto o = other->NewIter();
  EXPECT_TRUE(it->Contains(*o));
  EXPECT_EQ(builtIn.seen, (Texts{"a a", "a c", "0_0_ 0_0_", "b a", "b c", "0_0_ 0_0_"}));

  builtIn.seen.clear();
  builtIn.verdict = false;
  EXPECT_FALSE(it->Contains(*o));
  EXPECT_EQ(builtIn.seen, (Texts{"a a", "a c", "0_0_ 0_0_"}));
}

// A plain generator value counts as a one-member group: (a, a), then the marker. An other side
// without groups, or a group coming from a concrete generator, gives false before the test is
// asked.
TEST_F(GroupProtocolTest, TheCompositeGroupTestNeedsGroupAwareIterators) {
  Recorder builtIn(true);
  BuiltinRelation test(&builtIn);
  auto grouped = TemporaryOf({"_G1 z"});
  AddGroup(*grouped, GroupOf("_G1", {"a"}));

  // A plain left value is tested as it is.
  CompositeRelation plain(*TemporaryOf({"x a"}), test);
  auto it = plain.NewIter();
  auto o = grouped->NewIter();
  EXPECT_TRUE(it->Contains(*o));
  EXPECT_EQ(builtIn.seen, (Texts{"a a", "0_0_ 0_0_"}));

  // The other side must come from a temporary relation with groups.
  builtIn.seen.clear();
  auto ungrouped = TemporaryOf({"a z"})->NewIter();
  EXPECT_FALSE(it->Contains(*ungrouped));
  // A group on the generator's side needs a group-aware generator.
  Put("gen", "x", "_G3");
  CompositeRelation stored(Concrete("gen"), test);
  auto fromBase = stored.NewIter();
  EXPECT_FALSE(fromBase->Contains(*o));
  EXPECT_TRUE(builtIn.seen.empty());
}

// subset holds when the generator's group {a, b} lies within the other's group. {a, b, c} passes,
// and {a, c} fails because b is missing.
TEST_F(GroupProtocolTest, SubsetAsACompositeTest) {
  RegisterAbstracts();
  BuiltinRelation subset(FindAbstract("subset"));
  auto generator = TemporaryOf({"x _G0"});
  AddGroup(*generator, GroupOf("_G0", {"a", "b"}));
  CompositeRelation k(*generator, subset);
  struct Case {
    std::initializer_list<const char*> members;
    bool holds;
  };
  for (const Case& c : {Case{{"a", "b", "c"}, true}, Case{{"a", "c"}, false}}) {
    auto other = TemporaryOf({"_G1 z"});
    Group g(Tok("_G1"));
    List<token>::Iter tail(g);
    for (const char* m : c.members) tail.InsertBefore(Tok(m));
    AddGroup(*other, g);
    auto it = k.NewIter();
    auto o = other->NewIter();
    EXPECT_EQ(it->Contains(*o), c.holds);
  }
}

}  // namespace
}  // namespace model_test
