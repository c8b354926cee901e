// The settings dialog's state: the run switch follows the file text, OK is
// offered only after a change, and the capacities never change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SettingsEdit.h"

namespace {

// Default settings give 250 pairs and 250 triplets with no macro, and OK is withheld until the
// person changes something.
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
  // "" overrides the record's old.txt: with no name the switch is off and cannot be used.
  const Case cases[] = {{"go.txt", true}, {"", false}, {"a b.txt", true}};
  Settings record;
  record.startupMacro = "old.txt";
  record.runStartupMacro = false;
  for (const Case& c : cases) {
    SettingsEdit edit(record);
    edit.MacroFileTyped(c.typed);
    EXPECT_EQ(edit.RunAtStartup(), c.run) << c.typed;
    EXPECT_EQ(edit.RunEnabled(), c.run) << c.typed;
    // OK follows any typing, the empty name included.
    EXPECT_TRUE(edit.OkEnabled());
  }
}

TEST(SettingsEditTest, ChoosingAFileSwitchesItOn) {
  SettingsEdit edit{Settings{}};
  // The path from Browse is taken as the name and always switches the run on.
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
  // Turning the switch off keeps the typed name, and macro edits leave both capacities alone.
  edit.RunAtStartupClicked(false);
  EXPECT_STREQ(edit.MacroFile(), "go.txt");
  EXPECT_FALSE(edit.RunAtStartup());
  EXPECT_EQ(edit.VocabCapacity(), 100);
  EXPECT_EQ(edit.TernaryCapacity(), 120);
}

TEST(SettingsEditTest, ASwitchedOnMacroStartsEnabled) {
  Settings record;
  record.startupMacro = "go.txt";
  record.runStartupMacro = true;
  const SettingsEdit edit(record);
  EXPECT_TRUE(edit.RunAtStartup());
  EXPECT_TRUE(edit.RunEnabled());
  // A record already switched on needs no change, so OK stays off.
  EXPECT_FALSE(edit.OkEnabled());
}

TEST(SettingsEditTest, CommitWritesTheFileThenTheRecord) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("norek_settings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "norek_settings.txt").string();
  Settings record;
  SettingsEdit edit(record);
  edit.MacroFileTyped("go.txt");
  const Outcome written = edit.Commit(record, file.c_str());
  EXPECT_TRUE(written.Succeeded());
  EXPECT_STREQ(written.message, "");
  EXPECT_STREQ(record.startupMacro, "go.txt");
  std::ifstream in(file, std::ios::binary);
  // The exact file content WriteSettings produced.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "250 250 1\n6:go.txt");

  // A file that cannot be written: the record stays as it was.
  const std::string unwritable = (dir / "no" / "norek_settings.txt").string();
  // This edit starts from the record the first Commit just updated, and the target folder "no"
  // does not exist.
  SettingsEdit again(record);
  again.MacroFileTyped("");
  // The failure names the file and the reason, and record keeps what the first Commit wrote.
  const Outcome failed = again.Commit(record, unwritable.c_str());
  EXPECT_EQ(failed.kind, Outcome::Kind::WriteError);
  EXPECT_STREQ(failed.message, ("Settings file '" + unwritable +
                                "' could not be written: No such file or directory")
                                   .c_str());
  EXPECT_STREQ(record.startupMacro, "go.txt");
  EXPECT_TRUE(record.runStartupMacro);
  // Removes the folder along with the file the first Commit wrote.
  std::filesystem::remove_all(dir);
}

}  // namespace
