// Putting the settings to work: the capacities given to the store and the
// startup macro run when it is switched on.
#include "StartupSettings.h"
#include "expr_support.h"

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
  s.ternaryCapacity = 1;
  s.vocabCapacity = -1;
  ApplySettings(s);
  EXPECT_EQ(env.vocab->capacity, 30);
  EXPECT_EQ(env.ternary->capacity, 40);
  EXPECT_EQ(env.ternary->count, 2);
}

TEST_F(StartupSettingsTest, StartupMacroRunsWhenSwitchedOn) {
  Settings s;
  s.startupMacro = WriteFile("start.txt", "d = x , y ;\n").c_str();
  EXPECT_FALSE(RunStartupMacro(s));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Log(), "");
  s.runStartupMacro = true;
  EXPECT_TRUE(RunStartupMacro(s));
  EXPECT_EQ(Stored("d"), (WordPairs{{"d", "y"}}));
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, "Macro 'start' ran OK");
  // A startup macro that cannot be opened only leaves the reader's line.
  prompts.shown.clear();
  TestLog().str("");
  s.startupMacro = (dir / "gone.txt").c_str();
  EXPECT_FALSE(RunStartupMacro(s));
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_EQ(Log(), "Input file could not open '" + (dir / "gone.txt").string() + "'\n");
}

}  // namespace
