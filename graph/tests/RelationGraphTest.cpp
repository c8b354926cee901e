// What a picture of a relation holds: nodes, arrows, group boxes, the
// arrow limit and its note.
#include <gtest/gtest.h>

#include "AbstractRegistry.h"
#include "BuiltinRelation.h"
#include "Concrete.h"
#include "RelationGraph.h"
#include "RelationTestSupport.h"

using namespace model_test;

namespace {

Texts Words(const RelationGraph& g) {
  Texts out;
  for (const String& w : g.words) out.push_back(std::string(w));
  return out;
}

// "from>to" per arrow; a group end is written "[name]".
Texts Arrows(const RelationGraph& g) {
  Texts out;
  const auto end = [&g](const RelationGraph::End& e) {
    // A group end is looked up in groups and a word end in words, using the same index field.
    return e.group ? "[" + std::string(g.groups[e.index].text) + "]"
                   : std::string(g.words[e.index]);
  };
  for (const auto& a : g.arrows) out.push_back(end(a.from) + ">" + end(a.to));
  return out;
}

using RelationGraphTest = ModelTest;

TEST_F(RelationGraphTest, EachDistinctWordIsOneNodeAndEachPairOneArrow) {
  // The repeated pair "ann bob" adds a second arrow but no new node, so arrows keep duplicates
  // while words stay distinct.
  const auto r = TemporaryOf({"ann bob", "bob cid", "ann cid", "ann bob"});
  const RelationGraph g(*r, 100);
  EXPECT_EQ(Words(g), (Texts{"ann", "bob", "cid"}));
  EXPECT_EQ(Arrows(g), (Texts{"ann>bob", "bob>cid", "ann>cid", "ann>bob"}));
  EXPECT_TRUE(g.groups.empty());
  EXPECT_EQ(g.LeftOut(), 0);
  EXPECT_EQ(std::string(g.Note()), "");
}

TEST_F(RelationGraphTest, AGroupIsOneBoxHoldingItsMembersAsTheRelationDefinesThem) {
  // Words and groups are numbered apart: x, y and z are words 0 to 2 while _G1 and _G2 are groups
  // 0 and 1, each also in order of first appearance.
  auto r = TemporaryOf({"x _G1", "y _G1", "_G2 z"});
  AddGroup(*r, GroupOf("_G1", {"m1", "m2"}));
  // A group defined with no members still gets a box, with an empty member list.
  AddGroup(*r, GroupOf("_G2", {}));
  const RelationGraph g(*r, 100);
  EXPECT_EQ(Words(g), (Texts{"x", "y", "z"}));
  EXPECT_EQ(Arrows(g), (Texts{"x>[_G1]", "y>[_G1]", "[_G2]>z"}));
  ASSERT_EQ(g.groups.size(), 2u);
  EXPECT_EQ(std::string(g.groups[0].members.at(0)), "m1");
  EXPECT_EQ(std::string(g.groups[0].members.at(1)), "m2");
  EXPECT_TRUE(g.groups[1].members.empty());
}

TEST_F(RelationGraphTest, AStoredRelationTakesItsGroupsFromTheStore) {
  // The "box _G7" pair is the only one in "holds". The two "_G" entries give _G7 its members in
  // the order they were put, so member 1 is "ink".
  Put("holds", "box", "_G7");
  Put("_G", "_G7", "pen");
  Put("_G", "_G7", "ink");
  const RelationGraph g(Concrete("holds"), 100);
  EXPECT_EQ(Arrows(g), (Texts{"box>[_G7]"}));
  ASSERT_EQ(g.groups.size(), 1u);
  ASSERT_EQ(g.groups[0].members.size(), 2u);
  EXPECT_EQ(std::string(g.groups[0].members[1]), "ink");
}

TEST_F(RelationGraphTest, PastTheLimitOnlyTheFirstArrowsAreDrawnAndTheNoteSaysHowManyWereLeftOut) {
  const auto r = TemporaryOf({"a b", "b c", "c d", "d e"});
  const RelationGraph g(*r, 3);
  EXPECT_EQ(Arrows(g), (Texts{"a>b", "b>c", "c>d"}));
  EXPECT_EQ(Words(g), (Texts{"a", "b", "c", "d"}));
  EXPECT_EQ(g.totalArrows, 4);
  EXPECT_EQ(g.LeftOut(), 1);
  EXPECT_EQ(std::string(g.Note()), "The first 3 arrows of 4; 1 left out");
}

TEST_F(RelationGraphTest, EmptyRelationsAndBuiltinsWithoutPairListsDrawEmptyWithANote) {
  // Registering the abstracts lets FindAbstract find "lessthan". A BuiltinRelation over it cannot
  // list its pairs, so its graph draws as empty, just like the relation with no pairs.
  RegisterAbstracts();
  const auto empty = TemporaryOf({});
  Abstract* lessthan = FindAbstract("lessthan");
  ASSERT_NE(lessthan, nullptr);
  const BuiltinRelation test(lessthan);
  for (const BinaryRelation* r : {static_cast<const BinaryRelation*>(empty.get()),
                                  static_cast<const BinaryRelation*>(&test)}) {
    const RelationGraph g(*r, 100);
    EXPECT_TRUE(g.words.empty() && g.arrows.empty());
    EXPECT_EQ(std::string(g.Note()), "Empty relation");
  }
}

TEST_F(RelationGraphTest, GraphsOfTheSamePairsAreEqualAndAnotherOrderIsNot) {
  const auto a = TemporaryOf({"a b", "b c"});
  const auto b = TemporaryOf({"a b", "b c"});
  const auto c = TemporaryOf({"b c", "a b"});
  EXPECT_EQ(RelationGraph(*a, 10), RelationGraph(*b, 10));
  // Reordering the pairs changes which word gets which index and the order of arrows, so the
  // graphs differ.
  EXPECT_NE(RelationGraph(*a, 10), RelationGraph(*c, 10));
}

}  // namespace
