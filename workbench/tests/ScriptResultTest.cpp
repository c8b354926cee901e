/*
 * Replaces the script dialog maker with one that makes a FakeScript, so the view's script menu
 * command opens a dialog whose statements the test evaluates with EvaluateScript. Tests then post
 * the user messages a script dialog would send and check how the view shows a result, applies a
 * file command, and handles a closed dialog. The global `made` links the maker and the tests, and
 * TearDown resets it.
 */
#include <wx/dialog.h>
#include <wx/weakref.h>

#include "Commands.h"
#include "Expr.h"
#include "MacroCommands.h"
#include "ScriptLink.h"
#include "UserMessages.h"
#include "WorkbenchFixture.h"

namespace {

// A script dialog as the shell makes it: a dialog with a decoder whose
// statements the test evaluates directly.
class FakeScript : public wxDialog, public ScriptLink {
 public:
  explicit FakeScript(wxWindow& parent) : wxDialog(&parent, wxID_ANY, "Enter script") {}
  wxDialog& Window() override { return *this; }
  // Dereferences expr.current, so it is valid only once the Expr has a current statement.
  const Statement& CurrentStatement() const override { return *expr.current; }
  String Text() const override { return text; }

  // Applies `script` as the dialog's Apply does.
  void Apply(const char* script) {
    text = script;
    // Evaluation leaves the statement that the view reads when it handles UM_SCRIPT_RESULT.
    EvaluateScript(expr, text);
  }

  Expr expr;
  String text;
};

// A global, because the maker is a plain function pointer.
FakeScript* made = nullptr;

ScriptLink* MakeFake(wxWindow& parent, wxEvtHandler&) {
  made = new FakeScript(parent);
  return made;
}

class ScriptResultTest : public WorkbenchFixture {
 protected:
  void SetUp() override {
    WorkbenchFixture::SetUp();
    // Installed after the fixture is set up, and removed before it is torn down.
    SetScriptDialogMaker(&MakeFake);
  }
  void TearDown() override {
    SetScriptDialogMaker(nullptr);
    made = nullptr;
    WorkbenchFixture::TearDown();
  }
  void OpenScript() {
    wxCommandEvent e(wxEVT_MENU, Cmd::ScriptDialog);
    view_->GetEventHandler()->ProcessEvent(e);
    // ASSERT in a void helper returns only from the helper, not from the test.
    ASSERT_NE(made, nullptr);
  }
};

TEST_F(ScriptResultTest, ScriptDialogOpensOnceAboveTheViewsBottom) {
  OpenScript();
  EXPECT_EQ(view_->script, made);
  EXPECT_TRUE(made->IsShown());
  // The dialog is placed 100 px in from the view's left and 100 px above its bottom.
  EXPECT_EQ(Offset(*made), wxPoint(100, view_->GetSize().y - 100));
  FakeScript* first = made;
  OpenScript();
  // A second open reuses the existing dialog.
  EXPECT_EQ(made, first) << "at most one script dialog";
}

TEST_F(ScriptResultTest, ResultShowsInANewOperandDialogTitledByTheStatement) {
  OpenScript();
  // Preset so the check shows that a statement changing nothing does not clear the flag.
  view_->database.dbChanged = true;
  made->Apply("x , y");
  PostUserMessage(*view_, UM_SCRIPT_RESULT);
  // The result appears in a new operand dialog at offset 600.
  PumpUntil([&] { return OperandAt(600) != nullptr; });
  OperandDlg* shown = OperandAt(600);
  ASSERT_NE(shown, nullptr);
  EXPECT_STREQ(shown->model.title, "x , y");
  EXPECT_EQ(shown->GetTitle(), "Operand: x , y");
  EXPECT_EQ(Rows(*shown), (Pairs{{"x", "y"}}));
  EXPECT_TRUE(view_->database.dbChanged)
      << "a statement that changed nothing keeps earlier changes";
}

TEST_F(ScriptResultTest, OpeningADatabaseFromAScriptNamesTheDocument) {
  OpenScript();
  Statement& s = *made->expr.current;
  s.lastCommand = FileCommand::Open;
  // The document is named by the file's base name, and dbPath drops the ".ndb" extension.
  s.fileName = "/data/trips.ndb";
  s.changed = false;
  PostUserMessage(*view_, UM_SCRIPT_RESULT);
  Pump();
  EXPECT_STREQ(view_->database.dbPath, "/data/trips");
  EXPECT_EQ(doc_.title, "trips");
  // Only the fixture's two operands exist, so no result dialog was added.
  EXPECT_EQ(Operands().size(), 2u) << "a file command shows no result";
}

TEST_F(ScriptResultTest, ClosedScriptDialogIsDestroyedAndItsResultIgnored) {
  OpenScript();
  wxWeakRef<wxDialog> window(made);
  PostUserMessage(*view_, UM_SCRIPT_CLOSED);
  // Closed is posted first, so the result arrives after the dialog is gone and is ignored.
  PostUserMessage(*view_, UM_SCRIPT_RESULT);
  Pump();
  EXPECT_EQ(view_->script, nullptr);
  EXPECT_FALSE(window);
  EXPECT_EQ(Operands().size(), 2u);
}

TEST(ScriptDialogCommand, NeedsAnInstalledDialog) {
  // No maker is installed outside the fixture; the test clears its own at the end.
  EXPECT_FALSE(HasScriptDialogMaker());
  SetScriptDialogMaker(&MakeFake);
  EXPECT_TRUE(HasScriptDialogMaker());
  SetScriptDialogMaker(nullptr);
}

}  // namespace
