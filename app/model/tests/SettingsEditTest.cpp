// The settings dialog's state: the run switch follows the file text, OK is
// offered only after a change, and the capacities change only once their
// box is checked and to values in range.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SettingsEdit.h"

namespace {

// Settings{} gives 250 for both capacities and no macro; OK stays off because no handler has run
// yet.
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
  // Each case starts a fresh edit from a record naming old.txt switched off; typing "" turns the
  // switch off and disables it, and any name turns it on.
  const Case cases[] = {{"go.txt", true}, {"", false}, {"a b.txt", true}};
  Settings record;
  record.startupMacro = "old.txt";
  record.runStartupMacro = false;
  for (const Case& c : cases) {
    SettingsEdit edit(record);
    edit.MacroFileTyped(c.typed);
    EXPECT_EQ(edit.RunAtStartup(), c.run) << c.typed;
    EXPECT_EQ(edit.RunEnabled(), c.run) << c.typed;
    // Typing, even an empty name, offers OK, since MacroFileTyped marks the edit changed whatever
    // the text holds.
    EXPECT_TRUE(edit.OkEnabled());
  }
}

TEST(SettingsEditTest, ChoosingAFileSwitchesItOn) {
  SettingsEdit edit{Settings{}};
  // A chosen file switches the run on whatever the record held.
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
  // The switch can be turned off after typing; the name stays, and the capacities keep the
  // record's 100 and 120.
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
  // Taken from the record as is: the name enables the switch, and no change has been made, so OK
  // is not offered.
  EXPECT_FALSE(edit.OkEnabled());
}

TEST(SettingsEditTest, CommitWritesTheFileThenTheRecord) {
  // A folder named by the process id, so the test writes into a place of its own.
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
  // The whole file as WriteSettings writes the default capacities with go.txt switched on.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "250 250 1\n6:go.txt");

  // A file that cannot be written: the record stays as it was.
  const std::string unwritable = (dir / "no" / "norek_settings.txt").string();
  SettingsEdit again(record);
  // An empty name switches the run off in this edit; after the failed write the record still holds
  // go.txt switched on.
  again.MacroFileTyped("");
  const Outcome failed = again.Commit(record, unwritable.c_str());
  EXPECT_EQ(failed.kind, Outcome::Kind::WriteError);
  EXPECT_STREQ(failed.message, ("Settings file '" + unwritable +
                                "' could not be written: No such file or directory")
                                   .c_str());
  EXPECT_STREQ(record.startupMacro, "go.txt");
  EXPECT_TRUE(record.runStartupMacro);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(SettingsEditTest, CapacitiesChangeOnlyWhileCheckedAndInRange) {
  using Side = SettingsEdit::Side;
  Settings record;
  record.vocabCapacity = 300;
  SettingsEdit edit(record);
  // The box starts unchecked, and the text shows the record's 300.
  EXPECT_FALSE(edit.Changing(Side::Vocabulary));
  EXPECT_STREQ(edit.CapacityText(Side::Vocabulary), "300");
  edit.ChangeClicked(Side::Vocabulary, true);
  struct Case {
    const char* typed;
    int taken;
    const char* note;
  };
  // The cases run in order on one edit, and a refused text keeps the value taken before it: 1000
  // survives "0", "-5", "16000001" and "12a", and 16000000 survives "".
  const Case cases[] = {{"1000", 1000, ""},
                        {"0", 1000, "1 to 16000000"},
                        {"-5", 1000, "1 to 16000000"},
                        {"16000001", 1000, "1 to 16000000"},
                        {"12a", 1000, "1 to 16000000"},
                        {"16000000", 16000000, ""},
                        {"", 16000000, "1 to 16000000"}};
  for (const Case& c : cases) {
    edit.CapacityTyped(Side::Vocabulary, c.typed);
    EXPECT_EQ(edit.VocabCapacity(), c.taken) << c.typed;
    EXPECT_STREQ(edit.CapacityNote(Side::Vocabulary), c.note) << c.typed;
    // OK is offered exactly while the note is empty.
    EXPECT_EQ(edit.OkEnabled(), *c.note == '\0') << c.typed;
  }
  // The Ternary side takes 50000000 although its box was never checked, because CapacityTyped does
  // not read the flag.
  edit.CapacityTyped(Side::Ternary, "50000000");
  EXPECT_EQ(edit.TernaryCapacity(), 50000000);
  // Unchecking puts back the record's value and takes back the note.
  edit.ChangeClicked(Side::Vocabulary, false);
  EXPECT_EQ(edit.VocabCapacity(), 300);
  EXPECT_STREQ(edit.CapacityText(Side::Vocabulary), "300");
  // The last case left a note that withheld OK; unchecking cleared it, so OK is offered again.
  EXPECT_TRUE(edit.OkEnabled());
  edit.FixedClicked(true);
  EXPECT_TRUE(edit.FixedCapacities());
}

}  // namespace
