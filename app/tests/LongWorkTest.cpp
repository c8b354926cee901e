// Real data in the program: a database made with norek opens whatever the
// settings file of before says, long work shows the progress dialog, and
// Cancel or memory running out leave the database that was open.
#include <wx/progdlg.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "AppFixture.h"
#include "Commands.h"
#include "Environment.h"
#include "MainFrame.h"

namespace {

class LongWorkTest : public AppFixture {
 protected:
  ~LongWorkTest() override { App().Progress().updated = nullptr; }

  // Makes `name` with norek from `n` triples of one relation over long
  // words, as a person would before opening it in the program.
  void MakeWithNorek(const std::string& name, int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += "related\tleft word " + std::to_string(i) + "\tright word " + std::to_string(i % 97) +
              "\n";
    WriteFile("facts.txt", text);
    const std::string command = std::string("cd '") + dir_.string() + "' && '" + NOREK_CLI +
                                "' -q --log norek_cli_log.txt --import facts.txt --save " + name;
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  // Writes `name`, a database of 400,000 tuples of one relation, straight
  // in the file format: opening it takes long enough for the progress
  // dialog to be asked for.
  void WriteLongDatabase(const std::string& name) {
    std::string text = "Vocabulary\n\nTernary\n";
    for (int i = 0; i < 400000; ++i)
      text += "1852139876 " + std::to_string(0x61000000 + i) + " 1633771873\n";
    WriteFile(name, text + "\n");
  }

  // Starts the program with the small database "first.ndb" open.
  void StartWithFirstDatabase() {
    WriteFile("first.txt", "likes\tann\ttea\n");
    ASSERT_TRUE(StartEmpty());
    fake_.files = {(dir_ / "first.txt").string()};
    Command(Cmd::Import);
    fake_.files = {(dir_ / "first.ndb").string()};
    Command(Cmd::SaveAs);
    ASSERT_EQ(Frame().GetTitle(), "first - Norek");
    fake_.shown.clear();
  }
};

TEST_F(LongWorkTest, ADatabaseMadeWithNorekOpensWhateverTheSettingsOfBefore) {
  MakeWithNorek("big.ndb", 20000);
  struct Case {
    const char* settings;  // nullptr: no settings file
    const char* message;
    int tuples;
  };
  // Fixed first: the store of the process has not grown yet.
  const Case cases[] = {
      {"250 250 0\n0:\nfixed capacities\n",
       "Database capacity has been reached. 'Open' interrupted.", 0},
      {nullptr, "1 concrete relations imported and ready to use.", 20000},
      {"250 250 0\n0:", "1 concrete relations imported and ready to use.", 20000},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_ / "norek_settings.txt");
    if (c.settings) WriteFile("norek_settings.txt", c.settings);
    if (MainFrame* frame = App().Frame()) {
      frame->Destroy();
      wxTheApp->ProcessIdle();
    }
    ASSERT_TRUE(StartEmpty());
    fake_.files = {(dir_ / "big.ndb").string()};
    Command(Cmd::Open);
    EXPECT_EQ(LastMessage(), c.message) << (c.settings ? c.settings : "no settings file");
    EXPECT_EQ(env.ternary->count, c.tuples);
  }
}

// The open is made long by a database of many tuples; the dialog is shown
// at once here, and Cancel is pressed on it as soon as it is up.
TEST_F(LongWorkTest, CancelOnTheProgressDialogKeepsThePreviousDatabase) {
  StartWithFirstDatabase();
  WriteLongDatabase("big.ndb");
  ProgressDlg& progress = App().Progress();
  progress.showAfter = 0;
  wxString shownMessage;
  bool shown = false;
  progress.updated = [&](wxGenericProgressDialog& dialog) {
    if (shown) return;
    shown = dialog.IsShown();
    shownMessage = dialog.GetMessage();
    Press(dialog, wxID_CANCEL);
  };
  fake_.files = {(dir_ / "big.ndb").string()};
  Command(Cmd::Open);
  progress.showAfter = 0.5;
  EXPECT_TRUE(shown);
  EXPECT_EQ(shownMessage, "Opening 'big.ndb'...");
  EXPECT_EQ(Frame().GetTitle(), "first - Norek");
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_EQ(LastMessage(), "") << "a cancelled command shows nothing";
  EXPECT_NE(Log().find("'Open' cancelled\n"), std::string::npos);
  EXPECT_FALSE(ShownWindow("NorekDB")) << "the progress dialog is gone";
}

// Memory running out in the middle of the work (an allocation failure made
// where the work reports its progress): the message, and the database and
// its unsaved changes stay.
TEST_F(LongWorkTest, MemoryRunningOutShowsTheMessageAndKeepsTheStore) {
  StartWithFirstDatabase();
  WriteFile("more.txt", "likes\tbob\tcoffee\n");
  fake_.files = {(dir_ / "more.txt").string()};
  Command(Cmd::Import);
  ASSERT_EQ(env.ternary->count, 2);
  WriteLongDatabase("big.ndb");
  ProgressDlg& progress = App().Progress();
  progress.showAfter = 0;
  progress.updated = [](wxGenericProgressDialog&) { throw std::bad_alloc(); };
  fake_.replies = {Prompter::Reply::No};
  fake_.files = {(dir_ / "big.ndb").string()};
  Command(Cmd::Open);
  progress.showAfter = 0.5;
  progress.updated = nullptr;
  ASSERT_FALSE(fake_.shown.empty());
  EXPECT_EQ(fake_.shown.back().text, "Not enough memory: 'Open' interrupted.");
  EXPECT_EQ(fake_.shown.back().icon, Prompter::Icon::Error);
  EXPECT_EQ(Frame().GetTitle(), "first - Norek");
  EXPECT_EQ(env.ternary->count, 2);
  EXPECT_TRUE(Frame().View()->database.dbChanged) << "the changes are still unsaved";
}

}  // namespace
