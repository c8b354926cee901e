/*
 * Drives OperandModel, the state behind an operand dialog, through a fake host and the test store.
 * The tests choose stored and built-in relations, invert, sort, enter, edit, save, run Xtract and
 * the Operate on entries. Each test then checks the title, shown rows, size text, menu entries,
 * and what the host was asked or had posted. host.entry, host.edits and host.saves script the
 * person's answers in the order the model asks for them.
 */
#include "BuiltinRelation.h"
#include "BuiltinsInteractive.h"
#include "TemporaryRelation.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using namespace wbtest;
using Reply = Prompter::Reply;

class OperandModelTest : public WorkbenchModelTest {
 protected:
  FakeHost host;
  OperandModel m{1, host, env};

  // Runs an entry dialog in which the person adds the given pairs.
  void EnterPairs(const Pairs& pairs) {
    // The entry dialog runs only when the model calls host.entry. The lambda holds its own copy of
    // pairs, so it still works after the caller's list is gone.
    host.entry = [this, pairs] {
      for (const auto& [l, r] : pairs) m.AddEnteredPair(l.c_str(), r.c_str());
    };
  }
};

// The full Operate on menu, which stored relations and generator built-ins get. Built-ins that are
// not generators get only Enter new, Log and Invert.
const std::vector<std::string> kAllEntries = {"Enter new...", "Group",        "Xtract",       "Log",
                                              "Invert",       "Project left", "Project right"};

TEST_F(OperandModelTest, StartsWithoutRelation) {
  EXPECT_STREQ(m.title, "Select relation");
  EXPECT_EQ(m.Relation(), nullptr);
  EXPECT_EQ(m.selectedRow, -1);
  EXPECT_FALSE(m.sortDescending);
  EXPECT_EQ(Texts(m.operateOnEntries), std::vector<std::string>{"Enter new..."});
  EXPECT_TRUE(m.concreteNames.empty()) << "filled when first dropped down";
}

TEST_F(OperandModelTest, ConcreteListIsSortedWithoutGroupNames) {
  Store("zeta", {{"a", "1"}});
  Store("_G0", {{"g", "1"}});
  Store("Alpha", {{"a", "_G0"}});
  Store("beta", {{"b", "2"}});
  m.FillConcreteList();
  // The empty name heads the list, so choosing it removes the relation. _G0, a group name, is left
  // out.
  EXPECT_EQ(Texts(m.concreteNames), (std::vector<std::string>{"", "Alpha", "beta", "zeta"}));
}

TEST_F(OperandModelTest, ChoosingAStoredRelationShowsItsPairs) {
  Store("trips", {{"anna", "rome"}, {"bert", "oslo"}});
  m.ChooseConcrete("trips");
  EXPECT_STREQ(m.title, "Relation: trips");
  EXPECT_EQ(RowsOf(m), (Pairs{{"anna", "rome"}, {"bert", "oslo"}}));
  EXPECT_STREQ(m.sizeText, "2");
  EXPECT_EQ(Texts(m.operateOnEntries), kAllEntries);
  // Choosing a relation posts exactly one change notice to the host.
  EXPECT_EQ(host.posted, std::vector<std::string>{"changed"});
}

TEST_F(OperandModelTest, ChoosingTheEmptyNameRemovesTheRelation) {
  Store("trips", {{"anna", "rome"}});
  m.ChooseConcrete("trips");
  m.ChooseConcrete("");
  EXPECT_EQ(m.Relation(), nullptr);
  EXPECT_STREQ(m.title, "Select relation");
  EXPECT_TRUE(m.rows.empty());
  EXPECT_STREQ(m.sizeText, "");
  EXPECT_EQ(Texts(m.operateOnEntries), std::vector<std::string>{"Enter new..."});
}

struct BuiltinCase {
  const char* name;
  size_t rows;
  const char* size;
  std::vector<std::string> entries;
};

