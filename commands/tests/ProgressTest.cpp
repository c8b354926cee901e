// Long work stopped by the person or by memory running out: every command
// leaves the store, the database's name and its files as they were, and
// says so in the right words.
#include "Progress.h"

#include <chrono>
#include <fstream>
#include <new>
#include <string>

#include "DatabaseDocument.h"
#include "Expr.h"
#include "FileLock.h"
#include "MacroCommands.h"
#include "Maintenance.h"
#include "StartupSettings.h"
#include "StoreFingerprint.h"
#include "TableConversion.h"
#include "CommandsTestSupport.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stops the work at the first report (Cancel), or throws std::bad_alloc
// there as an allocation in the middle of the work would.
class StoppingReporter : public ProgressReporter {
 public:
  enum class Stop { Never, Cancel, Memory };
  Stop stop = Stop::Never;
  std::vector<std::string> begun;
  int updates = 0;
  int ended = 0;

  void Begin(const String& what) override { begun.emplace_back(what); }
  double lastFraction = -1;

  bool Update(double, double fraction) override {
    ++updates;
    EXPECT_LE(fraction, 1.0);
    lastFraction = fraction;
    if (stop == Stop::Memory) throw std::bad_alloc();
    return stop != Stop::Cancel;
  }
  void End() override { ++ended; }
};

class ProgressTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    SetProgressInterval(std::chrono::milliseconds(0));
    SetProgressReporter(&reporter);
    Settings growing;
    ApplySettings(growing);
    doc.titleChanged = [this](const String& t) { title = t; };
  }
  void TearDown() override {
    SetProgressReporter(nullptr);
    SetProgressInterval(std::chrono::milliseconds(50));
    env.SetGrowth(false);
    ExprTest::TearDown();
  }

  // A database file of `n` tuples of the relation `rel` over packed words,
  // written straight (the store is not touched).
  std::string BigDatabase(const std::string& name, int n, const char* rel = "big") {
    std::string text = "Vocabulary\n\nTernary\n";
    const std::uint32_t r = env.vocab->Encode(rel).value;
    for (int i = 0; i < n; ++i)
      text += std::to_string(r) + ' ' + std::to_string(0x61000000u + i % 50000) + ' ' +
              std::to_string(0x62000000u + i) + '\n';
    return WriteFile(name, text + "\n");
  }

  // A literal file of `n` lines over words of more than four characters,
  // so that the vocabulary grows too.
  std::string BigText(const std::string& name, int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += "imported\tleftword" + std::to_string(i) + "\trightword" + std::to_string(i) + '\n';
    return WriteFile(name, text);
  }

  // A small database saved under `name`, open in `doc` afterwards.
  void OpenSmallDatabase(const std::string& name) {
    Store("likes", {{"annabel", "teapots"}, {"bob", "coffee"}});
    ASSERT_TRUE(doc.SaveAs((dir / name).string().c_str()));
    ASSERT_EQ(doc.OpenDatabase((dir / name).string().c_str()).kind, Kind::Ok);
  }

  // Whether another holder could lock `file` now.
  static bool Lockable(const std::string& file) {
    FileLock probe;
    return probe.Acquire(file) == FileLock::State::Held;
  }

  StoppingReporter reporter;
  DatabaseDocument doc;
  std::string title;
};

using Stop = StoppingReporter::Stop;

TEST_F(ProgressTest, LongWorkIsReportedByNameAndEnds) {
  const std::string path = BigDatabase("big.ndb", 20000);
  ASSERT_EQ(doc.OpenDatabase(path.c_str()).kind, Kind::Ok);
  ASSERT_EQ(reporter.begun.size(), 1u);
  EXPECT_EQ(reporter.begun[0], "Opening 'big.ndb'");
  EXPECT_GT(reporter.updates, 0);
  EXPECT_EQ(reporter.ended, 1);
  EXPECT_EQ(env.ternary->count, 20000);
}

