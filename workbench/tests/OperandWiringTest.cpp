/*
 * Drives the workbench's operand dialogs the way a person would and checks what they show. Each
 * test stores relations through the fixture, chooses them into dialogs at given offsets, then
 * clicks rows and headers through the pair list driver. Any modal dialog a click opens is answered
 * by an AnswerDialog, which has to be created before that click. The checks read rows, model
 * fields, the database's changed flag and the prompts the fixture recorded, pumping events until
 * deferred updates arrive.
 */
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>

#include "Concrete.h"
#include "Environment.h"
#include "PairEditDlg.h"
#include "PairListCtrl.h"
#include "PairListDriver.h"
#include "RelsaveDlg.h"
#include "UserMessages.h"
#include "WorkbenchFixture.h"

namespace {

// Answers the next modal dialog of type D that opens with `answer`.
template <class D>
class AnswerDialog : public wxTimer {
 public:
  // Start(20) begins a repeating 20 ms timer as soon as the object is built, so it must exist
  // before the action that opens the modal dialog; its ticks then fire inside that dialog's own
  // modal loop.
  explicit AnswerDialog(std::function<void(D&)> answer) : answer_(std::move(answer)) { Start(20); }
  void Notify() override {
    for (wxWindow* w : wxTopLevelWindows) {
      // IsModal skips a dialog of type D that exists but is not yet running modally, leaving it to
      // a later tick; the answered flag keeps the timer from answering more than one dialog,
      // though it keeps ticking.
      if (auto* d = dynamic_cast<D*>(w); d && d->IsModal() && !answered) {
        answered = true;
        // The answer runs inside the timer tick within the modal loop and has to end the dialog,
        // for example by pressing OK, or the blocking call that opened it never returns.
        answer_(*d);
      }
    }
  }
  // Read after the action returns, to confirm the expected dialog actually opened.
  bool answered = false;

