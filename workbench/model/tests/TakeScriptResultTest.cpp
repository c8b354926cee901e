/*
 * Tests TakeScriptResult, which hands a script statement's outcome to the workbench. A relation
 * result is shown through the presenter without taking the keyboard, titled by the script text,
 * and the document's changed mark becomes set if it was set or the statement changed something. An
 * open sets the document path from the file name and sets the changed mark to the statement's own;
 * other file commands show nothing but still mark their changes. SetUp gives the statement a
 * one-pair result (x, y) for every test.
 */
#include "DatabaseDocument.h"
#include "ScriptResult.h"
#include "Statement.h"
#include "TemporaryRelation.h"
#include "WorkbenchModelTestSupport.h"

namespace {

using namespace wbtest;

class TakeScriptResultTest : public WorkbenchModelTest {
 protected:
  void SetUp() override {
    WorkbenchModelTest::SetUp();
    auto pairs = std::make_unique<TemporaryRelation>();
    pairs->AddPair(tpair{W("x"), W("y")});
    statement.result = std::move(pairs);
  }

  Statement::Registers registers;
  Statement statement{registers, Statement::start};
  DatabaseDocument database;
  RecordingPresenter shown;
};

TEST_F(TakeScriptResultTest, AResultShowsWithoutTheKeyboardTitledByTheScript) {
  // A statement that changed nothing keeps earlier changes unsaved.
  struct Case {
    bool before, changed, after;
  } const cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const Case& c : cases) {
    shown.results.clear();
    database.dbChanged = c.before;
    statement.changed = c.changed;
    TakeScriptResult(statement, "x , y", database, shown);
    ASSERT_EQ(shown.results.size(), 1u);
    EXPECT_FALSE(shown.results[0].activate) << "the person goes on typing in the script";
    EXPECT_STREQ(shown.results[0].model->title, "x , y");
    EXPECT_EQ(RowsOf(*shown.results[0].model), (Pairs{{"x", "y"}}));
    // `shown` counts the ShowMembers calls made on the result's host.
    EXPECT_GT(shown.results[0].host->shown, 0) << "the title is shown";
    EXPECT_EQ(database.dbChanged, c.after) << c.before << c.changed;
  }
}

TEST_F(TakeScriptResultTest, NoRoomForTheResultStillKeepsTheChangedMark) {
  // With no room ShowResult returns null, yet the changed mark must still be set.
  shown.room = false;
  statement.changed = true;
  TakeScriptResult(statement, "x , y", database, shown);
  EXPECT_TRUE(shown.results.empty());
  EXPECT_TRUE(database.dbChanged);
}

TEST_F(TakeScriptResultTest, AnOpenNamesTheDocumentAndShowsNothing) {
  statement.lastCommand = FileCommand::Open;
  statement.fileName = "/data/trips.ndb";
  for (bool changedAfter : {false, true}) {
    database.dbChanged = true;
    statement.changed = changedAfter;
    TakeScriptResult(statement, "> open /data/trips.ndb", database, shown);
    // The path keeps the directory and name but drops the ".ndb" extension.
    EXPECT_STREQ(database.dbPath, "/data/trips");
    // An open does not combine with the earlier mark: true before and no later change gives false.
    EXPECT_EQ(database.dbChanged, changedAfter) << "only what the script did after opening";
  }
  EXPECT_TRUE(shown.results.empty());
}

TEST_F(TakeScriptResultTest, OtherFileCommandsShowNothingAndMarkTheirChanges) {
  for (FileCommand command : {FileCommand::Import, FileCommand::RunMacro}) {
    database.dbChanged = false;
    statement.lastCommand = command;
    statement.changed = true;
    // The script text is irrelevant here; the last command decides that nothing is shown.
    TakeScriptResult(statement, "> import x.txt", database, shown);
    EXPECT_TRUE(shown.results.empty());
    EXPECT_TRUE(database.dbChanged);
  }
}

}  // namespace