TEST_F(OperandModelTest, BuiltinsShowByTheirClass) {
  const std::vector<std::string> nonGenerator = {"Enter new...", "Log", "Invert"};
  // weekdays and empty list their rows; sqrt and lessthan list none, yet still show a size text of
  // their own.
  const BuiltinCase cases[] = {{"weekdays", 7, "7", kAllEntries},
                               {"empty", 0, "0", kAllEntries},
                               {"sqrt", 0, "2", nonGenerator},
                               {"lessthan", 0, "1", nonGenerator}};
  for (const BuiltinCase& c : cases) {
    m.ChooseAbstract(c.name);
    EXPECT_EQ(std::string(m.title), std::string("Relation: ") + c.name) << c.name;
    EXPECT_EQ(m.rows.size(), c.rows) << c.name;
    EXPECT_STREQ(m.sizeText, c.size) << c.name;
    EXPECT_EQ(Texts(m.operateOnEntries), c.entries) << c.name;
  }
  m.ChooseAbstract("Sum");
  EXPECT_STREQ(m.title, "Relation: lessthan") << "an unknown name changes nothing";
}

TEST_F(OperandModelTest, InvertedConcreteShowsTildeAndSwappedPairs) {
  Store("trips", {{"anna", "rome"}});
  m.ChooseConcrete("trips");
  host.posted.clear();
  m.OnInvert();
  EXPECT_STREQ(m.title, "Relation: ~trips");
  EXPECT_EQ(RowsOf(m), (Pairs{{"rome", "anna"}}));
  EXPECT_EQ(host.posted, std::vector<std::string>{"changed"});
}

TEST_F(OperandModelTest, SortingAlternatesDirectionAndMakesATemporaryRelation) {
  Store("nums", {{"b", "2"}, {"a", "3"}, {"c", "1"}, {"a", "3"}});
  m.ChooseConcrete("nums");
  m.SortByColumn(0);
  // Sorting leaves the stored relation behind: the rows become a temporary relation and the
  // concrete name box is cleared.
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_STREQ(m.concreteName, "");
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "3"}, {"b", "2"}, {"c", "1"}})) << "ascending, no duplicates";
  // The direction flips on every call, whatever the column: ascending, descending, ascending,
  // descending, ascending. Right column descending gives 3, 2, 1, the same order as left column
  // ascending here. Only the fifth call, right ascending, gives c 1 first.
  m.SortByColumn(1);
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "3"}, {"b", "2"}, {"c", "1"}})) << "descending by right";
  m.SortByColumn(0);
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "3"}, {"b", "2"}, {"c", "1"}})) << "ascending again";
  m.SortByColumn(1);
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "3"}, {"b", "2"}, {"c", "1"}}));
  m.SortByColumn(1);
  EXPECT_EQ(RowsOf(m), (Pairs{{"c", "1"}, {"b", "2"}, {"a", "3"}})) << "ascending by right";
}

TEST_F(OperandModelTest, SortDirectionRestartsAfterAChoice) {
  Store("nums", {{"b", "1"}, {"a", "2"}});
  m.ChooseConcrete("nums");
  m.SortByColumn(0);
  EXPECT_TRUE(m.sortDescending);
  // A fresh choice resets sortDescending, so the next sort is ascending again.
  m.ChooseConcrete("nums");
  EXPECT_FALSE(m.sortDescending);
  m.SortByColumn(0);
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "2"}, {"b", "1"}}));
}

TEST_F(OperandModelTest, SortingAGeneratorBuiltinGivesAnEmptyTemporaryRelation) {
  m.ChooseAbstract("weekdays");
  // weekdays shows seven rows, yet sorting it gives an empty temporary relation.
  m.SortByColumn(0);
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_TRUE(m.rows.empty());
  EXPECT_STREQ(m.sizeText, "0");
}

