// The command "Script dialog" and what the main view does with a script's
// result: a new operand dialog titled with the statement, the database a
// script opened, and the unsaved-changes flag.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <fstream>

#include "AppFixture.h"
#include "Commands.h"
#include "Environment.h"
#include "OneRelationDatabase.h"
#include "OperandDlg.h"
#include "ScriptDlg.h"

namespace {

// Every helper here reaches the dialog through the running frame's view. Script() dereferences
// View().script, and a dynamic_cast to a reference throws if the window is not a ScriptDlg. So the
// helpers may only be used after StartWithScript has returned true.
class ScriptCommandTest : public AppFixture {
 protected:
  // Starts the program on an empty store and opens the script dialog.
  bool StartWithScript() {
    if (!Start()) return false;
    env.Empty();
    Command(Cmd::ScriptDialog);
    // Answers false when the command produced no script link, so a test can stop at ASSERT_TRUE
    // before Script() dereferences a null pointer.
    return View().script != nullptr;
  }
  NorekView& View() { return *Frame().View(); }
  ScriptDlg& Script() { return dynamic_cast<ScriptDlg&>(View().script->Window()); }
  void SetDisplayResult(bool on) {
    // SetValue on a wxCheckBox sends no click event. The dialog reads the box only when Apply is
    // pressed, so setting it directly is enough here.
    dynamic_cast<wxCheckBox*>(Script().FindWindow(ScriptDlg::idDisplayResult))->SetValue(on);
  }
  // Types `text` and presses Apply; lets the view handle what was posted.
  void Apply(const wxString& text) {
    dynamic_cast<wxTextCtrl*>(Script().FindWindow(ScriptDlg::idScript))->SetValue(text);
    // Pressing Apply makes the dialog post its result to the view. ProcessPendingEvents then
    // delivers it, so the view has acted before the test checks operand dialogs, the title or
    // dbChanged.
    Press(Script(), ScriptDlg::idApply);
    wxTheApp->ProcessPendingEvents();
  }
};

TEST_F(ScriptCommandTest, OpensOneDialogBelowTheWorkbench) {
  ASSERT_TRUE(StartWithScript());
  ScriptLink* first = View().script;
  Command(Cmd::ScriptDialog);
  // A second ScriptDialog command keeps the same ScriptLink instead of making another, so the
  // pointer taken before it still matches.
  EXPECT_EQ(View().script, first) << "at most one script dialog";
  EXPECT_TRUE(Script().IsShown());
  // The position is taken relative to the frame. The dialog sits 100 pixels in from the frame's
  // left edge and 100 pixels above the bottom of the view's height.
  const wxPoint at = Script().GetPosition() - Frame().GetPosition();
  EXPECT_EQ(at.x, 100);
  EXPECT_EQ(at.y, View().GetSize().y - 100);
}

TEST_F(ScriptCommandTest, APairIsShownInANewOperandDialogTitledWithTheStatement) {
  ASSERT_TRUE(StartWithScript());
  Apply("x , y");
  OperandDlg* shown = View().FrontOperandDialog();
  ASSERT_NE(shown, nullptr);
  EXPECT_STREQ(shown->model.title, "x , y");
  ASSERT_EQ(shown->model.rows.size(), 1u);
  // Showing a result that stores nothing must leave the unsaved-changes flag as it was, which is
  // false on a fresh store.
  EXPECT_FALSE(View().database.dbChanged);
}

TEST_F(ScriptCommandTest, ADisplayedResultKeepsEarlierChangesUnsaved) {
  ASSERT_TRUE(StartWithScript());
  View().database.dbChanged = true;
  Apply("x , y");
  EXPECT_TRUE(View().database.dbChanged);
}

TEST_F(ScriptCommandTest, StoredRelationsMarkTheDatabaseChangedWithOrWithoutDisplay) {
  for (bool display : {true, false}) {
    ASSERT_TRUE(StartWithScript());
    SetDisplayResult(display);
    Apply("s = x , y");
    EXPECT_TRUE(View().database.dbChanged) << display;
    // Each round starts a new program. Destroy only schedules the frame's deletion, and
    // ProcessIdle carries it out before the next Start.
    Frame().Destroy();
    wxTheApp->ProcessIdle();
  }
}

TEST_F(ScriptCommandTest, AnOpenedDatabaseBecomesTheCurrentOneWithOrWithoutDisplay) {
  WriteOneRelationDatabase(dir_ / "trips.ndb");
  for (bool display : {true, false}) {
    ASSERT_TRUE(StartWithScript());
    SetDisplayResult(display);
    View().database.dbChanged = true;
    // The unsaved changes are given up when the save question asks.
    fake_.replies = {Prompter::Reply::No};
    Apply("> open '" + (dir_ / "trips.ndb").string() + "'");
    EXPECT_EQ(LastMessage(), "Your database has changed.  Do you wish to save it?");
    EXPECT_EQ(Frame().GetTitle(), "trips - Norek") << display;
    // dbPath keeps the name without the .ndb extension. The recent-files list checked below holds
    // the full file name.
    EXPECT_EQ(std::string(View().database.dbPath), (dir_ / "trips").string());
    EXPECT_FALSE(View().database.dbChanged) << "the store holds the file";
    EXPECT_EQ(App().RecentFiles().GetHistoryFile(0).ToStdString(), (dir_ / "trips.ndb").string());
    Frame().Destroy();
    wxTheApp->ProcessIdle();
  }
}

TEST_F(ScriptCommandTest, ClosingForgetsTheDialogAndReopeningStartsAfresh) {
  ASSERT_TRUE(StartWithScript());
  Apply("r1 = x , y");
  // Cancel is sent as a button event straight to the dialog's handler. Pending events then carry
  // the close message to the view, which clears View().script.
  wxCommandEvent close(wxEVT_BUTTON, wxID_CANCEL);
  Script().GetEventHandler()->ProcessEvent(close);
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(View().script, nullptr);
  Command(Cmd::ScriptDialog);
  ASSERT_NE(View().script, nullptr);
  Apply("r1");
  OperandDlg* shown = View().FrontOperandDialog();
  ASSERT_NE(shown, nullptr);
  // The register r1 was filled before the dialog closed, yet it reads back empty after reopening.
  EXPECT_TRUE(shown->model.rows.empty()) << "the registers start empty";
}

}  // namespace
