// The recent-file list: which commands add a database file, how an entry
// opens it, and what happens to an entry whose file is gone.
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/menu.h>

#include <fstream>

#include "AppConfig.h"
#include "AppFixture.h"
#include "Commands.h"
#include "Environment.h"
#include "OneRelationDatabase.h"

namespace {

class RecentFilesTest : public AppFixture {
 protected:
  wxFileHistory& History() { return App().RecentFiles(); }
  // Index 0 is the newest entry, as every test here expects.
  std::string Entry(size_t i) { return History().GetHistoryFile(i).ToStdString(); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Writes a database of one relation to `name`.
  void WriteDatabase(const char* name) { WriteOneRelationDatabase(dir_ / name); }
};

TEST_F(RecentFilesTest, OpenSaveAsAndSampleAddTheirFileNewestFirst) {
  WriteDatabase("trips.ndb");
  WriteDatabase("norek_sample.ndb");
  ASSERT_TRUE(StartEmpty());
  fake_.files = {Path("trips.ndb")};
  Command(Cmd::Open);
  fake_.files = {Path("copy.ndb")};
  Command(Cmd::SaveAs);
  // Sample is given no file choice, yet its entry is expected to be norek_sample.ndb in dir_, so
  // that file is written before the start. Three additions make three entries, with the last one
  // first.
  Command(Cmd::Sample);
  ASSERT_EQ(History().GetCount(), 3u);
  EXPECT_EQ(Entry(0), Path("norek_sample.ndb"));
  EXPECT_EQ(Entry(1), Path("copy.ndb"));
  EXPECT_EQ(Entry(2), Path("trips.ndb"));
}

// The File menu from "Print Setup..." on: labels joined by '|', '-' for a
// separator, a recent-file entry by its number.
std::string MenuTail(wxMenu& file) {
  std::string tail;
  bool seen = false;
  for (const wxMenuItem* item : file.GetMenuItems()) {
    // The flag latches once Print Setup is found, so that item and everything after it, Exit
    // included, goes into the result.
    seen = seen || item->GetId() == Cmd::PrintSetup;
    if (!seen) continue;
    if (!tail.empty()) tail += '|';
    const std::string label = item->GetItemLabelText().ToStdString();
    // The ids from RecentFile1 up to RecentFile1 + kRecentFiles - 1 are recent-file entries. Only
    // the first character of their label is kept, so "1 trips.ndb (b/x)" becomes "1" and the
    // result does not depend on file names.
    const bool entry =
        item->GetId() >= Cmd::RecentFile1 && item->GetId() < Cmd::RecentFile1 + kRecentFiles;
    tail += item->IsSeparator() ? std::string("-") : entry ? label.substr(0, 1) : label;
  }
  return tail;
}

// The entries stand between two separators before Exit, newest first,
// however many were added or taken away while the program ran.
TEST_F(RecentFilesTest, EntriesStandAboveExit) {
  for (const char* name : {"a.ndb", "b.ndb", "c.ndb"}) WriteDatabase(name);
  ASSERT_TRUE(StartEmpty());
  while (History().GetCount() > 0) History().RemoveFileFromHistory(0);
  wxMenu& file = *Frame().GetMenuBar()->GetMenu(0);
  // With no entries, a single separator stands between Print Setup and Exit, not an empty pair.
  EXPECT_EQ(MenuTail(file), "Print Setup...|-|Exit");
  for (const char* name : {"a.ndb", "b.ndb", "c.ndb"}) {
    fake_.files = {Path(name)};
    Command(Cmd::Open);
  }
  EXPECT_EQ(MenuTail(file), "Print Setup...|-|1|2|3|-|Exit");
  History().RemoveFileFromHistory(1);
  // Taking away the middle entry renumbers the rest, so there are two entries and still two
  // separators.
  EXPECT_EQ(MenuTail(file), "Print Setup...|-|1|2|-|Exit");
  History().RemoveFileFromHistory(0);
  History().RemoveFileFromHistory(0);
  EXPECT_EQ(MenuTail(file), "Print Setup...|-|Exit");
}

// Every entry shows its name and folder, however the folders of the
// entries compare; two files of one name show enough folder to differ.
TEST_F(RecentFilesTest, EntriesShowTheNameAndEnoughOfTheFolder) {
  std::filesystem::create_directories(dir_ / "a" / "x");
  std::filesystem::create_directories(dir_ / "b" / "x");
  for (const char* name : {"a/x/trips.ndb", "b/x/trips.ndb", "solo.ndb"}) WriteDatabase(name);
  ASSERT_TRUE(StartEmpty());
  while (History().GetCount() > 0) History().RemoveFileFromHistory(0);
  for (const char* name : {"solo.ndb", "a/x/trips.ndb", "b/x/trips.ndb"}) {
    fake_.files = {Path(name)};
    Command(Cmd::Open);
  }
  wxMenu& file = *Frame().GetMenuBar()->GetMenu(0);
  const auto label = [&](int i) { return file.GetLabelText(Cmd::RecentFile1 + i).ToStdString(); };
  // Only the last part of dir_'s path: solo.ndb has no namesake, so its label shows just its own
  // folder.
  const std::string folder = dir_.filename().string();
  // Opened last, b/x/trips.ndb is entry 1. The two trips.ndb files share the folder x, so each
  // label needs two levels of folder to tell them apart.
  EXPECT_EQ(label(0), "1 trips.ndb (b/x)");
  EXPECT_EQ(label(1), "2 trips.ndb (a/x)");
  EXPECT_EQ(label(2), "3 solo.ndb (" + folder + ")");
  // Once one of the two is gone, the other needs its folder only.
  History().RemoveFileFromHistory(0);
  // With b's file removed, a/x/trips.ndb moves up to entry 1 and has no namesake left, so one
  // folder level is enough.
  EXPECT_EQ(label(0), "1 trips.ndb (x)");
}

TEST_F(RecentFilesTest, AFileThatCouldNotBeReadIsNotAdded) {
  ASSERT_TRUE(StartEmpty());
  fake_.files = {Path("missing.ndb")};
  // The path was never written, so Open fails and the list stays empty.
  Command(Cmd::Open);
  EXPECT_EQ(History().GetCount(), 0u);
}

TEST_F(RecentFilesTest, TheListHoldsFourAndIsKeptInTheSettings) {
  for (const char* name : {"a.ndb", "b.ndb", "c.ndb", "d.ndb", "e.ndb"}) WriteDatabase(name);
  ASSERT_TRUE(StartEmpty());
  for (const char* name : {"a.ndb", "b.ndb", "c.ndb", "d.ndb", "e.ndb"}) {
    fake_.files = {Path(name)};
    Command(Cmd::Open);
  }
  // Five opens into a four-entry list drop the oldest: a.ndb goes, e.ndb is first and b.ndb is
  // last.
  ASSERT_EQ(History().GetCount(), 4u);
  EXPECT_EQ(Entry(0), Path("e.ndb"));
  EXPECT_EQ(Entry(3), Path("b.ndb"));

  // The settings file is read through a separate config object, which shows the list was written
  // to it and not only held in memory.
  wxFileConfig stored(kAppTitle, kRegistryKey, SettingsFilePath(), wxEmptyString,
                      wxCONFIG_USE_LOCAL_FILE);
  wxFileHistory reread(kRecentFiles);
  LoadRecentFiles(reread, stored);
  ASSERT_EQ(reread.GetCount(), 4u);
  EXPECT_EQ(reread.GetHistoryFile(0).ToStdString(), Path("e.ndb"));
}

TEST_F(RecentFilesTest, AnEntryAsksTheSaveQuestionAndOpensItsFile) {
  WriteDatabase("trips.ndb");
  ASSERT_TRUE(StartEmpty());
  fake_.files = {Path("trips.ndb")};
  Command(Cmd::Open);
  // New empties the loaded database, so the relation count shows whether the entry loaded
  // trips.ndb again. Marking it changed makes the entry ask the save question.
  Command(Cmd::New);
  Frame().View()->database.dbChanged = true;

  fake_.replies = {Prompter::Reply::Cancel};
  Command(Cmd::RecentFile1);
  EXPECT_EQ(LastMessage(), "Your database has changed.  Do you wish to save it?");
  // Cancel leaves the emptied database as it was.
  EXPECT_EQ(env.ternary->count, 0) << "Cancel abandons the command";

  // No skips saving and opens the file, whose one pair gives the count of 1.
  fake_.replies = {Prompter::Reply::No};
  Command(Cmd::RecentFile1);
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_EQ(Frame().GetTitle(), "trips - Norek");
  EXPECT_EQ(LastMessage(), "1 concrete relations imported and ready to use.");
}

TEST_F(RecentFilesTest, AnEntryWhoseFileIsGoneIsReportedAndRemoved) {
  WriteDatabase("gone.ndb");
  ASSERT_TRUE(StartEmpty());
  fake_.files = {Path("gone.ndb")};
  Command(Cmd::Open);
  std::filesystem::remove(dir_ / "gone.ndb");
  // The changed flag is set so that, once the missing file has been reported, the flag still being
  // set shows nothing replaced the database.
  Frame().View()->database.dbChanged = true;

  Command(Cmd::RecentFile1);
  EXPECT_EQ(LastMessage(), "The file '" + Path("gone.ndb") +
                               "' cannot be found. It has been removed from the list of "
                               "recent files.");
  EXPECT_EQ(fake_.shown.back().icon, Prompter::Icon::Error);
  EXPECT_EQ(History().GetCount(), 0u);
  EXPECT_TRUE(Frame().View()->database.dbChanged) << "nothing was opened";
  EXPECT_NE(Log().find("cannot be found"), std::string::npos);
}

}  // namespace
