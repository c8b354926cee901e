// Wiring of the four pair dialogs: each runs modally while the test presses
// its buttons and keys from the dialog's own event loop.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EntryDlg.h"
#include "PairCheckDlg.h"
#include "PairEditDlg.h"
#include "RelsaveDlg.h"
#include "WorkbenchFixture.h"
#include "WxText.h"

namespace {

// wxDynamicCast yields null when the window is missing or is not a text control.
wxTextCtrl* Edit(wxDialog& dlg, int id) { return wxDynamicCast(dlg.FindWindow(id), wxTextCtrl); }

// The Escape key as the dialog sees it before any control does.
void Escape(wxDialog& dlg) {
  // A wxEVT_CHAR_HOOK event reaches the dialog before its focused control; handling it directly
  // runs the dialog's Escape handling synchronously.
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = WXK_ESCAPE;
  key.SetEventObject(&dlg);
  dlg.GetEventHandler()->ProcessEvent(key);
}

// Runs `dlg` modally; `steps` runs inside its event loop, after everything
// the dialog queued while it was shown, and must end it.
int RunWith(wxDialog& dlg, std::function<void()> steps) {
  // The first CallAfter runs once the modal loop has started and queues `steps` behind whatever
  // the dialog queued while being shown, such as focus or text selection; `steps` must end the
  // dialog, or ShowModal never returns.
  dlg.CallAfter([&dlg, steps = std::move(steps)] { dlg.CallAfter(steps); });
  return dlg.ShowModal();
}

// An entry dialog over `owner` that records each pair added as "left|right".
struct RecordingEntry {
  explicit RecordingEntry(wxWindow* owner)
      : dlg(owner, [this] {
          added.push_back(std::string(dlg.leftText) + "|" + std::string(dlg.rightText));
        }) {}

  // Declared before `dlg`, so it is constructed before the dialog and destroyed after it.
  std::vector<std::string> added;
  EntryDlg dlg;
};

// The owner of the dialogs: a plain frame, as the operand dialog would be.
class PairDialogsTest : public ::testing::Test {
 protected:
  // The owner is shown so the dialogs have a visible parent; the destructor destroys it.
  PairDialogsTest() : owner_(new wxFrame(nullptr, wxID_ANY, "owner")) { owner_->Show(); }
  ~PairDialogsTest() override { owner_->Destroy(); }

  wxFrame* owner_;
};

TEST_F(PairDialogsTest, EntryAddsEachPairAndKeepsTheRightWord) {
  RecordingEntry entry(owner_);
  EntryDlg& dlg = entry.dlg;
  EXPECT_EQ(dlg.GetTitle(), "Relation entry");
  wxString leftSelected;
  const int result = RunWith(dlg, [&] {
    Edit(dlg, EntryDlg::idLeft)->ChangeValue("a");
    Edit(dlg, EntryDlg::idRight)->ChangeValue("b");
    // Adds a|b; after that, only the left word changes, so the next Add gives c|b.
    Press(dlg, EntryDlg::idAdd);
    Edit(dlg, EntryDlg::idLeft)->ChangeValue("c");
    Press(dlg, EntryDlg::idAdd);
    // After an Add, the left word is selected, so the next typing replaces it.
    leftSelected = Edit(dlg, EntryDlg::idLeft)->GetStringSelection();
    // A repeated pair is added again, not refused.
    Press(dlg, EntryDlg::idAdd);  // both edits unchanged: the same pair again
    Escape(dlg);
  });
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(entry.added, (std::vector<std::string>{"a|b", "c|b", "c|b"}));
  EXPECT_EQ(leftSelected, "c");
  // Add is the default item, so Enter adds a pair.
  EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(EntryDlg::idAdd));
}

TEST_F(PairDialogsTest, EntryAddsThePairOfTwoEmptyWords) {
  RecordingEntry entry(owner_);
  EntryDlg& dlg = entry.dlg;
  RunWith(dlg, [&] {
    // Pressing Add with nothing typed adds the pair of two empty words, recorded as "|".
    Press(dlg, EntryDlg::idAdd);
    Press(dlg, wxID_CANCEL);
  });
  EXPECT_EQ(entry.added, (std::vector<std::string>{"|"}));
}

struct CheckCase {
  const char* name;
  std::function<void(wxDialog&)> act;
  int result;
  bool accepted;
};

TEST_F(PairDialogsTest, CheckAnswersYesNoAndStop) {
  // Each case uses a new dialog; Yes and No both end with wxID_OK and differ only in `accepted`,
  // while Stop and Escape cancel.
  const CheckCase cases[] = {
      {"Yes", [](wxDialog& d) { Press(d, PairCheckDlg::idYes); }, wxID_OK, true},
      {"No", [](wxDialog& d) { Press(d, PairCheckDlg::idNo); }, wxID_OK, false},
      {"Stop", [](wxDialog& d) { Press(d, wxID_CANCEL); }, wxID_CANCEL, false},
      {"Escape", [](wxDialog& d) { Escape(d); }, wxID_CANCEL, false},
  };
  for (const CheckCase& c : cases) {
    PairCheckDlg dlg(owner_, "Monday", "fish");
    wxString shown;
    const int result = RunWith(dlg, [&] {
      shown = dlg.FindWindow(PairCheckDlg::idLeft)->GetLabel() + " " +
              dlg.FindWindow(PairCheckDlg::idRight)->GetLabel();
      c.act(dlg);
    });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(dlg.accepted, c.accepted) << c.name;
    EXPECT_EQ(shown, "Monday fish") << c.name;
    EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(PairCheckDlg::idYes));
  }
}

