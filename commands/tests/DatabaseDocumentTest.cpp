// The file-menu commands on the whole database: the save question, open,
// save, import, export and run macro, with their messages and log lines.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "ColumnNaming.h"
#include "CommandsTestSupport.h"
#include "DatabaseDocument.h"
#include "ExchangeCommands.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fixture for the document commands: each test gets a new DatabaseDocument from the default
// constructor, and its prompts go to the scripted prompter inherited from ExprTest.
class DocumentTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    // Records every title the document reports. The "(unset)" start value lets a test tell a title
    // that was never reported from an empty one that was.
    doc.titleChanged = [this](const String& t) { title = t; };
  }
  // Tests queue answers here and read what happened. The replies list answers questions in order,
  // and the files list answers file choices in order. The shown list records each message with its
  // icon, and choices records each file dialog the document opened.
  ScriptedPrompter& script = prompts;
  DatabaseDocument doc;
  std::string title = "(unset)";
};

// The exact wording the tests compare with the last message shown, and count in the macro cases
// below.
const char* const changedQuestion = "Your database has changed.  Do you wish to save it?";

TEST_F(DocumentTest, QuerySaveFollowsTheAnswer) {
  // With dbChanged false, QuerySave returns true and shows nothing.
  EXPECT_TRUE(doc.QuerySave());  // nothing changed: no question
  EXPECT_TRUE(script.shown.empty());

  doc.dbPath = (dir / "kept").string().c_str();
  Store("likes", {{"ann", "tea"}});
  // Each case maps one reply to QuerySave's return, the change flag afterwards, and whether
  // kept.ndb was written.
  struct Case {
    Prompter::Reply reply;
    bool answer;
    bool changedAfter;
    bool fileWritten;
  };
  // Cancel returns false and keeps the flag. No returns true and drops the changes without
  // writing. Yes writes dbPath plus ".ndb", here kept.ndb, and clears the flag.
  for (const Case& c : {Case{Prompter::Reply::Cancel, false, true, false},
                        Case{Prompter::Reply::No, true, false, false},
                        Case{Prompter::Reply::Yes, true, false, true}}) {
    // Removes the file before each case so fileWritten reflects only the current reply.
    std::filesystem::remove(dir / "kept.ndb");
    doc.dbChanged = true;
    script.replies = {c.reply};
    EXPECT_EQ(doc.QuerySave(), c.answer);
    EXPECT_EQ(doc.dbChanged, c.changedAfter);
    EXPECT_EQ(std::filesystem::exists(dir / "kept.ndb"), c.fileWritten);
    EXPECT_EQ(script.shown.back().text, changedQuestion);
    EXPECT_EQ(script.shown.back().icon, Prompter::Icon::Question);
  }
}

// Cancel keeps the single stored triple, so the count stays 1.
TEST_F(DocumentTest, NewEmptiesTheStoreAfterTheQuestion) {
  Store("likes", {{"ann", "tea"}});
  doc.dbChanged = true;
  script.replies = {Prompter::Reply::Cancel};
  doc.FileNew();
  EXPECT_EQ(env.ternary->count, 1);

  // Yes on an untitled database whose Save As is cancelled abandons New as
  // Cancel does: the database was not saved.
  script.replies = {Prompter::Reply::Yes};
  // An empty file name answers the Save As dialog as cancelled.
  script.files = {""};
  doc.FileNew();
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_TRUE(doc.dbChanged);
  // Exactly one file choice was made: a Save As dialog for saving, with the database filter.
  ASSERT_EQ(script.choices.size(), 1u);
  EXPECT_TRUE(script.choices[0].forSaving);
  EXPECT_EQ(std::string(script.choices[0].filter), "Norek files (*.ndb)|*.ndb||");

  // No discards the changes, so New empties the store and reports the title "Untitled".
  script.replies = {Prompter::Reply::No};
  doc.FileNew();
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_EQ(title, "Untitled");
}

