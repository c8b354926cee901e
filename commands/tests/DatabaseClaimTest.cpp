// The document's hold on its database file: a file another NorekDB process
// holds opens read-only after a question, is not saved but may be saved
// under another name; a file changed on disk since it was read or written
// here is overwritten only after a question.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DatabaseDocument.h"
#include "FileLock.h"
#include "CommandsTestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string self = std::to_string(::getpid());

String Text(const std::string& s) { return s.c_str(); }

class ClaimTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    a = (dir / "a.ndb").string();
    b = (dir / "b.ndb").string();
    Store("likes", {{"ann", "tea"}});
    ASSERT_TRUE(doc.SaveAs(a.c_str()));
    // b.ndb holds other facts, written by a document that claims nothing.
    DatabaseDocument writer;
    writer.claimFiles = false;
    Store("knows", {{"ann", "bob"}});
    ASSERT_TRUE(writer.SaveAs(b.c_str()));
    original = ReadAll(b);
  }

  // Whether another holder could lock `file` now.
  static bool Free(const std::string& file) {
    FileLock probe;
    return probe.Acquire(file) == FileLock::State::Held;
  }

  std::string Shown() const { return prompts.shown.empty() ? "" : prompts.shown.back().text; }

  DatabaseDocument doc;
  std::string a, b, original;
  // Another process's lock: a lock of its own on the same file, which this
  // process's document finds in its way like any other.
  FileLock other;
};

TEST_F(ClaimTest, AFileHeldElsewhereOpensReadOnlyOnlyAfterYes) {
  ASSERT_EQ(other.Acquire(b), FileLock::State::Held);
  const std::string question = "Another NorekDB process (process id " + self +
                               ") has the Norek file '" + b +
                               "' open.  Do you wish to open it read-only?";

  prompts.replies = {Prompter::Reply::No};
  EXPECT_EQ(doc.OpenDatabase(b.c_str()), Outcome{});
  EXPECT_EQ(Shown(), question);
  EXPECT_EQ(prompts.shown.back().icon, Prompter::Icon::Question);
  EXPECT_EQ(std::string(doc.dbPath), (dir / "a").string());  // nothing changed
  EXPECT_EQ(Stored("knows"), (WordPairs{{"ann", "bob"}}));
  EXPECT_FALSE(Free(a));  // the open file is still held

  prompts.replies = {Prompter::Reply::Yes};
  EXPECT_EQ(doc.OpenDatabase(b.c_str()),
            (Outcome{Kind::Ok, "2 concrete relations imported and ready to use."}));
  EXPECT_TRUE(doc.ReadOnly());
  EXPECT_TRUE(Free(a));  // given up with the file

  doc.dbChanged = true;
  EXPECT_EQ(doc.FileSave(),
            (Outcome{Kind::WriteError, Text("Norek file '" + (dir / "b").string() +
                                            ".ndb' could not be saved: another NorekDB process "
                                            "(process id " +
                                            self +
                                            ") has it open, and it is read-only here; Save As "
                                            "saves the database under another name")}));
  EXPECT_EQ(ReadAll(b), original);
  EXPECT_TRUE(doc.dbChanged);

  // Save As to another file works, and holds that file.
  const std::string c = (dir / "c.ndb").string();
  prompts.files = {c};
  EXPECT_EQ(doc.FileSaveAs(), Outcome{});
  EXPECT_TRUE(fs::exists(c));
  EXPECT_FALSE(doc.ReadOnly());
  EXPECT_FALSE(doc.dbChanged);
  EXPECT_FALSE(Free(c));
}

TEST_F(ClaimTest, SaveTakesTheLockOnceTheOtherProcessGaveItUp) {
  ASSERT_EQ(other.Acquire(b), FileLock::State::Held);
  prompts.replies = {Prompter::Reply::Yes};
  doc.OpenDatabase(b.c_str());
  ASSERT_TRUE(doc.ReadOnly());
  other.Release();
  Store("more", {{"x", "y"}});
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_NE(ReadAll(b), original);
  EXPECT_FALSE(doc.ReadOnly());
  EXPECT_FALSE(Free(b));
}