// Cancel and memory running out while a database is read: the previous
// database stays, with its name, its title, its unsaved changes and its
// lock; the file that was to be opened is not held.
TEST_F(ProgressTest, AnInterruptedOpenKeepsThePreviousDatabase) {
  OpenSmallDatabase("first.ndb");
  const std::string first = (dir / "first.ndb").string();
  const std::string big = BigDatabase("big.ndb", 50000);
  Store("likes", {{"carla", "cocoa"}});
  doc.dbChanged = true;
  const std::uint64_t before = StoreFingerprint();
  const unsigned generation = env.vocab->generation;
  struct Case {
    Stop stop;
    bool heldElsewhere;  // opened read-only after Yes
    Outcome expected;
    const char* logged;
  };
  const Case cases[] = {
      {Stop::Cancel, false, Outcome{Kind::Cancelled, ""}, "'Open' cancelled\n"},
      {Stop::Memory, false, Outcome{Kind::Memory, "Not enough memory: 'Open' interrupted."},
       "Not enough memory: 'Open' interrupted.\n"},
      {Stop::Cancel, true, Outcome{Kind::Cancelled, ""}, "'Open' cancelled\n"},
  };
  for (const Case& c : cases) {
    reporter.stop = c.stop;
    title = "(unchanged)";
    TestLog().str("");
    FileLock other;
    if (c.heldElsewhere) {
      ASSERT_EQ(other.Acquire(big), FileLock::State::Held);
      prompts.replies = {Prompter::Reply::Yes};
    }
    EXPECT_EQ(doc.OpenDatabase(big.c_str()), c.expected);
    EXPECT_EQ(StoreFingerprint(), before);
    EXPECT_EQ(env.vocab->generation, generation);
    EXPECT_EQ(title, "(unchanged)");
    EXPECT_EQ(doc.Title(), String("first"));
    EXPECT_TRUE(doc.dbChanged);
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    EXPECT_FALSE(doc.ReadOnly());
    EXPECT_FALSE(Lockable(first));
    other.Release();
    EXPECT_TRUE(Lockable(big));
  }
  // The previous file is still this document's to save.
  EXPECT_EQ(doc.FileSave(), Outcome{});
  EXPECT_FALSE(doc.dbChanged);
  doc.dbChanged = true;
  // Told to drop the changes, the save question lost nothing: the open
  // that replaced nothing leaves them unsaved.
  prompts.replies = {Prompter::Reply::No};
  prompts.files = {big};
  reporter.stop = Stop::Cancel;
  EXPECT_EQ(doc.FileOpen(), (Outcome{Kind::Cancelled, ""}));
  EXPECT_TRUE(doc.dbChanged);
  EXPECT_EQ(Stored("likes"),
            (WordPairs{{"annabel", "teapots"}, {"bob", "coffee"}, {"carla", "cocoa"}}));
}

// A cancelled open of the document's own file, changed on disk since it
// was read, keeps the version read before: the next save asks first.
TEST_F(ProgressTest, AnInterruptedReopenKeepsTheVersionReadBefore) {
  const std::string big = BigDatabase("big.ndb", 30000);
  ASSERT_EQ(doc.OpenDatabase(big.c_str()).kind, Kind::Ok);
  std::ofstream(big, std::ios::binary | std::ios::app) << "\n";
  reporter.stop = Stop::Cancel;
  EXPECT_EQ(doc.OpenDatabase(big.c_str()), (Outcome{Kind::Cancelled, ""}));
  EXPECT_FALSE(Lockable(big));
  reporter.stop = Stop::Never;
  prompts.replies = {Prompter::Reply::No};
  EXPECT_EQ(doc.FileSave(), Outcome{});
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text,
            "The Norek file '" + big +
                "' has changed on disk since it was opened or last saved.  Do you wish to "
                "overwrite it?");
}

TEST_F(ProgressTest, AnInterruptedImportAddsNothing) {
  Store("likes", {{"annabel", "teapots"}});
  const std::string text = BigText("facts.txt", 30000);
  const std::uint64_t before = StoreFingerprint();
  const int entries = env.vocab->count;
  for (Stop stop : {Stop::Cancel, Stop::Memory}) {
    reporter.stop = stop;
    const Outcome imported = doc.ImportText(text.c_str());
    EXPECT_EQ(imported.kind, stop == Stop::Cancel ? Kind::Cancelled : Kind::Memory);
    EXPECT_EQ(StoreFingerprint(), before);
    EXPECT_EQ(env.vocab->count, entries);
    EXPECT_FALSE(doc.dbChanged);
  }
  // The words dropped are found again, and new ones are told apart.
  reporter.stop = Stop::Never;
  EXPECT_EQ(doc.ImportText(text.c_str()).kind, Kind::Ok);
  EXPECT_EQ(env.ternary->count, 30001);
  EXPECT_EQ(Text(W("leftword29999")), "leftword29999");
  EXPECT_EQ(Stored("likes"), (WordPairs{{"annabel", "teapots"}}));
}