// Checks New, Open and Sample. In each, Yes whose save does not happen returns an empty Outcome
// and leaves the store and the flag alone.
TEST_F(DocumentTest, YesWithoutASaveAbandonsTheAskingCommand) {
  const std::string sample = (dir / "other.ndb").string();
  {
    // Writes a real database file. If a command wrongly went on past the failed save, it could
    // open this file; the unchanged count of 1 shows it never did.
    std::ofstream out(sample, std::ios::binary);
    env.Save(out);
  }
  Store("likes", {{"ann", "tea"}});
  const std::string folder = (dir / "gone").string();
  struct Case {
    const char* what;
    std::function<Outcome(DatabaseDocument&)> command;
  };
  const Case commands[] = {
      {"New", [](DatabaseDocument& d) { return d.FileNew(); }},
      {"Open", [](DatabaseDocument& d) { return d.FileOpen(); }},
      {"Sample", [](DatabaseDocument& d) { return d.OpenSample(); }},
  };
  for (const Case& c : commands) {
    // Untitled, Save As cancelled.
    doc.dbPath = "";
    doc.dbChanged = true;
    script.replies = {Prompter::Reply::Yes};
    // The first name cancels Save As. The sample would only be taken by a later Open dialog, which
    // must not come.
    script.files = {"", sample};
    EXPECT_EQ(c.command(doc), Outcome{}) << c.what;
    EXPECT_EQ(env.ternary->count, 1) << c.what;
    EXPECT_TRUE(doc.dbChanged) << c.what;
    // Named after a folder that does not exist: the save fails.
    doc.dbPath = (folder + "/kept").c_str();
    script.replies = {Prompter::Reply::Yes};
    script.files = {sample};
    EXPECT_EQ(c.command(doc), Outcome{}) << c.what;
    EXPECT_EQ(script.shown.back().text, "Norek file '" + folder +
                                            "/kept.ndb' could not be saved: No such file or "
                                            "directory")
        << c.what;
    EXPECT_EQ(script.shown.back().icon, Prompter::Icon::Error) << c.what;
    EXPECT_EQ(env.ternary->count, 1) << c.what;
    EXPECT_TRUE(doc.dbChanged) << c.what;
  }
  // Across all six attempts, no successful save was logged.
  EXPECT_EQ(Log().find("' saved\n"), std::string::npos) << Log();
}

// Yes with a path whose folders are missing: the save fails, so QuerySave returns false and the
// changes stay marked.
TEST_F(DocumentTest, YesGivesUpTheChangesOnlyWhenTheyWereWritten) {
  Store("likes", {{"ann", "tea"}});
  doc.dbPath = (dir / "no" / "such" / "folder" / "kept").string().c_str();
  doc.dbChanged = true;
  script.replies = {Prompter::Reply::Yes};
  EXPECT_FALSE(doc.QuerySave());
  EXPECT_TRUE(doc.dbChanged);

  // A name that is only the extension is refused, and said so.
  doc.dbPath = "";
  script.replies = {Prompter::Reply::Yes};
  // Save As is answered with a name made only of extensions.
  script.files = {(dir / ".ndb.ndb").string()};
  EXPECT_FALSE(doc.QuerySave());
  EXPECT_TRUE(doc.dbChanged);
  EXPECT_EQ(script.shown.back().text, "'.ndb.ndb' names no file: give a name before '.ndb'.");
  EXPECT_EQ(script.shown.back().icon, Prompter::Icon::Error);
}

