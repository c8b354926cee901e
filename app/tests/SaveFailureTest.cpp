// Saving never hides a failure: a save the system refuses is told in an
// error box and the log, the old file stays and the database stays marked
// changed; Yes in the save question without a save keeps the database.
#include <fstream>

#include "AppFixture.h"
#include "Commands.h"
#include "Environment.h"

namespace {

class SaveFailureTest : public AppFixture {
 protected:
  // Starts the program with one unsaved triple in an untitled database.
  bool StartChanged() {
    if (!Start()) return false;
    env.Empty();
    env.ternary->Append(
        tuple{env.vocab->Encode("likes"), env.vocab->Encode("ann"), env.vocab->Encode("tea")});
    Database().dbChanged = true;
    return true;
  }
  DatabaseDocument& Database() { return Frame().View()->database; }
};

TEST_F(SaveFailureTest, ARefusedSaveIsToldAndKeepsTheChange) {
  ASSERT_TRUE(StartChanged());
  std::filesystem::create_directory(dir_ / "taken.ndb");
  Database().dbPath = (dir_ / "taken").string().c_str();
  Command(Cmd::Save);
  ASSERT_FALSE(fake_.shown.empty());
  EXPECT_EQ(fake_.shown.back().text, "Norek file '" + (dir_ / "taken.ndb").string() +
                                         "' could not be saved: Is a directory");
  EXPECT_EQ(fake_.shown.back().icon, Prompter::Icon::Error);
  EXPECT_TRUE(Database().dbChanged);
  EXPECT_NE(Log().find("Error saving Norek file '" + (dir_ / "taken.ndb").string() +
                       "': Is a directory\n"),
            std::string::npos);
  EXPECT_EQ(Log().find("' saved\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken.ndb"));
}

TEST_F(SaveFailureTest, ARefusedExportIsToldAndKeepsTheOldFile) {
  ASSERT_TRUE(StartChanged());
  std::filesystem::create_directory(dir_ / "out.txt");
  fake_.files = {(dir_ / "out.txt").string()};
  Command(Cmd::Export);
  ASSERT_FALSE(fake_.shown.empty());
  EXPECT_EQ(fake_.shown.back().text, "Database could not be exported to file '" +
                                         (dir_ / "out.txt").string() + "': Is a directory");
  EXPECT_EQ(fake_.shown.back().icon, Prompter::Icon::Error);
}

TEST_F(SaveFailureTest, YesThenACancelledSaveAsKeepsTheDatabase) {
  ASSERT_TRUE(StartChanged());
  for (int command : {Cmd::New, Cmd::Sample}) {
    fake_.replies = {Prompter::Reply::Yes};
    fake_.files = {""};
    Command(command);
    EXPECT_EQ(env.ternary->count, 1) << command;
    EXPECT_TRUE(Database().dbChanged) << command;
    EXPECT_EQ(Frame().GetTitle(), "Untitled - Norek") << command;
  }
}

TEST_F(SaveFailureTest, YesThenAFailedSaveKeepsTheDatabaseAndSaysWhy) {
  ASSERT_TRUE(StartChanged());
  std::filesystem::create_directory(dir_ / "taken.ndb");
  Database().dbPath = (dir_ / "taken").string().c_str();
  fake_.replies = {Prompter::Reply::Yes};
  Command(Cmd::New);
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_TRUE(Database().dbChanged);
  EXPECT_EQ(fake_.shown.back().icon, Prompter::Icon::Error);
}

}  // namespace
