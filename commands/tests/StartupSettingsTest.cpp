// Putting the settings to work: the capacities given to the store and the
// startup macro run when it is switched on.
#include "StartupSettings.h"
#include "CommandsTestSupport.h"

namespace {

using StartupSettingsTest = ExprTest;

TEST_F(StartupSettingsTest, CapacitiesAreAppliedToTheStore) {
  Settings s;
  s.vocabCapacity = 30;
  s.ternaryCapacity = 40;
  ApplySettings(s);
  EXPECT_EQ(env.vocab->capacity, 30);
  EXPECT_EQ(env.ternary->capacity, 40);
  Store("r", {{"a", "b"}, {"c", "d"}});
  // The ternary capacity of 1 is below the two tuples just stored, and the vocabulary capacity is
  // negative. The checks after the second ApplySettings expect both to be passed over, so the
  // capacities stay 30 and 40 and every tuple is kept.
  s.ternaryCapacity = 1;
  s.vocabCapacity = -1;
  ApplySettings(s);
  EXPECT_EQ(env.vocab->capacity, 30);
  EXPECT_EQ(env.ternary->capacity, 40);
  EXPECT_EQ(env.ternary->count, 2);
}

TEST_F(StartupSettingsTest, StartupMacroRunsWhenSwitchedOn) {
  DatabaseDocument database;
  Settings s;
  s.startupMacro = WriteFile("start.txt", "d = x , y ;\n").c_str();
  // runStartupMacro is still false, so the call must answer the default Outcome without running
  // the macro: nothing is logged and d is not stored.
  EXPECT_EQ(RunStartupMacro(s, database), Outcome{});
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Stored("d"), WordPairs{});
  s.runStartupMacro = true;
  EXPECT_EQ(RunStartupMacro(s, database), (Outcome{Kind::Ok, "Macro 'start' ran OK"}));
  EXPECT_EQ(Stored("d"), (WordPairs{{"d", "y"}}));
  // A startup macro that cannot be opened only leaves the reader's line.
  TestLog().str("");
  s.startupMacro = (dir / "gone.txt").c_str();
  EXPECT_EQ(RunStartupMacro(s, database), (Outcome{Kind::FileError, ""}));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Log(), "Input file could not open '" + (dir / "gone.txt").string() + "'\n");
}

TEST_F(StartupSettingsTest, ADatabaseTheStartupMacroOpensBecomesTheDocumentsFile) {
  Store("likes", {{"ann", "tea"}});
  const std::string saved = (dir / "trips.ndb").string();
  DatabaseDocument database;
  ASSERT_TRUE(database.SaveAs(saved.c_str()));
  // Clearing dbPath after saving means the later check shows that the path came from the macro's
  // open and not from SaveAs.
  database.dbPath = "";
  String title;
  database.titleChanged = [&](const String& t) { title = t; };
  Settings s;
  s.runStartupMacro = true;
  s.startupMacro = WriteFile("start.txt", "> open '" + saved + "' ;\nd = likes ;\n").c_str();
  EXPECT_EQ(RunStartupMacro(s, database), (Outcome{Kind::Ok, "Macro 'start' ran OK"}));
  // The path is expected without the .ndb extension it was saved under: trips.ndb gives dir/trips,
  // and the title callback receives trips.
  EXPECT_EQ(std::string(database.dbPath), (dir / "trips").string());
  EXPECT_EQ(std::string(title), "trips");
}

}  // namespace