TEST_F(OperandModelTest, EnteredPairsComeNewestFirstWithoutRepeatsOrNullPairs) {
  // Pairs come newest first. The repeated a b is not added again, c b goes in front, and a pair
  // with 0_0_ on either side is not kept.
  EnterPairs({{"a", "b"}, {"a", "b"}, {"c", "b"}, {"0_0_", "x"}, {"y", "0_0_"}});
  m.EnterNew();
  EXPECT_EQ(host.entryRuns, 1);
  EXPECT_EQ(RowsOf(m), (Pairs{{"c", "b"}, {"a", "b"}}));
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_STREQ(m.sizeText, "2");
}

TEST_F(OperandModelTest, EntryWithoutPairsKeepsThePreviousTitleAndSize) {
  Store("trips", {{"anna", "rome"}});
  m.ChooseConcrete("trips");
  // With no pairs entered, the relation becomes an empty temporary one, but the title and size
  // text still describe trips.
  m.EnterNew();
  EXPECT_TRUE(m.rows.empty());
  EXPECT_STREQ(m.title, "Relation: trips");
  EXPECT_STREQ(m.sizeText, "1");
  EXPECT_EQ(m.Relation()->Kind(), kindTemporary);
}

TEST_F(OperandModelTest, ChoosingEntryOpensTheEntryDialogAtOnce) {
  EnterPairs({{"x", "y"}});
  // Choosing the entry built-in runs the entry dialog at once. The result is a temporary relation,
  // with the abstract name box cleared.
  m.ChooseAbstract("entry");
  EXPECT_EQ(host.entryRuns, 1);
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_STREQ(m.abstractName, "");
  EXPECT_EQ(RowsOf(m), (Pairs{{"x", "y"}}));
  EXPECT_STREQ(m.sizeText, "1");
}

TEST_F(OperandModelTest, TheEntryLinkEndsWithItsModel) {
  auto* builtIn = dynamic_cast<entry*>(FindAbstract("entry"));
  ASSERT_NE(builtIn, nullptr);
  {
    FakeHost other;
    OperandModel linked(2, other, env);
    linked.ChooseAbstract("entry");
    // The entry built-in points to the model that chose it. Another model choosing a different
    // built-in leaves that link unchanged.
    EXPECT_EQ(builtIn->dialog, &linked);
    m.ChooseAbstract("weekdays");
    EXPECT_EQ(builtIn->dialog, &linked) << "another model's end leaves the link";
  }
  // linked was destroyed at the closing brace, and its end cleared the link.
  EXPECT_EQ(builtIn->dialog, nullptr);
}

TEST_F(OperandModelTest, EditingAPairReplacesItInASortedTemporaryRelation) {
  Store("trips", {{"bert", "oslo"}, {"anna", "rome"}});
  m.ChooseConcrete("trips");
  host.posted.clear();
  host.edits.push_back(std::make_pair("carl", "rome"));
  // Rows show in stored order, so row 1 is anna rome. It becomes carl rome in a sorted temporary
  // relation, and bert oslo stays first. The host is posted "db", not "changed".
  m.EditPair(1);
  EXPECT_EQ(host.editedFrom, (Pairs{{"anna", "rome"}}));
  EXPECT_EQ(RowsOf(m), (Pairs{{"bert", "oslo"}, {"carl", "rome"}}));
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_EQ(host.posted, std::vector<std::string>{"db"});
}

TEST_F(OperandModelTest, EditOkWithoutTypingSortsAndCancelChangesNothing) {
  Store("trips", {{"bert", "oslo"}, {"anna", "rome"}});
  m.ChooseConcrete("trips");
  // A nullopt answer is Cancel: the relation and title stay as they were.
  host.edits.push_back(std::nullopt);
  m.EditPair(0);
  EXPECT_STREQ(m.title, "Relation: trips") << "cancel";
  host.edits.push_back(std::make_pair("bert", "oslo"));
  // OK with the same pair still sorts: bert oslo, anna rome becomes anna rome, bert oslo, now as a
  // temporary relation.
  m.EditPair(0);
  EXPECT_EQ(RowsOf(m), (Pairs{{"anna", "rome"}, {"bert", "oslo"}}));
  EXPECT_EQ(m.Relation()->Kind(), kindTemporary);
}

