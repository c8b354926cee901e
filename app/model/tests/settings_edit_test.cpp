// The settings dialog's state: the run switch follows the file text, OK is
// offered only after a change, and the capacities never change.
#include <gtest/gtest.h>

#include "SettingsEdit.h"

namespace {

TEST(SettingsEditTest, DefaultsShowNoMacroAndOfferNoOk) {
  const SettingsEdit edit{Settings{}};
  EXPECT_EQ(edit.VocabCapacity(), 250);
  EXPECT_EQ(edit.TernaryCapacity(), 250);
  EXPECT_STREQ(edit.MacroFile(), "");
  EXPECT_FALSE(edit.RunAtStartup());
  EXPECT_FALSE(edit.RunEnabled());
  EXPECT_FALSE(edit.OkEnabled());
}

TEST(SettingsEditTest, TheSwitchFollowsTheFileText) {
  struct Case {
    const char* typed;
    bool run;
  };
  const Case cases[] = {{"go.txt", true}, {"", false}, {"a b.txt", true}};
  Settings record;
  record.startupMacro = "old.txt";
  record.runStartupMacro = false;
  for (const Case& c : cases) {
    SettingsEdit edit(record);
    edit.MacroFileTyped(c.typed);
    EXPECT_EQ(edit.RunAtStartup(), c.run) << c.typed;
    EXPECT_EQ(edit.RunEnabled(), c.run) << c.typed;
    EXPECT_TRUE(edit.OkEnabled());
  }
}

TEST(SettingsEditTest, ChoosingAFileSwitchesItOn) {
  SettingsEdit edit{Settings{}};
  edit.MacroFileChosen("/m/go.txt");
  EXPECT_STREQ(edit.MacroFile(), "/m/go.txt");
  EXPECT_TRUE(edit.RunAtStartup());
  EXPECT_TRUE(edit.RunEnabled());
  EXPECT_TRUE(edit.OkEnabled());
}

TEST(SettingsEditTest, UncheckingAfterTypingStoresTheNameSwitchedOff) {
  Settings record;
  record.vocabCapacity = 100;
  record.ternaryCapacity = 120;
  SettingsEdit edit(record);
  edit.MacroFileTyped("go.txt");
  edit.RunAtStartupClicked(false);
  const Settings edited = edit.Edited(record);
  EXPECT_STREQ(edited.startupMacro, "go.txt");
  EXPECT_FALSE(edited.runStartupMacro);
  EXPECT_EQ(edited.vocabCapacity, 100);
  EXPECT_EQ(edited.ternaryCapacity, 120);
}

TEST(SettingsEditTest, ASwitchedOnMacroStartsEnabled) {
  Settings record;
  record.startupMacro = "go.txt";
  record.runStartupMacro = true;
  const SettingsEdit edit(record);
  EXPECT_TRUE(edit.RunAtStartup());
  EXPECT_TRUE(edit.RunEnabled());
  EXPECT_FALSE(edit.OkEnabled());
}

}  // namespace
