// Group names and lookup, the relation-name cursor, and the built-in
// wrappers with their name resolution.
#include "Abstract.h"
#include "AbstractRegistry.h"
#include "BuiltinIterator.h"
#include "BuiltinRelation.h"
#include "RelNameCursor.h"
#include "RelationTestSupport.h"

namespace model_test {
namespace {

using GroupNameTest = ModelTest;

// Both constants compare equal to tokens built straight from their text, so they are ordinary
// packed words.
TEST_F(GroupNameTest, TheConstantTokensArePackedWords) {
  EXPECT_EQ(nullToken, token("0_0_"));
  EXPECT_EQ(groupMark, token("_G"));
}

// Only a leading "_G" counts. A lower-case g, a lone underscore, the empty word and "_G" found
// later in the word all answer false. The bare "_G" (groupMark) answers true.
TEST_F(GroupNameTest, IsGroupTokenLooksAtTheFirstTwoCharacters) {
  for (const char* yes : {"_G", "_G7", "_Gx", "_G12345678"}) {
    EXPECT_TRUE(IsGroupToken(Tok(yes))) << yes;
  }
  for (const char* no : {"_g7", "_", "", "G_7", "a_G"}) {
    EXPECT_FALSE(IsGroupToken(Tok(no))) << no;
  }
  EXPECT_FALSE(IsGroupToken(nullToken));
  EXPECT_TRUE(IsGroupToken(groupMark));
}

// A word of `entries` vocabulary entries beginning with "_Gab".
token LongGroupWord(int entries) {
  // With one entry, that entry is "_Gab" with rest "e". Otherwise the first entry ends in "e",
  // each later entry's rest names the entry before it, and the last entry holds "_Gab". The
  // returned token names that last entry.
  for (int i = 0; i < entries; ++i) {
    const token piece = i == entries - 1 ? token("_Gab") : token("abcd");
    env.vocab->Append(tpair{piece, i == 0 ? token("e") : token::OfEntry(i - 1)});
  }
  return token::OfEntry(entries - 1);
}

// A word is a group word exactly when its decoded text begins with "_G",
// however many entries it takes: not a long word beginning otherwise, nor
// one whose chain loops (it decodes to the empty word).
TEST_F(GroupNameTest, IsGroupTokenAnswersForTheDecodedText) {
  // Each length starts from an emptied vocabulary, so the chain's entries are numbered from 0 and
  // OfEntry(entries - 1) is its head.
  for (const int entries : {1, 249, 250}) {
    env.Empty();
    EXPECT_TRUE(IsGroupToken(LongGroupWord(entries))) << entries;
  }
  env.Empty();
  // A long word that contains "_G" only after its first character is no group word.
  EXPECT_FALSE(IsGroupToken(env.vocab->Encode("a_Group_of_words")));
  // The new entry's rest names its own index (count before the append), so its chain loops. It
  // decodes to the empty word and is refused even though its piece begins with "_Gab".
  env.vocab->Append(tpair{token("_Gab"), token::OfEntry(env.vocab->count)});
  const token looping = token::OfEntry(env.vocab->count - 1);
  ASSERT_EQ(env.vocab->Decode(looping), "");
  EXPECT_FALSE(IsGroupToken(looping));
}

// A live GroupNamingBatch does not stop later stored groups from moving the counter. _G4 in the
// group relation gives _G5, and _G9 as a right value gives _G10. After emptying and resetting, a
// stored _G2 gives _G3.
TEST_F(GroupNameTest, ABatchStillSkipsTheNumbersOfGroupsStoredMeanwhile) {
  const GroupNamingBatch batch;
  Put("_G", "_G4", "m");
  EXPECT_EQ(Str(NewGroupToken()), "_G5");
  Put("r", "a", "_G9");
  EXPECT_EQ(Str(NewGroupToken()), "_G10");
  env.Empty();
  groupCounter = 0;
  Put("_G", "_G2", "m");
  EXPECT_EQ(Str(NewGroupToken()), "_G3");
}

// Each name is "_G" followed by the counter, which rises by one per call. The five-character _G123
// comes back as a reference token, and the counter ends at 124.
TEST_F(GroupNameTest, NewGroupTokensCountUpFromTheCounter) {
  EXPECT_EQ(Str(NewGroupToken()), "_G0");
  EXPECT_EQ(Str(NewGroupToken()), "_G1");
  groupCounter = 123;
  const token longName = NewGroupToken();
  EXPECT_TRUE(longName.IsRef());
  EXPECT_EQ(Str(longName), "_G123");
  EXPECT_EQ(groupCounter, 124);
}

// The next name goes past the highest stored group number, whether it is stored as a group or used
// in a pair. With _G4 and _G11 stored, the names are _G12, then _G13.
TEST_F(GroupNameTest, NewGroupTokensSkipTheNumbersOfStoredGroups) {
  Put("_G", "_G4", "m");
  Put("r", "a", "_G11");
  EXPECT_EQ(Str(NewGroupToken()), "_G12");
  EXPECT_EQ(Str(NewGroupToken()), "_G13");
}

// None of these words moves the counter: a letter after "_G", a leading zero, a minus sign, or the
// large numbers 99999999999 and 2000000000.
TEST_F(GroupNameTest, OtherGroupWordsDoNotMoveTheCounter) {
  Put("_G", "_Gx", "m");
  Put("r", "_G007", "_G-3");
  Put("r", "_G", "_G99999999999");
  Put("r", "_G2000000000", "x");
  EXPECT_EQ(Str(NewGroupToken()), "_G0");
}

// MakeGroups names two groups here. Their names survive Save and Open into an emptied store with
// the counter at 0, so the next group made is _G2.
TEST_F(GroupNameTest, GroupsOfADatabaseFromAnEarlierRunKeepTheirNames) {
  groupCounter = 0;
  auto t = TemporaryOf({"a 1", "a 2", "b 3"});
  t->MakeGroups();
  Concrete("grouped").Assign(*t);
  std::stringstream file;
  env.Save(file);

  // A new run: empty store, counter at 0, the file opened.
  env.Empty();
  groupCounter = 0;
  ASSERT_TRUE(env.Open(file));
  auto again = TemporaryOf({"c 4"});
  again->MakeGroups();
  EXPECT_EQ(ListOf(*again), (Texts{"c _G2"}));
}

// The literal file holds tab-separated triples of relation, left and right. The imported _G0 makes
// the next name _G1.
TEST_F(GroupNameTest, GroupsOfAnImportedLiteralFileKeepTheirNames) {
  std::istringstream literal("r\ta\t_G0\n_G\t_G0\tx\n");
  ASSERT_TRUE(env.ImportLiteral(literal));
  EXPECT_EQ(Str(NewGroupToken()), "_G1");
}

// Find returns the first group added under a name, so the later _G1 holding c is never reached. An
// unknown name gives nullptr.
TEST_F(GroupNameTest, GroupsFindTheFirstGroupOfAName) {
  TemporaryRelation t;
  AddGroup(t, GroupOf("_G1", {"a"}));
  AddGroup(t, GroupOf("_G2", {"b"}));
  AddGroup(t, GroupOf("_G1", {"c"}));
  EXPECT_EQ(MembersOf(*t.groups.Find(Tok("_G1"))), (Texts{"a"}));
  EXPECT_EQ(t.groups.Find(Tok("_G3")), nullptr);
}

// The copy keeps the name _G1. InsertFront on the copy gives it z, a, b while the original still
// reads a, b.
TEST_F(GroupNameTest, ACopiedGroupSharesItsMembersAndKeepsItsName) {
  Group g = GroupOf("_G1", {"a", "b"});
  Group copy = g;
  copy.InsertFront(Tok("z"));
  EXPECT_EQ(Str(copy.name), "_G1");
  EXPECT_EQ(MembersOf(copy), (Texts{"z", "a", "b"}));
  EXPECT_EQ(MembersOf(g), (Texts{"a", "b"}));
}

using RelNameCursorTest = ModelTest;

// Each relation name is returned once, at its first tuple, with that tuple's left and right in
// fields 2 and 3. The empty tuple is passed over. Fields 0 and 4 stay empty, and field 1 is empty
// again once Next has answered false.
TEST_F(RelNameCursorTest, NamesComeInTheOrderOfFirstAppearance) {
  Put("r", "a", "b");
  Put("s", "c", "d");
  env.ternary->Append(tuple{});
  Put("r", "e", "f");
  Put("t", "g", "h");
  RelNameCursor cursor;
  Texts names;
  while (cursor.Next()) {
    names.push_back(Str(cursor.Field(1)) + ":" + Str(cursor.Field(2)) + ":" + Str(cursor.Field(3)));
    EXPECT_EQ(cursor.Field(0), token());
    EXPECT_EQ(cursor.Field(4), token());
  }
  EXPECT_EQ(names, (Texts{"r:a:b", "s:c:d", "t:g:h"}));
  EXPECT_EQ(cursor.Field(1), token());
}

// index is public. Moving it by hand past r's second tuple still leads to s, and r is not returned
// twice.
TEST_F(RelNameCursorTest, StepsByTheCallerSkipNamesAlreadyReturned) {
  Put("r", "a", "b");
  Put("r", "c", "d");
  Put("s", "e", "f");
  RelNameCursor cursor;
  ASSERT_TRUE(cursor.Next());
  ++cursor.index;
  ASSERT_TRUE(cursor.Next());
  EXPECT_EQ(Str(cursor.Field(1)), "s");
  EXPECT_FALSE(cursor.Next());
}

// A base that holds only empty tuples yields no relation name at all.
TEST_F(RelNameCursorTest, AnAllErasedBaseYieldsNoName) {
  env.ternary->Append(tuple{});
  env.ternary->Append(tuple{});
  RelNameCursor cursor;
  EXPECT_FALSE(cursor.Next());
}

// A test built-in whose only behaviour is a cardinality of 3.
class FixedTest : public Abstract {
 public:
  FixedTest() : Abstract(kTest, "fixedtest") {}
  int Cardinality() const override { return 3; }
};

using BuiltinRelationTest = ModelTest;

// Name() gives the built-in's name, but the wrapper's name token differs from the word
// "fixedtest". Count is the cardinality. Clone keeps the same built-in pointer, name token and
// inversion.
TEST_F(BuiltinRelationTest, ABuiltinRelationAnswersForItsBuiltIn) {
  FixedTest builtIn;
  BuiltinRelation a(&builtIn);
  EXPECT_EQ(std::string(a.Name()), "fixedtest");
  EXPECT_NE(Str(a.name), "fixedtest");
  EXPECT_EQ(a.Kind(), kindTest);
  EXPECT_EQ(a.Count(), 3);
  a.inverted = true;
  auto copy = a.Clone();
  const auto& c = static_cast<const BuiltinRelation&>(*copy);
  EXPECT_EQ(c.abstract, &builtIn);
  EXPECT_EQ(c.name, a.name);
  EXPECT_TRUE(c.inverted);
}

// The composite takes its name, count and inversion from the test. It holds its own generator, so
// its pairs stay readable after the original is reset. A clone gets a new name token and a
// separate generator.
TEST_F(BuiltinRelationTest, ACompositeCountsItsTestAndClonesItsGenerator) {
  FixedTest builtIn;
  BuiltinRelation test(&builtIn);
  test.inverted = true;
  auto generator = TemporaryOf({"a b", "c d"});
  CompositeRelation k(*generator, test);
  generator.reset();
  EXPECT_EQ(k.Kind(), kindComposite);
  EXPECT_EQ(k.Count(), 3);
  EXPECT_EQ(std::string(k.Name()), "fixedtest");
  EXPECT_EQ(k.name, test.name);
  EXPECT_TRUE(k.inverted);
  EXPECT_EQ(PairsOf(k), (Texts{"a b", "c d"}));

  auto copy = k.Clone();
  const auto& c = static_cast<const CompositeRelation&>(*copy);
  EXPECT_NE(c.name, k.name);
  EXPECT_EQ(c.abstract, &builtIn);
  EXPECT_TRUE(c.inverted);
  EXPECT_NE(c.generator.get(), k.generator.get());
  EXPECT_EQ(PairsOf(c), (Texts{"a b", "c d"}));
}

// Lookup compares names exactly, so "Sum" with a capital letter is not found.
TEST_F(BuiltinRelationTest, FindAbstractMatchesRegisteredNamesExactly) {
  RegisterAbstracts();
  Abstract* sum = FindAbstract("sum");
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(std::string(sum->name), "sum");
  EXPECT_EQ(FindAbstract("Sum"), nullptr);
  EXPECT_EQ(FindAbstract("nosuch"), nullptr);
}

}  // namespace
}  // namespace model_test