// For each command, the file choice carries the command's title and proposes one name built from
// dbPath. The name is empty while there is no file. Otherwise it is dbPath with ".ndb" for Open
// and Save As, or ".txt" for Import and Export. Run macro never proposes a name.
TEST_F(DocumentTest, FileChoicesAreTitledAndProposeTheNameOnce) {
  struct Case {
    // Pointer to member function, called below as (doc.*c.command)().
    Outcome (DatabaseDocument::*command)();
    const char* title;
    const char* untitled;  // proposed while the database has no file
    const char* titled;    // proposed for the database "/d/trips"
  };
  for (const Case& c : {Case{&DatabaseDocument::FileOpen, "Open", "", "/d/trips.ndb"},
                        Case{&DatabaseDocument::FileSaveAs, "Save As", "", "/d/trips.ndb"},
                        Case{&DatabaseDocument::FileImport, "Import", "", "/d/trips.txt"},
                        Case{&DatabaseDocument::FileExport, "Export", "", "/d/trips.txt"},
                        Case{&DatabaseDocument::FileRunMacro, "Run macro", "", ""}}) {
    for (const char* path : {"", "/d/trips"}) {
      doc.dbPath = path;
      // Choices are cleared before each call, so the size check proves one dialog per command.
      script.choices.clear();
      (doc.*c.command)();
      ASSERT_EQ(script.choices.size(), 1u) << c.title;
      EXPECT_EQ(std::string(script.choices[0].title), c.title);
      // *path is false only for the empty path, which selects the untitled proposal.
      EXPECT_EQ(std::string(script.choices[0].fileName), *path ? c.titled : c.untitled) << c.title;
    }
  }
}

TEST_F(DocumentTest, ANameThatIsOnlyTheExtensionWritesNothing) {
  Store("likes", {{"ann", "tea"}});
  // Both ".ndb" and ".ndb.ndb" are refused; stripping one extension does not make the name
  // acceptable.
  for (const char* name : {".ndb", ".ndb.ndb"}) {
    script.files = {(dir / name).string()};
    EXPECT_EQ(doc.FileSaveAs(),
              (Outcome{Kind::FileError,
                       "'" + String(name) + "' names no file: give a name before '.ndb'."}));
  }
  script.files = {(dir / ".txt.txt").string()};
  EXPECT_EQ(doc.FileExport(),
            (Outcome{Kind::FileError, "'.txt.txt' names no file: give a name before '.txt'."}));
  // The folder is still empty, so neither Save As nor Export created anything.
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "no file is written";
  EXPECT_EQ(std::string(doc.dbPath), "");
  // The document keeps no name and never reported a title.
  EXPECT_EQ(title, "(unset)");
}

// Each failed open returns FileError, carrying the count of relations read before it stopped. It
// also shows one error message that names the file and the reason.
TEST_F(DocumentTest, AFailedOpenSaysWhichFileAndWhyBeforeTheCount) {
  std::string unsound = "Vocabulary\n\nTernary\n";
  // The expected reason names Ternary tuple 1, and the first Ternary line counts as one relation
  // read before the stop.
  unsound += std::to_string(0x61000000u) + " 1633771873 0\n";
  unsound += "42 text 0\n\n";
  const struct {
    std::string path;
    std::string why;
    int relations;  // read before the fault
  } cases[] = {
      {WriteFile("cut.ndb", unsound), "Database file unsound at Ternary tuple 1", 1},
      {(dir / "gone.ndb").string(), "it does not exist", 0},
      {WriteFile("words.ndb", "likes\tann\ttea\n"), "it is not a Norek database file", 0},
  };
  for (const auto& c : cases) {
    // Shown messages are cleared so each case sees only its own error.
    script.shown.clear();
    EXPECT_EQ(doc.OpenDatabase(c.path.c_str()),
              (Outcome{Kind::FileError,
                       String(c.relations) + " concrete relations imported and ready to use."}));
    ASSERT_EQ(script.shown.size(), 1u) << c.path;
    EXPECT_EQ(script.shown[0].text,
              "The Norek file '" + c.path + "' could not be read: " + c.why + ".");
    EXPECT_EQ(script.shown[0].icon, Prompter::Icon::Error);
  }
}

// Records the plain messages a document shows.
struct RecordingMessages : MessagePresenter {
  // Stores each message's text and icon in order, so a test can see what a document given its own
  // presenter shows.
  void ShowMessage(const String& text, Prompter::Icon icon) override {
    shown.emplace_back(std::string(text), icon);
  }
  std::vector<std::pair<std::string, Prompter::Icon>> shown;
};