TEST_F(OperandModelTest, EditPastTheLastRowAsksNothing) {
  Store("trips", {{"anna", "rome"}});
  m.ChooseConcrete("trips");
  // Row 1 is past the only row and -1 is no selection, so neither opens the edit dialog.
  m.EditPair(1);
  m.EditPair(-1);
  EXPECT_TRUE(host.editedFrom.empty());
}

TEST_F(OperandModelTest, SavingStoresThePairsAndNamesTheRelation) {
  EnterPairs({{"a", "1"}, {"b", "2"}});
  m.EnterNew();
  host.posted.clear();
  host.saves.push_back("pairs");
  m.OnSave();
  EXPECT_EQ(host.proposed, std::vector<std::string>{""}) << "a temporary relation proposes no name";
  // Pairs are stored in shown order, newest first: b 2 before a 1.
  EXPECT_EQ(PairsOf(Concrete("pairs")), (Pairs{{"b", "2"}, {"a", "1"}}));
  EXPECT_STREQ(m.title, "Relation: pairs");
  EXPECT_STREQ(m.concreteName, "pairs");
  EXPECT_EQ(m.Relation()->Kind(), kindConcrete);
  // "db" is posted before "changed", and the concrete list now holds the new name after the empty
  // one.
  EXPECT_EQ(host.posted, (std::vector<std::string>{"db", "changed"}));
  EXPECT_EQ(Texts(m.concreteNames), (std::vector<std::string>{"", "pairs"}));
}

TEST_F(OperandModelTest, SavingUnderItsOwnNameAfterYesKeepsThePairs) {
  Store("trips", {{"bert", "oslo"}, {"anna", "rome"}});
  m.ChooseConcrete("trips");
  host.saves.push_back("trips");
  prompts.replies.push_back(Reply::Yes);
  // Overwriting trips with its own rows after Yes leaves the same pairs in the same order.
  m.OnSave();
  EXPECT_EQ(host.proposed, std::vector<std::string>{"trips"});
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "A relation of this name already exists.\nDo you wish to overwrite it?");
  EXPECT_EQ(prompts.shown[0].icon, Prompter::Icon::Question);
  EXPECT_EQ(PairsOf(Concrete("trips")), (Pairs{{"bert", "oslo"}, {"anna", "rome"}}));
}

TEST_F(OperandModelTest, NoToOverwritingAsksForAnotherName) {
  Store("trips", {{"anna", "rome"}});
  m.ChooseConcrete("trips");
  host.saves = {std::string("trips"), std::nullopt};
  prompts.replies.push_back(Reply::No);
  // No returns to the save dialog, which proposes a name again. The second answer, nullopt,
  // cancels, and trips keeps its pair.
  m.OnSave();
  EXPECT_EQ(host.proposed.size(), 2u);
  EXPECT_EQ(PairsOf(Concrete("trips")), (Pairs{{"anna", "rome"}}));
}

struct BuiltinNameCase {
  const char* what;
  bool storedTuples;
  std::vector<std::string> questions;  // asked before the refusal
};

