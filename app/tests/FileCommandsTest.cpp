// The File menu's commands on the whole database, driven through the main
// window with scripted file dialogs and answers.
#include <fstream>

#include "AppFixture.h"
#include "Commands.h"
#include "Environment.h"
#include "MainFrame.h"

namespace {

using FileCommandsTest = AppFixture;

// One session carries the store through import, save, new and open, so each step depends on the
// one before it.
TEST_F(FileCommandsTest, ImportSaveNewAndOpenChangeTheStoreAndTitle) {
  WriteFile("facts.txt", "likes\tann\ttea\nknows\tann\tbob\n");
  ASSERT_TRUE(StartEmpty());

  // The two lines hold two different relations, giving 2 relations and 2 tuples.
  fake_.files = {(dir_ / "facts.txt").string()};
  Command(Cmd::Import);
  EXPECT_EQ(LastMessage(), "2 concrete relations imported and ready to use.");
  EXPECT_EQ(env.ternary->count, 2);

  // A .txt name is chosen, yet the file written is trips.ndb, and the title shows the name without
  // its extension.
  fake_.files = {(dir_ / "trips.txt").string()};
  Command(Cmd::SaveAs);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "trips.ndb"));
  EXPECT_EQ(Frame().GetTitle(), "trips - Norek");
  ASSERT_FALSE(fake_.choices.empty());
  EXPECT_EQ(std::string(fake_.choices.back().filter), "Norek files (*.ndb)|*.ndb||");

  Command(Cmd::New);  // saved: no question
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_EQ(Frame().GetTitle(), "Untitled - Norek");

  fake_.files = {(dir_ / "trips.ndb").string()};
  // Opening the saved file restores both tuples and reports the same count the import did.
  Command(Cmd::Open);
  EXPECT_EQ(env.ternary->count, 2);
  EXPECT_EQ(Frame().GetTitle(), "trips - Norek");
  EXPECT_EQ(LastMessage(), "2 concrete relations imported and ready to use.");
}

TEST_F(FileCommandsTest, UnsavedChangesAreGuardedByTheQuestion) {
  WriteFile("facts.txt", "likes\tann\ttea\n");
  ASSERT_TRUE(StartEmpty());
  fake_.files = {(dir_ / "facts.txt").string()};
  Command(Cmd::Import);

  // The import leaves the database changed, so Sample asks first, and the queued Cancel keeps the
  // imported tuple.
  fake_.replies = {Prompter::Reply::Cancel};
  Command(Cmd::Sample);
  EXPECT_EQ(LastMessage(), "Your database has changed.  Do you wish to save it?");
  EXPECT_EQ(env.ternary->count, 1) << "Cancel abandons the command";

  // No discards the change without saving.
  fake_.replies = {Prompter::Reply::No};
  Command(Cmd::Sample);  // no sample in the working folder: an empty store named after it
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_EQ(Frame().GetTitle(), "norek_sample - Norek");
  EXPECT_EQ(LastMessage(), "0 concrete relations imported and ready to use.");
}

// The failure is shown first, with an error icon, and the count, here 0, still follows it.
TEST_F(FileCommandsTest, AFailedOpenShowsWhyBeforeTheCount) {
  ASSERT_TRUE(StartEmpty());
  const std::string missing = (dir_ / "gone.ndb").string();
  fake_.files = {missing};
  Command(Cmd::Open);
  ASSERT_EQ(fake_.shown.size(), 2u);
  EXPECT_EQ(fake_.shown[0].text,
            "The Norek file '" + missing + "' could not be read: it does not exist.");
  EXPECT_EQ(fake_.shown[0].icon, Prompter::Icon::Error);
  EXPECT_EQ(fake_.shown[1].text, "0 concrete relations imported and ready to use.");
  EXPECT_EQ(fake_.choices.back().title, String("Open"));
}

TEST_F(FileCommandsTest, ExportAndRunMacro) {
  WriteFile("grand.txt", "grand = parent * parent ;\n");
  ASSERT_TRUE(StartEmpty());
  // Each pair is split by position, so only three-letter words fit: "tom bob" gives tom from 0 to
  // 2 and bob from 4.
  for (const char* words : {"tom bob", "bob ann"}) {
    const std::string w(words);
    env.ternary->Append(tuple{env.vocab->Encode("parent"),
                              env.vocab->Encode(w.substr(0, 3).c_str()),
                              env.vocab->Encode(w.substr(4).c_str())});
  }
  fake_.files = {(dir_ / "grand.txt").string()};
  // The macro makes grand from parent twice over, so tom-bob and bob-ann give tom-ann.
  Command(Cmd::RunMacro);
  EXPECT_EQ(LastMessage(), "Macro 'grand' ran OK");

  fake_.files = {(dir_ / "out.txt").string()};
  Command(Cmd::Export);
  std::ifstream in(dir_ / "out.txt");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // Export writes the stored tuples in order, with the derived grand tuple after the two it came
  // from.
  EXPECT_EQ(text, "parent\ttom\tbob\nparent\tbob\tann\ngrand\ttom\tann\n");
}

}  // namespace