TEST_F(DocumentTest, PlainMessagesGoToTheDocumentsPresenter) {
  RecordingMessages messages;
  DatabaseDocument own(messages);
  const std::string gone = (dir / "gone.ndb").string();
  EXPECT_EQ(own.OpenDatabase(gone.c_str()).kind, Kind::FileError);
  EXPECT_EQ(messages.shown,
            (std::vector<std::pair<std::string, Prompter::Icon>>{
                {"The Norek file '" + gone + "' could not be read: it does not exist.",
                 Prompter::Icon::Error}}));
  EXPECT_TRUE(script.shown.empty());
}

TEST_F(DocumentTest, SavedDatabaseOpensWithItsRelationCount) {
  Store("likes", {{"ann", "tea"}, {"bob", "coffee"}});
  Store("knows", {{"ann", "bob"}});
  const std::string typed = (dir / "trips.txt").string();
  // The typed ".txt" is replaced, so the file written is trips.ndb, and the title becomes the bare
  // stem "trips".
  EXPECT_TRUE(doc.SaveAs(typed.c_str()));  // any typed extension becomes ".ndb"
  const std::string file = (dir / "trips.ndb").string();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(title, "trips");
  EXPECT_NE(Log().find("Norek file '" + file + "' saved\n"), std::string::npos);

  doc.FileNew();
  title.clear();
  EXPECT_EQ(doc.OpenDatabase(file.c_str()),
            (Outcome{Kind::Ok, "2 concrete relations imported and ready to use."}));
  // dbPath is kept without its extension.
  EXPECT_EQ(std::string(doc.dbPath), (dir / "trips").string());
  EXPECT_EQ(title, "trips");
  EXPECT_NE(Log().find("Norek file '" + file + "' opened\n"), std::string::npos);
  EXPECT_EQ(Stored("likes"), (WordPairs{{"ann", "tea"}, {"bob", "coffee"}}));
}

// A dot in a folder name is not an extension: the file goes into that
// folder, not one folder up.
TEST_F(DocumentTest, SaveAsIntoAFolderWithADotInItsName) {
  Store("likes", {{"ann", "tea"}});
  std::filesystem::create_directory(dir / "v1.0");
  // The extension is looked for only in the last path part. So "v1.0/data" becomes
  // "v1.0/data.ndb", not "v1.ndb".
  EXPECT_TRUE(doc.SaveAs((dir / "v1.0" / "data").string().c_str()));
  EXPECT_TRUE(std::filesystem::exists(dir / "v1.0" / "data.ndb"));
  EXPECT_FALSE(std::filesystem::exists(dir / "v1.ndb"));
  EXPECT_EQ(title, "data");
}

TEST_F(DocumentTest, MissingSampleLeavesAnEmptyNamedStore) {
  // The sample name is relative, so the working directory is moved into the empty test folder,
  // where no sample file exists.
  std::filesystem::current_path(dir);
  Store("likes", {{"ann", "tea"}});
  // The failed read still empties the store and names the document after the sample. A later
  // FileSave therefore writes norek_sample.ndb into this folder.
  EXPECT_EQ(doc.OpenSample(),
            (Outcome{Kind::FileError, "0 concrete relations imported and ready to use."}));
  EXPECT_EQ(env.ternary->count, 0);
  EXPECT_EQ(title, "norek_sample");
  EXPECT_NE(Log().find("Error reading Norek file 'norek_sample.ndb\n"), std::string::npos);
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_TRUE(std::filesystem::exists(dir / "norek_sample.ndb"));
  // Moves the working directory back out of the test folder, so later tests do not run inside it.
  std::filesystem::current_path(std::filesystem::temp_directory_path());
}