TEST_F(OperandModelTest, SavingUnderABuiltinNameIsRefused) {
  const char* refusal =
      "This name is preoccupied by an abstract relation.\nPlease choose another name.";
  const char* question = "A relation of this name already exists.\nDo you wish to overwrite it?";
  const BuiltinNameCase cases[] = {{"no stored tuples: refused at once", false, {}},
                                   {"stored tuples: asked first", true, {question}}};
  for (const BuiltinNameCase& c : cases) {
    // The cases run in order on one store. In the first, weekdays has no stored tuples and is
    // refused at once. The second stores weekdays tuples, so the overwrite question comes first,
    // is answered Yes, and the refusal follows. In both cases the save dialog opens again and is
    // cancelled.
    if (c.storedTuples) Store("weekdays", {{"x", "y"}});
    Store("trips", {{"anna", "rome"}});
    m.ChooseConcrete("trips");
    host.proposed.clear();
    host.messages.clear();
    prompts.shown.clear();
    host.saves = {std::string("weekdays"), std::nullopt};
    prompts.replies.push_back(Reply::Yes);
    m.OnSave();
    std::vector<std::string> asked;
    for (const auto& s : prompts.shown) asked.push_back(s.text);
    EXPECT_EQ(asked, c.questions) << c.what;
    EXPECT_EQ(
        host.messages,
        (std::vector<std::pair<std::string, Prompter::Icon>>{{refusal, Prompter::Icon::Error}}))
        << c.what;
    EXPECT_EQ(host.proposed.size(), 2u) << c.what << ": the save dialog opens again";
    EXPECT_STREQ(m.title, "Relation: trips") << c.what;
    // The first case never uses its Yes, so the replies are cleared to keep it from reaching the
    // second case.
    prompts.replies.clear();
  }
}

TEST_F(OperandModelTest, SaveWithoutRoomKeepsTheRelationAndReportsIt) {
  EnterPairs({{"a", "1"}, {"b", "2"}});
  m.EnterNew();
  // This leaves room for one more tuple, fewer than the two pairs need. The failure is told and
  // logged without a prompt, nothing is posted, and no pair of "pairs" stays stored.
  env.ternary->SetCapacity(env.ternary->count + 1);
  host.saves.push_back("pairs");
  host.posted.clear();
  m.OnSave();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].first, "Ternary base capacity has been reached. Saving interrupted.");
  EXPECT_EQ(host.messages[0].second, Prompter::Icon::Error);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_NE(log.str().find("Ternary base capacity has been reached. Saving interrupted.\n"),
            std::string::npos);
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_EQ(m.Relation()->Kind(), kindTemporary);
  EXPECT_TRUE(host.posted.empty());
  EXPECT_EQ(Concrete("pairs").Count(), 0);
}

TEST_F(OperandModelTest, XtractOpensTheRelationNamedByTheFirstLeftValue) {
  Store("trips", {{"anna", "rome"}});
  Store("index", {{"trips", "x"}});
  m.ChooseConcrete("index");
  // index's first left value is trips, so Xtract opens trips. The concrete name box stays empty.
  m.OnXtract();
  EXPECT_STREQ(m.title, "Relation: trips");
  EXPECT_STREQ(m.concreteName, "");
  Store("days", {{"weekdays", "x"}});
  m.ChooseConcrete("days");
  m.OnXtract();
  EXPECT_STREQ(m.title, "Relation: weekdays");
  EXPECT_EQ(m.Relation()->Kind(), kindGenerator) << "a built-in's name opens the built-in";
}

TEST_F(OperandModelTest, XtractOfAnEmptyRelationShowsAnEmptyTemporaryRelation) {
  Store("3", {{"not", "this"}});
  m.EnterNew();
  // No entry script runs, so the relation is empty. Xtract then finds no first left value and
  // shows an empty temporary relation.
  m.OnXtract();
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_TRUE(m.rows.empty());
  EXPECT_STREQ(m.sizeText, "0");
}