// Ends the check dialog as a person would have, without showing it.
class AnswerCheck : public wxExpectModalBase<PairCheckDlg, AnswerCheck> {
 public:
  AnswerCheck(int result, bool accepted) : result_(result), accepted_(accepted) {}

 protected:
  // wxExpectModalBase calls OnInvoked in place of showing the dialog; it sets `accepted` as the
  // button would have.
  int OnInvoked(PairCheckDlg* dlg) const override {
    dlg->accepted = accepted_;
    return result_;
  }

 private:
  int result_;
  bool accepted_;
};

TEST_F(PairDialogsTest, TheAskerTurnsTheDialogIntoAnAnswer) {
  // The asker maps OK with accepted to Yes, OK without it to No, and Cancel to Stop.
  const ManualCheck::Asker ask = PairCheckDlg::AskerFor(owner_);
  ManualCheck::Answer answer{};
  // wxTEST_DIALOG evaluates the expression with the expectation installed, and fails if no
  // matching modal dialog appears.
  wxTEST_DIALOG(answer = ask("a", "b"), AnswerCheck(wxID_OK, true));
  EXPECT_EQ(answer, ManualCheck::Answer::Yes);
  wxTEST_DIALOG(answer = ask("a", "b"), AnswerCheck(wxID_OK, false));
  EXPECT_EQ(answer, ManualCheck::Answer::No);
  wxTEST_DIALOG(answer = ask("a", "b"), AnswerCheck(wxID_CANCEL, false));
  EXPECT_EQ(answer, ManualCheck::Answer::Stop);
}

TEST_F(PairDialogsTest, EditOkWithoutTypingReportsTheShownPairAsChanged) {
  const struct {
    const char* left;
    const char* right;
    bool changed;
  } cases[] = {{"ann", "bob", true}, {"", "bob", true}, {"", "", false}};
  for (const auto& c : cases) {
    PairEditDlg dlg(owner_);
    dlg.leftText = c.left;
    dlg.rightText = c.right;
    wxString shown;
    const int result = RunWith(dlg, [&] {
      shown = Edit(dlg, PairEditDlg::idLeft)->GetValue() + "|" +
              Edit(dlg, PairEditDlg::idRight)->GetValue();
      Press(dlg, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dlg.changed, c.changed) << c.left << "|" << c.right;
    EXPECT_EQ(shown, wxString(c.left) + "|" + c.right);
  }
}

TEST_F(PairDialogsTest, EditTypingChangesAndOkReadsTheEdits) {
  PairEditDlg dlg(owner_);
  EXPECT_EQ(dlg.GetTitle(), "Edit object pair");
  for (int id : {PairEditDlg::idLeft, PairEditDlg::idRight})
    EXPECT_TRUE(Edit(dlg, id)->GetFont().IsFixedWidth()) << id;
  const int result = RunWith(dlg, [&] {
    Edit(dlg, PairEditDlg::idRight)
        ->SetValue(wxString::FromUTF8("ñu"));  // as typed: raises a text event
    Press(dlg, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_TRUE(dlg.changed);
  EXPECT_STREQ(dlg.leftText, "");
  EXPECT_STREQ(dlg.rightText, "ñu");
}

TEST_F(PairDialogsTest, EditCancelAndEscapeEndWithCancel) {
  for (bool escape : {false, true}) {
    PairEditDlg dlg(owner_);
    dlg.leftText = "a";
    const int result = RunWith(dlg, [&] {
      Edit(dlg, PairEditDlg::idLeft)->SetValue("z");
      escape ? Escape(dlg) : Press(dlg, wxID_CANCEL);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // Cancel and Escape leave leftText at "a" even though the edit held "z"; the edits are read
    // back only on OK.
    EXPECT_STREQ(dlg.leftText, "a");
  }
}

TEST_F(PairDialogsTest, SaveOkStartsDisabledAndFollowsTheName) {
  // "parent" is the initial name, shown selected so typing replaces it.
  RelsaveDlg dlg("parent", owner_);
  EXPECT_EQ(dlg.GetTitle(), "Save relation");
  std::vector<bool> enabled;
  wxString selected;
  const int result = RunWith(dlg, [&] {
    wxWindow* ok = dlg.FindWindow(wxID_OK);
    wxTextCtrl* edit = Edit(dlg, RelsaveDlg::idName);
    selected = edit->GetStringSelection();
    enabled.push_back(ok->IsEnabled());
    edit->SetValue("");
    enabled.push_back(ok->IsEnabled());
    edit->SetValue("parents");
    enabled.push_back(ok->IsEnabled());
    Press(dlg, wxID_OK);
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(selected, "parent");
  // OK starts disabled even though the name is not empty, stays disabled when the name is emptied,
  // and is enabled after a non-empty name is typed.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, true}));
  // The name is read from the edit when OK is pressed.
  EXPECT_STREQ(dlg.name, "parents");
}

TEST_F(PairDialogsTest, SaveEscapeCancels) {
  RelsaveDlg dlg("parent", owner_);
  EXPECT_EQ(RunWith(dlg, [&] { Escape(dlg); }), wxID_CANCEL);
}

}  // namespace