// A full store of fixed capacity stops the open with the capacity message,
// and the previous database stays, under its own name.
TEST_F(DocumentTest, OpenStopsAtAFullStore) {
  std::string text = "Vocabulary\n\nTernary\n";
  // Writes 251 Ternary lines with distinct first numbers, enough to reach the store's capacity in
  // this fixture.
  for (int i = 0; i < 251; ++i) text += std::to_string(0x61000000u + i) + " 1633771873 0\n";
  const std::string path = WriteFile("big.ndb", text + "\n");
  // Sets a previous name so the test can check that the interrupted open keeps it.
  doc.dbPath = "previous";
  Store("likes", {{"ann", "tea"}});
  title.clear();
  EXPECT_EQ(doc.OpenDatabase(path.c_str()),
            (Outcome{Kind::Capacity, "Database capacity has been reached. 'Open' interrupted."}));
  // titleChanged was not called, so the cleared title stays empty.
  EXPECT_EQ(title, "");  // the title is not changed
  EXPECT_STREQ(doc.dbPath, "previous");
  EXPECT_EQ(Stored("likes"), (WordPairs{{"ann", "tea"}}));
  // The store holds the previous single triple again.
  EXPECT_EQ(env.ternary->count, 1);
}

TEST_F(DocumentTest, ImportCountsNewRelationsAndMarksTheChange) {
  Store("likes", {{"ann", "tea"}});
  // Four triples: two add to the existing relation "likes", and "owns" and "fears" are new. The
  // count of new relations is therefore 2.
  const std::string path =
      WriteFile("more.txt", "likes\tbob\tjam\nlikes\tcy\tpie\nowns\tbob\tcar\nfears\tcy\tdogs\n");
  EXPECT_EQ(doc.ImportText(path.c_str()),
            (Outcome{Kind::Ok, "2 concrete relations imported and ready to use."}));
  EXPECT_TRUE(doc.dbChanged);
  // The log names the imported file without its extension.
  EXPECT_NE(Log().find("Text file '" + (dir / "more").string() + "' imported\n"),
            std::string::npos);
}

TEST_F(DocumentTest, ImportStoppedByCapacityMarksOnlyWhatItAdded) {
  const std::string path = WriteFile("two.txt", "a\tb\tc\nd\te\tf\n");
  const Outcome full{Kind::Capacity, "Database capacity has been reached. 'Import' interrupted."};
  // Room for nothing: the store is as it was.
  env.ternary->SetCapacity(0);
  EXPECT_EQ(doc.ImportText(path.c_str()), full);
  EXPECT_FALSE(doc.dbChanged);
  // Room for one triple: it stays, unsaved.
  env.ternary->SetCapacity(1);
  EXPECT_EQ(doc.ImportText(path.c_str()), full);
  EXPECT_EQ(env.ternary->count, 1);
  EXPECT_TRUE(doc.dbChanged);
}

TEST_F(DocumentTest, ExportWritesTheLiteralTuples) {
  Store("likes", {{"ann", "breakfast tea"}});
  // Appends an empty tuple directly. Export writes it as an empty line with its two tabs,
  // "\t\t\n".
  env.ternary->Append(tuple{});
  const std::string path = (dir / "out.txt").string();
  EXPECT_TRUE(doc.ExportText(path.c_str()));
  // Each tuple becomes one line of three tab-separated words; a space inside a word is kept.
  EXPECT_EQ(ReadAll(path), "likes\tann\tbreakfast tea\n\t\t\n");
  EXPECT_NE(Log().find("Database exported to file '" + path + "'\n"), std::string::npos);
  // Exporting into a missing folder returns false.
  EXPECT_FALSE(doc.ExportText((dir / "no" / "such" / "dir.txt").string().c_str()));
}