TEST_F(OperandModelTest, OperateOnRunsTheChosenEntry) {
  Store("nums", {{"a", "1"}, {"a", "2"}, {"b", "3"}});
  struct Case {
    const char* entry;
    Pairs rows;
  };
  // A projection pairs each distinct word with itself: left gives a a and b b, right gives 1 1, 2
  // 2 and 3 3. Invert swaps each pair.
  const Case cases[] = {{"Project left", {{"a", "a"}, {"b", "b"}}},
                        {"Project right", {{"1", "1"}, {"2", "2"}, {"3", "3"}}},
                        {"Invert", {{"1", "a"}, {"2", "a"}, {"3", "b"}}}};
  for (const Case& c : cases) {
    m.ChooseConcrete("nums");
    m.OnOperateOn(c.entry);
    EXPECT_EQ(RowsOf(m), c.rows) << c.entry;
    // The Operate on box is cleared after each run.
    EXPECT_STREQ(m.operateOn, "") << c.entry;
  }
  m.ChooseConcrete("nums");
  m.OnOperateOn("Group");
  // Group pairs each left word with a group name instead of its right words: a gets _G1 and b gets
  // _G0.
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "_G1"}, {"b", "_G0"}}));
  m.OnOperateOn("Log");
  // Log writes to the log, where the group name _G1 then appears.
  EXPECT_NE(log.str().find("_G1"), std::string::npos);
  // Only the entries as listed run: no dispatch on a first letter.
  for (const char* other : {"Project", "Projection right", "group", "X", ""}) {
    m.ChooseConcrete("nums");
    m.OnOperateOn(other);
    EXPECT_EQ(RowsOf(m), (Pairs{{"a", "1"}, {"a", "2"}, {"b", "3"}})) << other;
    EXPECT_STREQ(m.operateOn, "") << other;
  }
}

TEST_F(OperandModelTest, RowsSkipPairsWithNullOnTheLeft) {
  auto t = std::make_unique<TemporaryRelation>();
  // Prepending builds the list a 0, null 1, b 2. The row with nullToken on the left is not shown,
  // and row indices count only shown rows, so row 1 is b 2.
  t->pairs.Prepend(new tpair{W("b"), W("2")});
  t->pairs.Prepend(new tpair{nullToken, W("1")});
  t->pairs.Prepend(new tpair{W("a"), W("0")});
  m.SetRelation(*t);
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "0"}, {"b", "2"}}));
  host.edits.push_back(std::make_pair("c", "2"));
  m.EditPair(1);
  EXPECT_EQ(host.editedFrom, (Pairs{{"b", "2"}})) << "the second shown row";
}

TEST_F(OperandModelTest, SetRelationKeepsAClone) {
  auto t = std::make_unique<TemporaryRelation>();
  t->AddPair(tpair{W("a"), W("b")});
  m.SetRelation(*t);
  // The model keeps its own copy, so freeing the original leaves the rows shown.
  t.reset();
  EXPECT_EQ(RowsOf(m), (Pairs{{"a", "b"}}));
  EXPECT_STREQ(m.title, "Temporary relation");
  EXPECT_TRUE(host.posted.empty()) << "its caller posts";
}

}  // namespace

// Names match a typed prefix without regard to case and are listed in that order: pair, Parent,
// part. The empty name always leads and limit caps the names after it. FindConcreteName gives the
// first match, or the empty string when nothing matches.
TEST_F(OperandModelTest, TypedPrefixesFindConcreteNames) {
  Store("Parent", {{"a", "b"}});
  Store("pair", {{"a", "b"}});
  Store("part", {{"a", "b"}});
  Store("zone", {{"a", "b"}});
  m.FillConcreteList();
  const struct {
    const char* typed;
    std::size_t limit;
    std::vector<std::string> listed;
    const char* found;
  } cases[] = {
      {"", 10, {"", "pair", "Parent", "part", "zone"}, ""},
      {"", 2, {"", "pair", "Parent"}, ""},
      {"PA", 10, {"", "pair", "Parent", "part"}, "pair"},
      {"par", 10, {"", "Parent", "part"}, "Parent"},
      {"part", 10, {"", "part"}, "part"},
      {"zz", 10, {""}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Texts(m.ConcreteNamesFrom(c.typed, c.limit)), c.listed) << c.typed;
    EXPECT_STREQ(m.FindConcreteName(c.typed), c.found) << c.typed;
  }
}
