// Store maintenance: purge (unused groups, empty slots, unreferenced
// vocabulary entries), balancing the vocabulary tree and marking duplicate
// tuples, with their reports.
#include "Maintenance.h"

#include <sstream>
#include <string>

#include "Group.h"
#include "CommandsTestSupport.h"

namespace {

// The helpers read and blank slots of env.ternary directly, so a test can build states that the
// commands themselves would produce, such as emptied slots.
class MaintenanceTest : public ExprTest {
 protected:
  // Every tuple of the base, decoded, in index order.
  static std::vector<std::string> Tuples() {
    std::vector<std::string> out;
    // The loop runs up to count, so emptied slots are listed too; a default tuple decodes as "||",
    // as the expectations below show.
    for (int i = 0; i < env.ternary->count; ++i) {
      const tuple& t = env.ternary->items[i];
      out.push_back(Text(t.rel) + "|" + Text(t.left) + "|" + Text(t.right));
    }
    return out;
  }
  // Overwriting with a value-initialised tuple leaves count unchanged, which gives the empty slot
  // that a purge later removes.
  static void Erase(int index) { env.ternary->items[index] = tuple{}; }
};

TEST_F(MaintenanceTest, PurgeRemovesEmptySlotsOfAnImport) {
  // The two blank lines are imported as empty tuples, so count is 4 and the purge degasses 2.
  // One-letter words add no vocabulary entries, which is why both vocabulary sizes are 0.
  std::istringstream in("a\tb\tc\n\n\nd\te\tf\n");
  ASSERT_TRUE(env.ImportLiteral(in));
  ASSERT_EQ(env.ternary->count, 4);
  // Clearing the log first makes Log() hold only the purge's five report lines, in the order the
  // purge runs its steps.
  TestLog().str("");
  EXPECT_EQ(PurgeCommand(),
            (Outcome{Kind::Ok,
                     "The vocabulary and ternary database have been purged.\n"
                     "Vocabulary size before: 0, after 0\nTernary base size before: 4, after 2"}));
  EXPECT_EQ(Tuples(), (std::vector<std::string>{"a|b|c", "d|e|f"}));
  EXPECT_EQ(Log(),
            "Unused ternary groups eliminated: 0\n"
            "Ternary degassed by 2 tuples\n"
            "Vocabulary compressed by 0 tuples\n"
            "Tree balanced, now with 0 levels\n"
            "Vocabulary and ternary base purged, sizes now 0 and 2\n");
}

TEST_F(MaintenanceTest, PurgeDropsEntriesNoTupleNeeds) {
  Store("relation", {{"onlyhere", "x"}, {"y", "keepthis"}});
  Store("r", {{"abcdefghijkl", "mnopqrstuvwxyz"}, {"abcdefghijkl", "v"}});
  // relation: 1 entry; onlyhere, keepthis: 1 each; the two long words 2+3.
  ASSERT_EQ(env.vocab->count, 8);
  // The erased tuples were the only users of onlyhere (1 entry) and mnopqrstuvwxyz (3 entries), so
  // the vocabulary drops from 8 to 4.
  Erase(0);
  Erase(2);
  const Outcome purged = PurgeCommand();
  EXPECT_EQ(Tuples(), (std::vector<std::string>{"relation|y|keepthis", "r|abcdefghijkl|v"}));
  EXPECT_EQ(env.vocab->count, 4);
  EXPECT_EQ(purged.message,
            "The vocabulary and ternary database have been purged.\n"
            "Vocabulary size before: 8, after 4\nTernary base size before: 4, after 2");
  EXPECT_NE(Log().find("Vocabulary compressed by 4 tuples\n"), std::string::npos);
  // The renumbered vocabulary still finds its words.
  int before = env.vocab->count;
  EXPECT_EQ(Text(W("keepthis")), "keepthis");
  EXPECT_EQ(Text(W("abcdefghijkl")), "abcdefghijkl");
  EXPECT_EQ(env.vocab->count, before);
  EXPECT_EQ(Stored("relation"), (WordPairs{{"y", "keepthis"}}));
}

TEST_F(MaintenanceTest, UnusedGroupsAreEliminatedWhateverTheirNumber) {
  Store("r", {{"a", "_G0"}});
  Store("_G", {{"_G0", "m1"},
               {"_G0", "_G5"},
               {"_G5", "q"},
               {"_G77", "z"},
               {"_G77", "z2"},
               {"_G99999999999999", "k"}});
  // Group tuples whose left names no group stay as they are.
  Store("_G", {{"x", "w"}, {"", "v"}, {"_", "u"}});
  // With the counter at 0, groups numbered far above it are still found unused.
  groupCounter = 0;
  TestLog().str("");
  // _G0 is used by r and _G5 by _G0. The two _G77 tuples and the _G99999999999999 tuple have no
  // user, which gives 3.
  EXPECT_EQ(EliminateUnusedGroups(), 3);
  EXPECT_EQ(Log(), "Unused ternary groups eliminated: 3\n");
  EXPECT_EQ(Tuples(), (std::vector<std::string>{"r|a|_G0", "_G|_G0|m1", "_G|_G0|_G5", "||", "||",
                                                "||", "||", "_G|x|w", "_G||v", "_G|_|u"}));
  // The purge drops the four emptied slots, so 10 tuples become 6.
  PurgeCommand();
  EXPECT_EQ(env.ternary->count, 6);
}

TEST_F(MaintenanceTest, GroupsUsedOnEitherSideStay) {
  // A group named on the left of a tuple counts as used, just like one named on the right.
  Store("r", {{"_G3", "a"}, {"b", "_G1234567"}, {"c", "_G99999999999999"}});
  Store("_G", {{"_G3", "m"}, {"_G1234567", "n"}, {"_G99999999999999", "o"}});
  EXPECT_EQ(EliminateUnusedGroups(), 0);
  EXPECT_EQ(env.ternary->count, 6);
  EXPECT_EQ(Tuples().back(), "_G|_G99999999999999|o");
}

TEST_F(MaintenanceTest, DuplicatesOfOneRelationAreMarked) {
  Store("r", {{"a", "b"}, {"c", "d"}, {"a", "b"}, {"a", "b"}});
  Store("s", {{"a", "b"}});
  Store("_G", {{"_G0", "m"}, {"_G0", "m"}});
  TestLog().str("");
  // r|a|b occurs three times, so the two later copies are emptied. s|a|b differs in its relation,
  // and the repeated _G tuples are not counted.
  EXPECT_EQ(PurgeDuplicatesCommand(),
            (Outcome{Kind::Ok, "Ternary base has marked 2 duplicate tuples for deletion."}));
  EXPECT_EQ(Log(), "Ternary base has marked 2 duplicate tuples for deletion.\n");
  EXPECT_EQ(Tuples(), (std::vector<std::string>{"r|a|b", "r|c|d", "||", "||", "s|a|b", "_G|_G0|m",
                                                "_G|_G0|m"}));
  // The purge drops the two emptied tuples and the unused group _G0.
  PurgeCommand();
  EXPECT_EQ(Tuples(), (std::vector<std::string>{"r|a|b", "r|c|d", "s|a|b"}));
}

TEST_F(MaintenanceTest, DuplicatesAreMarkedWithAFullVocabulary) {
  Store("longrelation", {{"a", "b"}, {"a", "b"}});
  // With capacity equal to count, the vocabulary is full, and marking duplicates must not need any
  // new entry.
  env.vocab->SetCapacity(env.vocab->count);
  EXPECT_EQ(MarkDuplicates(*env.ternary), 1);
  EXPECT_EQ(env.vocab->count, env.vocab->capacity);
}

TEST_F(MaintenanceTest, BalanceReportsLevelsBeforeAndAfter) {
  // The words are added in sorted order, which gives a 7-level chain. Seven nodes fit in 3 levels,
  // since 2^3 - 1 = 7.
  for (const char* w : {"aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee", "fffff", "ggggg"}) W(w);
  ASSERT_EQ(env.vocab->TreeLevels(), 7);
  TestLog().str("");
  EXPECT_EQ(BalanceCommand(), (Outcome{Kind::Ok,
                                       "The vocabulary search tree has been balanced.\n"
                                       "Levels before 7, after 3 (theoretical minimum 3)."}));
  EXPECT_EQ(Log(), "Vocabulary search tree balanced, now 3 levels\n");
  EXPECT_EQ(Text(W("ddddd")), "ddddd");
  EXPECT_EQ(env.vocab->count, 7);
}

// Every report on an empty store gives zeroes, and none of the commands shows a prompt.
TEST_F(MaintenanceTest, EmptyStoreGivesZeroesEverywhere) {
  EXPECT_EQ(BalanceCommand().message,
            "The vocabulary search tree has been balanced.\n"
            "Levels before 0, after 0 (theoretical minimum 0).");
  EXPECT_EQ(PurgeDuplicatesCommand().message,
            "Ternary base has marked 0 duplicate tuples for deletion.");
  EXPECT_EQ(PurgeCommand().message,
            "The vocabulary and ternary database have been purged.\n"
            "Vocabulary size before: 0, after 0\nTernary base size before: 0, after 0");
  // Commands show nothing themselves.
  EXPECT_TRUE(prompts.shown.empty());
}

}  // namespace