// A save that cannot be written (here the target name is taken by a
// folder) keeps the old file, keeps the change flag, names the reason and
// logs no "saved" line; an export likewise keeps the old file.
TEST_F(DocumentTest, FailedSaveAndExportKeepTheOldFilesAndTheChange) {
  Store("likes", {{"ann", "tea"}});
  // A folder holds the target name, so opening taken.ndb for writing fails with the system's "Is a
  // directory".
  std::filesystem::create_directory(dir / "taken.ndb");
  doc.dbChanged = true;
  // Empties the log so the whole log can be compared exactly.
  TestLog().str("");
  EXPECT_FALSE(doc.SaveAs((dir / "taken").string().c_str()));
  EXPECT_TRUE(doc.dbChanged);
  // writeError keeps the system's reason for the last failed write.
  EXPECT_EQ(std::string(doc.writeError), "Is a directory");
  EXPECT_EQ(Log(),
            "Error saving Norek file '" + (dir / "taken.ndb").string() + "': Is a directory\n");
  // Nothing was written inside the folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "taken.ndb"));

  const std::string old = WriteFile("out.txt", "old export\n");
  TestLog().str("");
  // A missing folder fails the export, and no export line is logged.
  EXPECT_FALSE(doc.ExportText((dir / "no" / "out.txt").string().c_str()));
  EXPECT_EQ(std::string(doc.writeError), "No such file or directory");
  EXPECT_EQ(Log().find("Database exported"), std::string::npos);
  std::filesystem::create_directory(dir / "out.txt.d");
  // Exporting onto a folder fails too. The earlier out.txt, which neither export targeted, keeps
  // its text.
  EXPECT_FALSE(doc.ExportText((dir / "out.txt.d").string().c_str()));
  EXPECT_EQ(ReadAll(old), "old export\n");
}

TEST_F(DocumentTest, RunMacroSetsTheChangeFlagByItsOutcomeAndItsChanges) {
  Store("likes", {{"ann", "tea"}});
  struct Case {
    const char* macro;
    bool changedBefore;
    bool changedAfter;
  };
  // A macro that succeeds sets the flag. A failed macro that changed nothing leaves the flag as it
  // was. A failed macro that stored a relation first sets the flag.
  const Case cases[] = {
      {"r1 = likes;\n", false, true},
      // A failed macro that changed nothing leaves the flag as it was.
      {"r1 = = ;\n", false, false},
      {"r1 = = ;\n", true, true},
      // One that failed after storing a relation leaves it unsaved.
      {"d = likes ;\nr1 = = ;\n", false, true},
  };
  for (const Case& c : cases) {
    // Each case rewrites m.txt and offers it as the macro to run.
    script.files = {WriteFile("m.txt", c.macro)};
    doc.dbChanged = c.changedBefore;
    doc.FileRunMacro();
    EXPECT_EQ(doc.dbChanged, c.changedAfter) << c.macro << c.changedBefore;
  }
  script.shown.clear();
  script.choices.clear();
  doc.dbChanged = false;
  // Two files are queued for the first two runs. The third run gets no file and is expected to
  // behave as a cancelled choice.
  script.files = {WriteFile("good.txt", "r1 = likes;\n"), WriteFile("bad.txt", "r1 = = ;\n")};
  // The outcome names the macro by its file stem.
  EXPECT_EQ(doc.FileRunMacro(), (Outcome{Kind::Ok, "Macro 'good' ran OK"}));
  EXPECT_EQ(doc.FileRunMacro(), (Outcome{Kind::Refused, "Error decoding ';'"}));
  // A cancelled choice runs nothing and has nothing to show.
  EXPECT_EQ(doc.FileRunMacro(), Outcome{});
  EXPECT_TRUE(script.shown.empty());
  // choices[0] is the dialog of the first of these three runs: it defaults to ".txt" and proposes
  // no name.
  EXPECT_EQ(std::string(script.choices[0].defaultExt), ".txt");
  EXPECT_EQ(std::string(script.choices[0].fileName), "");
}