 private:
  std::function<void(D&)> answer_;
};

// Types `text` into the edit `id` of `dialog` as a person would.
void Type(wxDialog& dialog, int id, const char* text) {
  // The cast assumes `id` names an existing wxTextCtrl; SetValue, unlike ChangeValue, raises a
  // text event, as typing does.
  static_cast<wxTextCtrl*>(dialog.FindWindow(id))->SetValue(text);
}

class OperandWiringTest : public WorkbenchFixture {
 protected:
  static const PairListCtrl& List(OperandDlg& d) {
    // Pumping first gives the list its layout, because the driver computes click positions from
    // the row geometry.
    Pump();  // the list has its place on the screen
    return d.PairList();
  }
  void SelectRow(OperandDlg& d, int row) { ClickPairRow(List(d), row); }
  void DoubleClickRow(OperandDlg& d, int row) { DoubleClickPairRow(List(d), row); }
  void ClickHeader(OperandDlg& d, unsigned column) { ClickPairHeader(List(d), column); }
};

// Row 1 holds anna/rome; the edit replaces only the left word, so the pair becomes carl/rome.
TEST_F(OperandWiringTest, DoubleClickEditsThePairAndMarksTheDatabase) {
  Store("trips", {{"bert", "oslo"}, {"anna", "rome"}});
  OperandDlg& d = *OperandAt(0);
  ChooseConcrete(d, "trips");
  AnswerDialog<PairEditDlg> edit([](PairEditDlg& e) {
    Type(e, PairEditDlg::idLeft, "carl");
    Press(e, wxID_OK);
  });
  DoubleClickRow(d, 1);
  EXPECT_TRUE(edit.answered);
  EXPECT_EQ(Rows(d), (Pairs{{"bert", "oslo"}, {"carl", "rome"}}));
  Pump();
  EXPECT_TRUE(view_->database.dbChanged);
}

// Other dialogs showing a stored relation that a save or a statement
// changed show what the store now gives; one showing a temporary copy
// keeps its pairs.
TEST_F(OperandWiringTest, DialogsShowingAStoredRelationFollowItsChanges) {
  Store("trips", {{"bert", "oslo"}, {"anna", "rome"}});
  OperandDlg& edited = *OperandAt(0);
  OperandDlg& other = *OperandAt(400);
  ChooseConcrete(edited, "trips");
  ChooseConcrete(other, "trips");
  view_->NewOperandDialog(600);
  OperandDlg& sorted = *OperandAt(600);
  ChooseConcrete(sorted, "trips");
  // Sorting by header makes this dialog a temporary relation (see HeaderClicksSortUpAndDown), so
  // the later store changes must leave its pairs alone.
  ClickHeader(sorted, 0);
  AnswerDialog<PairEditDlg> edit([](PairEditDlg& e) {
    Type(e, PairEditDlg::idLeft, "carl");
    Press(e, wxID_OK);
  });
  DoubleClickRow(edited, 1);
  ASSERT_TRUE(edit.answered);
  Pump();
  // Editing changes only the edited dialog's pairs; the other dialog still shows what the store
  // holds.
  EXPECT_EQ(Rows(other), (Pairs{{"bert", "oslo"}, {"anna", "rome"}})) << "the edit is not stored";

  // The edited pairs saved over the relation.
  AnswerDialog<RelsaveDlg> save([](RelsaveDlg& s) {
    Type(s, RelsaveDlg::idName, "trips");
    Press(s, wxID_OK);
  });
  // Queues one Yes for the prompt that asks whether to replace the existing "trips".
  prompts_.replies = {Prompter::Reply::Yes};  // overwrite it
  Press(edited, OperandDlg::idSave);
  ASSERT_TRUE(save.answered);
  // Waits until the other dialog reloads from the store after the save.
  PumpUntil([&] { return Rows(other).size() == 2 && Rows(other)[1].first == "carl"; });
  EXPECT_EQ(Rows(other), (Pairs{{"bert", "oslo"}, {"carl", "rome"}}));
  // The sorted temporary copy keeps its ascending order by left word.
  EXPECT_EQ(Rows(sorted), (Pairs{{"anna", "rome"}, {"bert", "oslo"}}));

  // A statement that assigns the relation, as the script dialog reports it.
  Store("trips", {{"dora", "bonn"}});
  // Store adds dora/bonn to the two stored pairs, so the dialogs that follow the store expect
  // three rows.
  PostUserMessage(*view_, UM_DB_CHANGED);
  PumpUntil([&] { return Rows(other).size() == 3; });
  EXPECT_EQ(Rows(other), (Pairs{{"bert", "oslo"}, {"carl", "rome"}, {"dora", "bonn"}}));
  EXPECT_EQ(Rows(edited), Rows(other));
  // Reads the text the list displays, not only the model's pairs.
  EXPECT_EQ(other.CellText(2, 0), "dora") << "the list shows the new row";
  EXPECT_EQ(Rows(sorted), (Pairs{{"anna", "rome"}, {"bert", "oslo"}}));
}

TEST_F(OperandWiringTest, SaveStoresUnderTheTypedName) {
  Store("trips", {{"anna", "rome"}});
  OperandDlg& d = *OperandAt(0);
  ChooseConcrete(d, "trips");
  AnswerDialog<RelsaveDlg> save([](RelsaveDlg& s) {
    Type(s, RelsaveDlg::idName, "journeys");
    Press(s, wxID_OK);
  });
  Press(d, OperandDlg::idSave);
  EXPECT_TRUE(save.answered);
  // After a save, the title follows the name typed into the save dialog.
  EXPECT_STREQ(d.model.title, "Relation: journeys");
  EXPECT_EQ(Concrete("journeys").Count(), 1);
  Pump();
  EXPECT_TRUE(view_->database.dbChanged);
}

TEST_F(OperandWiringTest, HeaderClicksSortUpAndDown) {
  // Left words b, c, a: column 0 gives a, b, c, and a click on column 1 then orders by the right
  // words 3, 2, 1.
  Store("nums", {{"b", "1"}, {"c", "3"}, {"a", "2"}});
  OperandDlg& d = *OperandAt(0);
  ChooseConcrete(d, "nums");
  ClickHeader(d, 0);
  EXPECT_EQ(Rows(d), (Pairs{{"a", "2"}, {"b", "1"}, {"c", "3"}}));
  ClickHeader(d, 1);
  EXPECT_EQ(Rows(d), (Pairs{{"c", "3"}, {"a", "2"}, {"b", "1"}}));
  // Sorting turns the dialog into a temporary relation: the title changes and the name box is
  // cleared.
  EXPECT_STREQ(d.model.title, "Temporary relation");
  EXPECT_EQ(static_cast<wxComboBox*>(d.FindWindow(OperandDlg::idConcrete))->GetValue(), "")
      << "the name box is emptied";
}

TEST_F(OperandWiringTest, SelectingARowRemembersItUntilTheListChanges) {
  Store("nums", {{"a", "1"}, {"b", "2"}});
  OperandDlg& d = *OperandAt(0);
  ChooseConcrete(d, "nums");
  // selectedRow holds the clicked index; choosing the same relation again reloads the list and
  // resets it to -1.
  SelectRow(d, 1);
  EXPECT_EQ(d.model.selectedRow, 1);
  ChooseConcrete(d, "nums");
  EXPECT_EQ(d.model.selectedRow, -1);
}

TEST_F(OperandWiringTest, AResultWithoutRoomIsDroppedWithTheMessage) {
  Store("nums", {{"a", "1"}});
  ChooseConcrete(*OperandAt(0), "nums");
  ChooseConcrete(*OperandAt(400), "nums");
  // The smaller client area leaves no free place for a result dialog.
  frame_->SetClientSize(590, 500);
  // Apply is waited on because it becomes enabled only once both operands are chosen.
  PumpUntil([&] { return view_->operatorDlg->FindWindow(OperatorDlg::idApply)->IsEnabled(); });
  Press(*view_->operatorDlg, OperatorDlg::idApply);
  PumpUntil([&] { return !prompts_.shown.empty(); });
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].text,
            "There is no space to show the result.\nTry enlarging the main window.");
  // Still two operands: no result dialog was added.
  EXPECT_EQ(Operands().size(), 2u);
}

TEST_F(OperandWiringTest, ClosingTheMainWindowDestroysEveryDialog) {
  Store("nums", {{"a", "1"}});
  ChooseConcrete(*OperandAt(0), "nums");
  view_->NewOperandDialog(600);
  std::vector<wxWeakRef<wxWindow>> dialogs;
  // Weak references turn null when their window is destroyed.
  for (OperandDlg* d : Operands()) dialogs.emplace_back(d);
  dialogs.emplace_back(view_->operatorDlg);
  frame_->Destroy();
  frame_ = nullptr;
  // Processing idle events carries out the pending top-level deletions, so the weak references are
  // checked after them.
  wxTheApp->ProcessIdle();
  for (const auto& d : dialogs) EXPECT_FALSE(d);
}

}  // namespace