// The exchange formats import under the same progress report, and Cancel
// or memory running out midway put back every tuple and word.
TEST_F(ProgressTest, AnInterruptedExchangeImportAddsNothing) {
  Store("likes", {{"annabel", "teapots"}});
  constexpr int kTriples = 30000;
  std::string nt, ttl = "@prefix ex: <http://ex.org/> .\n", csv = "relation,left,right\n";
  for (int i = 0; i < kTriples; ++i) {
    const std::string n = std::to_string(i);
    nt += "<http://ex.org/left" + n + "> <http://ex.org/imported> \"right" + n + "\" .\n";
    ttl += "ex:left" + n + " ex:imported ex:right" + n + " .\n";
    csv += "imported,leftword" + n + ",\"right, " + n + "\"\n";
  }
  const std::string files[] = {WriteFile("facts.nt", nt), WriteFile("facts.ttl", ttl),
                               WriteFile("facts.csv", csv)};
  const std::uint64_t before = StoreFingerprint();
  const int entries = env.vocab->count;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    for (Stop stop : {Stop::Cancel, Stop::Memory}) {
      reporter.stop = stop;
      const Outcome imported = doc.ImportText(file.c_str());
      EXPECT_EQ(imported.kind, stop == Stop::Cancel ? Kind::Cancelled : Kind::Memory);
      EXPECT_EQ(StoreFingerprint(), before);
      EXPECT_EQ(env.vocab->count, entries);
      EXPECT_FALSE(doc.dbChanged);
    }
  }
  reporter.stop = Stop::Never;
  reporter.begun.clear();
  reporter.ended = 0;
  reporter.updates = 0;
  ASSERT_EQ(doc.ImportText(files[0].c_str()).kind, Kind::Ok);
  EXPECT_EQ(reporter.begun, std::vector<std::string>{"Importing 'facts.nt'"});
  EXPECT_GT(reporter.updates, 0);
  EXPECT_GT(reporter.lastFraction, 0.0);
  EXPECT_EQ(reporter.ended, 1);
  EXPECT_EQ(env.ternary->count, kTriples + 1);
  EXPECT_TRUE(doc.dbChanged);
}

// A stopped save or export leaves the file that was there byte for byte,
// and the changes still unsaved.
TEST_F(ProgressTest, AStoppedSaveOrExportKeepsTheOldFile) {
  const std::string big = BigDatabase("big.ndb", 30000);
  ASSERT_EQ(doc.OpenDatabase(big.c_str()).kind, Kind::Ok);
  const std::string old = WriteFile("big.txt", "old text\n");
  const std::string oldDatabase = ReadAll(big);
  doc.dbChanged = true;
  reporter.stop = Stop::Cancel;
  EXPECT_EQ(doc.FileSave(), (Outcome{Kind::Cancelled, ""}));
  EXPECT_TRUE(doc.dbChanged);
  EXPECT_FALSE(doc.ExportText(old.c_str()));
  reporter.stop = Stop::Memory;
  EXPECT_EQ(doc.FileSave(), (Outcome{Kind::Memory, "Not enough memory: 'Save' interrupted."}));
  EXPECT_TRUE(doc.dbChanged);
  EXPECT_EQ(ReadAll(big), oldDatabase);
  EXPECT_EQ(ReadAll(old), "old text\n");
  // The exchange formats too.
  reporter.stop = Stop::Cancel;
  for (const char* name : {"big.nt", "big.ttl", "big.csv"}) {
    const std::string file = WriteFile(name, "old text\n");
    EXPECT_FALSE(doc.ExportText(file.c_str())) << name;
    EXPECT_EQ(ReadAll(file), "old text\n") << name;
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".tmp") << "no temporary file stays behind";
}