// A macro's open over unsaved work asks once per run; Cancel stops the
// macro at that open with the store as it was.
TEST_F(DocumentTest, AMacroAsksOnceBeforeItsFirstOpenReplacesUnsavedWork) {
  Store("other", {{"o", "p"}});
  const std::string other = (dir / "other.ndb").string();
  // Saves a database holding only "other", so each case can tell whether the macro's open replaced
  // the store.
  ASSERT_TRUE(env.SaveFile(other.c_str()));
  // The macro opens the same file twice and then reads "other". Only the first open may ask the
  // save question.
  const std::string opens = "> open '" + other + "';\n> open '" + other + "';\nr1 = other;\n";
  struct Case {
    std::string macro;
    bool changedBefore;
    Prompter::Reply reply;
    Outcome outcome;
    std::size_t questions;
    bool replaced;
  };
  // Cancel over unsaved work refuses the open and keeps the database. No drops the changes, and
  // the outcome notes this. A relation stored by the macro itself counts as unsaved work even when
  // the flag starts false. With no changes at all, nothing is asked and the open replaces the
  // store.
  const Case cases[] = {
      {opens,
       true,
       Prompter::Reply::Cancel,
       {Kind::Refused, ("Open of '" + other + "' cancelled; the database was kept.").c_str()},
       1,
       false},
      {opens,
       true,
       Prompter::Reply::No,
       {Kind::Ok, "Macro 'm' ran OK (its unsaved changes were dropped)"},
       1,
       true},
      // A relation the macro stored before its open is unsaved work too.
      {"d = likes ;\n" + opens,
       false,
       Prompter::Reply::Cancel,
       {Kind::Refused, ("Open of '" + other + "' cancelled; the database was kept.").c_str()},
       1,
       false},
      {opens, false, Prompter::Reply::Cancel, {Kind::Ok, "Macro 'm' ran OK"}, 0, true},
  };
  for (const Case& c : cases) {
    // Each case starts from a store holding only "likes", under the name "mine".
    env.Empty();
    Store("likes", {{"ann", "tea"}});
    doc.dbPath = (dir / "mine").string().c_str();
    doc.dbChanged = c.changedBefore;
    script.shown.clear();
    script.replies = {c.reply};
    script.files = {WriteFile("m.txt", c.macro)};
    EXPECT_EQ(doc.FileRunMacro(), c.outcome) << c.macro;
    std::size_t questions = 0;
    // Counts only the save questions among all the messages shown.
    for (const auto& shown : script.shown) questions += shown.text == changedQuestion;
    EXPECT_EQ(questions, c.questions) << c.macro;
    // "Replaced" means "other" was loaded and "likes" is gone.
    EXPECT_EQ(Stored("other").size(), c.replaced ? 1u : 0u) << c.macro;
    EXPECT_EQ(Stored("likes").size(), c.replaced ? 0u : 1u) << c.macro;
    // The document names the database the macro opened.
    EXPECT_EQ(std::string(doc.dbPath),
              c.replaced ? (dir / "other").string() : (dir / "mine").string());
  }
}

TEST_F(DocumentTest, ConvertTableNamesTheColumnsAndMarksWhatItStored) {
  // A table whose header row has an empty first cell, then "age" and "city", and two rows of data.
  const std::string table = WriteFile("people.txt", "\tage\tcity\ntom\t31\tparis\nann\t22\trome\n");
  const auto ageOnly = [](List<String>& names, bool& includeFirstRow) {
    ColumnNaming naming(names);
    naming.Add("age");
    naming.Finish();
    includeFirstRow = false;
    return true;
  };
  // The naming callback returns false, which cancels the conversion.
  const auto cancel = [](List<String>&, bool&) { return false; };
  doc.dbPath = "people";

  script.files = {table};
  // Only the named "age" column becomes a relation, pairing each row's first cell with its age.
  // That gives 1 relation, and "city" stays empty.
  EXPECT_EQ(doc.FileConvertTable(ageOnly),
            (Outcome{Kind::Ok, "1 concrete relations imported from table."}));
  EXPECT_EQ(Stored("age"), (WordPairs{{"tom", "31"}, {"ann", "22"}}));
  EXPECT_EQ(Stored("city"), WordPairs{});
  EXPECT_TRUE(doc.dbChanged);
  EXPECT_NE(Log().find("... relation names: Default printing of list\n - elem #0: \n"
                       " - elem #1: age\n - elem #2: \n\n"),
            std::string::npos)
      << Log();
  ASSERT_EQ(script.choices.size(), 1u);
  // The proposed name is dbPath "people" plus ".txt", in a dialog for reading with the table
  // filter.
  EXPECT_STREQ(script.choices[0].fileName, "people.txt");
  EXPECT_STREQ(script.choices[0].filter, tableFilter);
  EXPECT_FALSE(script.choices[0].forSaving);

  struct Case {
    const char* what;
    NameColumns naming;
    int room;  // triples the store has room for
    Kind kind;
    bool changed;
  };
  // A cancelled conversion is Ok and stores nothing. Room for 0 triples stops at once. Room for 1
  // triple stores one row's age, so the changes are marked.
  const Case cases[] = {
      {"cancelled", cancel, 10, Kind::Ok, false},
      {"full at once", ageOnly, 0, Kind::Capacity, false},
      {"full after a row", ageOnly, 1, Kind::Capacity, true},
  };
  for (const Case& c : cases) {
    env.Empty();
    // room is the capacity in triples.
    env.ternary->SetCapacity(c.room);
    doc.dbChanged = false;
    script.files = {table};
    EXPECT_EQ(doc.FileConvertTable(c.naming).kind, c.kind) << c.what;
    EXPECT_EQ(doc.dbChanged, c.changed) << c.what;
  }
}

