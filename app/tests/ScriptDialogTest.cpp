// The script dialog driven through its controls: Apply offered only with
// text, the status line, the messages posted to the view, the selection
// after Apply, closing by button and by Escape.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "AppFixture.h"
#include "Environment.h"
#include "ScriptDlg.h"
#include "Statement.h"
#include "UserMessages.h"

namespace {

// Stands in for the view: records the messages the dialog posts.
class MessageLog : public wxEvtHandler {
 public:
  // Binds one handler for each message id in the inclusive range UM_OPERAND_CHANGED to
  // UM_SCRIPT_RESULT. Each such message the dialog sends here is appended to received in order of
  // arrival.
  MessageLog() {
    for (int m = UM_OPERAND_CHANGED; m <= UM_SCRIPT_RESULT; ++m)
      Bind(
          EVT_USER_MESSAGE, [this](UserMessageEvent& e) { received.push_back(e.Message()); }, m);
  }
  std::vector<int> received;
};

class ScriptDialogTest : public AppFixture {
 protected:
  // The dialog gets a bare frame as its parent and the MessageLog as its view, so no full program
  // is started. Answers that would go to the user go to the fake prompter.
  ScriptDialogTest() : frame_(new wxFrame(nullptr, wxID_ANY, "owner")) {
    SetPrompter(&fake_);
    env.Empty();
    dlg_ = new ScriptDlg(frame_, view_);
    dlg_->Show();
  }
  // The dialog is destroyed before the frame that owns it. ProcessIdle performs the deletions
  // Destroy scheduled, so no window outlives the test.
  ~ScriptDialogTest() override {
    dlg_->Destroy();
    frame_->Destroy();
    wxTheApp->ProcessIdle();
  }

  template <class T>
  T& Control(int id) {
    return *dynamic_cast<T*>(dlg_->FindWindow(id));
  }
  wxTextCtrl& Script() { return Control<wxTextCtrl>(ScriptDlg::idScript); }
  wxButton& ApplyButton() { return Control<wxButton>(ScriptDlg::idApply); }
  wxString Status() { return Control<wxStaticText>(ScriptDlg::idStatus).GetLabelText(); }

  // Types `text` in place of the script and presses Apply.
  std::vector<int> Apply(const wxString& text) {
    Script().SetValue(text);
    // received is cleared after the press and before pending events are run. Anything handled
    // during the press itself is dropped, and only messages queued and delivered by
    // ProcessPendingEvents are returned.
    Press(*dlg_, ScriptDlg::idApply);
    view_.received.clear();
    wxTheApp->ProcessPendingEvents();
    return view_.received;
  }

  wxFrame* frame_;
  MessageLog view_;
  ScriptDlg* dlg_;
};

TEST_F(ScriptDialogTest, ApplyIsEnabledExactlyWhileThereIsText) {
  EXPECT_FALSE(ApplyButton().IsEnabled());
  Script().SetValue("x");
  EXPECT_TRUE(ApplyButton().IsEnabled());
  Script().SetValue("");
  EXPECT_FALSE(ApplyButton().IsEnabled());
}

TEST_F(ScriptDialogTest, StartsWithDisplayResultCheckedAndFixedPitchText) {
  EXPECT_EQ(dlg_->GetTitle(), "Enter script");
  EXPECT_TRUE(Control<wxCheckBox>(ScriptDlg::idDisplayResult).GetValue());
  EXPECT_TRUE(Script().GetFont().IsFixedWidth());
  EXPECT_TRUE(Control<wxStaticText>(ScriptDlg::idStatus).GetFont().IsFixedWidth());
  EXPECT_EQ(Status(), "");
}

TEST_F(ScriptDialogTest, AResultToDisplayIsPostedAndTheTextSelected) {
  EXPECT_EQ(Apply("x , y"), std::vector<int>{UM_SCRIPT_RESULT});
  EXPECT_EQ(Status(), "OK");
  EXPECT_STREQ(dlg_->Text(), "x , y");
  EXPECT_EQ(dlg_->CurrentStatement().lastCommand, FileCommand::None);
  long from = -1, to = -1;
  Script().GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  // "x , y" has five characters, so a selection from 0 to 5 covers the whole script.
  EXPECT_EQ(to, 5);
}

TEST_F(ScriptDialogTest, ARefusedStatementPostsNothing) {
  EXPECT_TRUE(Apply("x y z").empty());
  EXPECT_TRUE(Status().StartsWith("Error decoding '"));
}

TEST_F(ScriptDialogTest, StoredRelationsMarkTheDatabaseChangedWithoutDisplay) {
  Control<wxCheckBox>(ScriptDlg::idDisplayResult).SetValue(false);
  // With display off, a statement that stores nothing posts no message at all. One that assigns s
  // posts only UM_DB_CHANGED.
  EXPECT_TRUE(Apply("x , y").empty());
  EXPECT_EQ(Apply("s = x , y"), std::vector<int>{UM_DB_CHANGED});
  EXPECT_EQ(Status(), "OK");
}

TEST_F(ScriptDialogTest, AnErrorTextWithAnAmpersandIsShownAsIs) {
  Apply("> open 'no&file'");
  // GetLabelText drops mnemonic marks. The ampersand therefore survives only if the dialog set the
  // status so that it is shown literally.
  EXPECT_EQ(Status(), "Error decoding 'no&file'");
}

TEST_F(ScriptDialogTest, CloseAndEscapeHideTheDialogAndTellTheView) {
  for (bool escape : {false, true}) {
    // The previous round hid the dialog, so each round shows it again before closing it.
    dlg_->Show();
    view_.received.clear();
    if (escape) {
      // Escape is delivered as a char-hook event with the key code set directly, the route the
      // dialog handles before any control sees the key.
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = WXK_ESCAPE;
      dlg_->GetEventHandler()->ProcessEvent(key);
    } else {
      Press(*dlg_, wxID_CANCEL);
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(view_.received, std::vector<int>{UM_SCRIPT_CLOSED}) << escape;
    EXPECT_FALSE(dlg_->IsShown()) << escape;
  }
}

}  // namespace