// A macro stopped half-way gives back what its statements changed before,
// also the tuples an assignment had replaced.
TEST_F(ProgressTest, AStoppedMacroPutsBackWhatItChanged) {
  Store("likes", {{"annabel", "teapots"}, {"bob", "coffee"}});
  Store("drinks", {{"carla", "cocoa"}});
  std::string macro = "likes = drinks;\nnewrel = drinks;\n";
  for (int i = 0; i < 20000; ++i) macro += "r1 = likes;\n";
  const std::string path = WriteFile("m.txt", macro);
  const std::uint64_t before = StoreFingerprint();
  for (Stop stop : {Stop::Cancel, Stop::Memory}) {
    reporter.stop = stop;
    const Outcome ran = RunMacro(path.c_str());
    EXPECT_EQ(ran.kind, stop == Stop::Cancel ? Kind::Cancelled : Kind::Memory);
    EXPECT_EQ(StoreFingerprint(), before);
  }
  EXPECT_EQ(Stored("likes"), (WordPairs{{"annabel", "teapots"}, {"bob", "coffee"}}));
  EXPECT_TRUE(Stored("newrel").empty());
  EXPECT_EQ(RunMacro(path.c_str()),
            (Outcome{Kind::Memory, "Not enough memory: 'Run Macro' interrupted."}));
}

TEST_F(ProgressTest, AStoppedStatementOrConversionChangesNothing) {
  std::string table = "name\tage\n";
  for (int i = 0; i < 20000; ++i)
    table += "person" + std::to_string(i) + "\t" + std::to_string(i) + "\n";
  const std::string path = WriteFile("t.txt", table);
  Store("likes", {{"annabel", "teapots"}});
  for (int i = 0; i < 20000; ++i)
    env.ternary->Append(tuple{W("many"), token{0x61000000u + i}, W("x")});
  const std::uint64_t before = StoreFingerprint();
  Expr expr;
  for (Stop stop : {Stop::Cancel, Stop::Memory}) {
    reporter.stop = stop;
    int count = 0;
    const Outcome converted = ConvertTableFile(path.c_str(), count);
    EXPECT_EQ(converted.kind, stop == Stop::Cancel ? Kind::Cancelled : Kind::Memory);
    EXPECT_EQ(StoreFingerprint(), before);
    const Outcome evaluated = EvaluateScript(expr, "stored = many * ~many");
    EXPECT_EQ(evaluated.kind, stop == Stop::Cancel ? Kind::Cancelled : Kind::Memory);
    EXPECT_EQ(StoreFingerprint(), before);
  }
  EXPECT_EQ(EvaluateScript(expr, "many * ~many"),
            (Outcome{Kind::Memory, "Not enough memory: 'Script' interrupted."}));
}

TEST_F(ProgressTest, StoppedMaintenanceKeepsTheStore) {
  for (int i = 0; i < 20000; ++i)
    env.ternary->Append(tuple{W("many"), token{0x61000000u + i % 100}, W("x")});
  const std::uint64_t before = StoreFingerprint();
  reporter.stop = Stop::Cancel;
  EXPECT_EQ(PurgeDuplicatesCommand(), (Outcome{Kind::Cancelled, ""}));
  EXPECT_EQ(StoreFingerprint(), before);
  reporter.stop = Stop::Memory;
  EXPECT_EQ(PurgeCommand(), (Outcome{Kind::Memory, "Not enough memory: 'Purge' interrupted."}));
  EXPECT_EQ(StoreFingerprint(), before);
}

}  // namespace

// Stores that grow: the settings' capacities are where the store starts.
namespace {

class GrowthTest : public ExprTest {
 protected:
  void TearDown() override {
    env.SetGrowth(false);
    ExprTest::TearDown();
  }
  std::string Database(int n) {
    std::string text = "Vocabulary\n\nTernary\n";
    for (int i = 0; i < n; ++i)
      text +=
          std::to_string(0x61000000u + i) + " 1633771873 " + std::to_string(0x62000000u + i) + "\n";
    return WriteFile("grown.ndb", text + "\n");
  }
  DatabaseDocument doc;
};

TEST_F(GrowthTest, TheStoreGrowsPastTheSettingsUnlessTheyAreFixed) {
  const std::string path = Database(20000);
  Settings settings;
  ApplySettings(settings);
  EXPECT_NE(Log().find("...capacities grow as the store fills\n"), std::string::npos);
  EXPECT_EQ(doc.OpenDatabase(path.c_str()).kind, Kind::Ok);
  EXPECT_EQ(env.ternary->count, 20000);
  // A later open starts again from the starting capacities.
  doc.FileNew();
  settings.fixedCapacities = true;
  ApplySettings(settings);
  EXPECT_EQ(doc.OpenDatabase(path.c_str()),
            (Outcome{Kind::Capacity, "Database capacity has been reached. 'Open' interrupted."}));
  EXPECT_EQ(env.ternary->count, 0);
}

}  // namespace