// Save As refuses a file another process holds and keeps the present one.
TEST_F(ClaimTest, SaveAsRefusesAFileHeldElsewhere) {
  ASSERT_EQ(other.Acquire(b), FileLock::State::Held);
  prompts.files = {b};
  EXPECT_EQ(doc.FileSaveAs(),
            (Outcome{Kind::WriteError, Text("Norek file '" + b +
                                            "' could not be saved: another NorekDB process "
                                            "(process id " +
                                            self + ") has it open")}));
  EXPECT_EQ(ReadAll(b), original);
  EXPECT_EQ(std::string(doc.dbPath), (dir / "a").string());
  EXPECT_FALSE(Free(a));
}

// A file changed on disk since it was read or last written here is
// overwritten only after Yes; No writes nothing and keeps the changes
// unsaved, also when the save question asked for the save. A file that is
// gone is written without a question.
TEST_F(ClaimTest, AFileChangedOnDiskIsOverwrittenOnlyAfterYes) {
  const std::string question = "The Norek file '" + a +
                               "' has changed on disk since it was opened or last saved.  Do you "
                               "wish to overwrite it?";
  std::ofstream(a, std::ios::binary | std::ios::app) << "changed elsewhere\n";
  const std::string theirs = ReadAll(a);

  doc.dbChanged = true;
  prompts.replies = {Prompter::Reply::No};
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_EQ(Shown(), question);
  EXPECT_EQ(prompts.shown.back().icon, Prompter::Icon::Warning);
  EXPECT_EQ(ReadAll(a), theirs);
  EXPECT_TRUE(doc.dbChanged);

  prompts.replies = {Prompter::Reply::Yes, Prompter::Reply::No};
  EXPECT_FALSE(doc.QuerySave());
  EXPECT_EQ(Shown(), question);
  EXPECT_EQ(ReadAll(a), theirs);

  prompts.replies = {Prompter::Reply::Yes};
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_NE(ReadAll(a), theirs);
  EXPECT_FALSE(doc.dbChanged);

  // Written here: the next save asks nothing.
  prompts.shown.clear();
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_TRUE(prompts.shown.empty());

  // Replaced by another file of the same content: a new version too.
  const std::string ours = ReadAll(a);
  fs::remove(a);
  EXPECT_EQ(doc.FileSave(), Outcome{});  // gone: nothing to lose
  EXPECT_TRUE(prompts.shown.empty());
  const std::string copy = (dir / "copy").string();
  fs::copy_file(a, copy);
  fs::rename(copy, a);
  prompts.replies = {Prompter::Reply::No};
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_EQ(Shown(), question);
  EXPECT_EQ(ReadAll(a), ours);
}

// Opening a file again reads its present version: the check starts from
// there, and the document's own lock is no stranger's.
TEST_F(ClaimTest, OpeningAgainStartsFromTheFileAsItIsNow) {
  std::ofstream(a, std::ios::binary | std::ios::app) << "\n";
  EXPECT_EQ(doc.OpenDatabase(a.c_str()).kind, Kind::Ok);
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_FALSE(doc.ReadOnly());
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_TRUE(prompts.shown.empty());

  // New gives the file up.
  doc.FileNew();
  EXPECT_TRUE(Free(a));
}

// A file a script opened while another process holds it is read-only, and
// the person is told.
TEST_F(ClaimTest, AFileAScriptOpenedWhileHeldElsewhereIsReadOnly) {
  ASSERT_EQ(other.Acquire(b), FileLock::State::Held);
  doc.OpenedByScript(b.c_str());
  EXPECT_TRUE(doc.ReadOnly());
  EXPECT_EQ(Shown(), "Another NorekDB process (process id " + self + ") has the Norek file '" + b +
                         "' open.  It is open read-only here.");
  EXPECT_EQ(prompts.shown.back().icon, Prompter::Icon::Warning);
}

}  // namespace