// A save that the system refuses half way (the file-size limit of a child
// process) or that a read-only folder refuses (in a child that gives up
// root) keeps the old file byte for byte, keeps the change flag, tells why
// and logs no "saved" line.
TEST_F(DocumentTest, RefusedSavesKeepTheOldFileAndTheChange) {
  // 200 stored triples give the saved database enough bytes to pass the 1024-byte limit of the
  // first case.
  for (int i = 0; i < 200; ++i) Store("likes", {{std::to_string(i), "tea"}});
  const std::string old = "the old database\n";
  // Known old contents, so the parent can check that the file survives byte for byte.
  const std::string file = WriteFile("kept.ndb", old);
  doc.dbPath = (dir / "kept").string().c_str();
  struct Case {
    const char* what;
    std::function<bool()> restrict;  // in the child; false: cannot be set up
    const char* reason;
  };
  const Case cases[] = {
      {"file-size limit",
       [] {
         // With SIGXFSZ ignored, writing past the limit fails with "File too large" instead of
         // killing the child.
         std::signal(SIGXFSZ, SIG_IGN);
         // The soft and hard limits on the size of any file the child writes.
         const rlimit limit{1024, 1024};
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
       },
       "File too large"},
      {"read-only folder",
       [this] {
         // Mode 0555 removes write permission on the folder for everyone, so new files cannot be
         // created there. Root is exempt from this, hence the change of user.
         std::filesystem::permissions(dir, static_cast<std::filesystem::perms>(0555));
         // A user who is not root is already bound by the permission. Root switches group before
         // user, because after setuid it could no longer change its group.
         return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    TestLog().str("");
    // The limit and the change of user happen only in the child, so the test process keeps the
    // rights it needs to restore the folder.
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Exit code 77 tells the parent the restriction could not be set up, and the parent skips
      // that case.
      if (!c.restrict()) ::_exit(77);
      doc.dbChanged = true;
      const Outcome saved = doc.FileSave();
      const std::string told = "Norek file '" + file + "' could not be saved: " + c.reason;
      // The child checks everything itself and reports a single pass or fail through its exit
      // status.
      const bool asExpected =
          saved == Outcome{Kind::WriteError, told.c_str()} && doc.dbChanged &&
          Log().find("' saved\n") == std::string::npos &&
          Log().find("Error saving Norek file '" + file + "': " + c.reason) != std::string::npos;
      ::_exit(asExpected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Gives the owner full rights back after every case, so later writes and the removal of the
    // folder work whatever the child did.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    // The child could not give up root, so this case is skipped.
    if (WEXITSTATUS(status) == 77) continue;  // the child could not give up root
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
    // The refused save left the old file byte for byte.
    EXPECT_EQ(ReadAll(file), old) << c.what;
  }
}

}  // namespace
