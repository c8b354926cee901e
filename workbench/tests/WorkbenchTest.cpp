/*
 * Drives the workbench through its dialogs as a person would. Each test starts with the operand
 * dialogs at x offsets 0 and 400 and the operator dialog at 200. It fills the store, chooses
 * relations and operators, presses Apply, and pumps until the posted messages produce a result
 * dialog. Dialogs are found by their offset from the main window, and results are judged by title
 * labels, pair rows, prompts recorded by the scripted prompter and the view's operand pointers.
 * StopEveryCheck answers the modal pair checking dialog from a timer, because while that dialog
 * waits only its modal loop runs.
 */
#include <wx/stattext.h>
#include <wx/timer.h>

#include "BuiltinLinks.h"
#include "BuiltinRelation.h"
#include "BuiltinsInteractive.h"
#include "Commands.h"
#include "Environment.h"
#include "PairCheckDlg.h"
#include "UserMessages.h"
#include "WorkbenchFixture.h"

namespace {

// Ends every manual pair checking dialog that opens with Stop, counting
// them, while it exists.
class StopEveryCheck : public wxTimer {
 public:
  // Fires every 20 ms, and the timer keeps firing inside the modal loop of a check dialog.
  StopEveryCheck() { Start(20); }
  void Notify() override {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dlg = dynamic_cast<PairCheckDlg*>(w);
      if (dlg && dlg->IsModal()) {
        asked.emplace_back(dlg->leftText, dlg->rightText);
        // The two texts are copied first because the dialog ends right after; Cancel is the answer
        // taken as Stop.
        dlg->EndModal(wxID_CANCEL);
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> asked;
};

class WorkbenchTest : public WorkbenchFixture {
 protected:
  // Pumps until the view has a new operand dialog at `slot`.
  OperandDlg* AwaitOperandAt(int slot) {
    // Null if no dialog reached the slot within the pump's five seconds.
    PumpUntil([&] { return OperandAt(slot) != nullptr; });
    return OperandAt(slot);
  }
  wxString TitleLabel(OperandDlg& d) {
    return static_cast<wxStaticText*>(d.FindWindow(OperandDlg::idTitle))->GetLabel();
  }
  bool ApplyEnabled() { return view_->operatorDlg->FindWindow(OperatorDlg::idApply)->IsEnabled(); }
};

TEST_F(WorkbenchTest, StartupShowsOperandOperatorOperandAtSlots0_200_400) {
  ASSERT_NE(view_->operatorDlg, nullptr);
  EXPECT_EQ(Offset(*view_->operatorDlg), wxPoint(200, 50));
  const std::vector<OperandDlg*> operands = Operands();
  ASSERT_EQ(operands.size(), 2u);
  EXPECT_EQ(Offset(*operands[0]), wxPoint(400, 50)) << "the newest first";
  EXPECT_EQ(Offset(*operands[1]), wxPoint(0, 50));
  // The right operand dialog was made just after the left, so its model id is one higher.
  EXPECT_EQ(operands[1]->model.id + 1, operands[0]->model.id);
  EXPECT_EQ(view_->FrontOperandDialog(), operands[0]);
  EXPECT_EQ(view_->originX, frame_->GetPosition().x);
  for (OperandDlg* d : operands) {
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(d->GetParent(), frame_) << "the dialogs float over the main window";
    EXPECT_EQ(TitleLabel(*d), "Select relation");
  }
  EXPECT_EQ(view_->operatorDlg->GetTitle(), "Operation");
  EXPECT_FALSE(ApplyEnabled());
  // The operator dialog already exists, so the command that opens one is off.
  EXPECT_FALSE(Enabled(Cmd::OperatorDialog)) << "one operator dialog at most";
  EXPECT_TRUE(Enabled(Cmd::NewOperandDialog));
  auto* checkBuiltin = dynamic_cast<check*>(FindAbstract("check"));
  EXPECT_EQ(checkBuiltin->dialog, &view_->operatorDlg->check);
}

TEST_F(WorkbenchTest, StartupDialogsFollowTheMainWindowPlacedByTheWindowManager) {
  // A window manager may place the main window elsewhere when it first
  // shows it, after the start-up dialogs were placed.
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Norek", wxPoint(0, 0), wxSize(900, 640));
  auto* view = new NorekView(frame, doc_);
  view->InitialUpdate();
  // The frame is moved after InitialUpdate placed the dialogs but before the first paint, as a
  // window manager might do; the dialogs must follow the frame's new place.
  frame->Move(130, 60);
  bool painted = false;
  // Skip lets the view's own paint handler run, and that handler shows the start-up dialogs.
  view->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
    painted = true;
    e.Skip();
  });
  frame->Show();
  PumpUntil([&] { return painted; });
  Pump();
  std::vector<int> slots;
  for (List<OperData>::Iter it(view->dialogs); !it.AtEnd(); it.Next()) {
    const wxPoint offset = it.Get().dlg->GetPosition() - frame->GetPosition();
    EXPECT_EQ(offset.y, 50);
    slots.push_back(offset.x);
  }
  // List order is newest first: the right operand, the left operand, then the operator dialog.
  EXPECT_EQ(slots, (std::vector<int>{400, 0, 200}));
  EXPECT_EQ(view->originX, frame->GetPosition().x);
  frame->Destroy();
  Pump();
}

TEST_F(WorkbenchTest, CompositionThroughTheDialogsShowsATemporaryRelation) {
  // Composing owns with colour gives anna through car to red and grey, and bert through bike to
  // blue: three pairs.
  Store("owns", {{"anna", "car"}, {"bert", "bike"}});
  Store("colour", {{"car", "red"}, {"bike", "blue"}, {"car", "grey"}});
  ChooseConcrete(*OperandAt(0), "owns");
  Pump();
  // Apply stays off until both operands show a relation.
  EXPECT_FALSE(ApplyEnabled()) << "the right operand shows no relation";
  ChooseConcrete(*OperandAt(400), "colour");
  PumpUntil([&] { return ApplyEnabled(); });
  ASSERT_TRUE(ApplyEnabled());
  Press(*view_->operatorDlg, OperatorDlg::idApply);
  // 600 is the next slot, 200 right of the rightmost dialog at 400.
  OperandDlg* result = AwaitOperandAt(600);
  ASSERT_NE(result, nullptr) << "right of the rightmost dialog";
  EXPECT_EQ(Offset(*result).y, 50);
  EXPECT_EQ(TitleLabel(*result), "Temporary relation");
  EXPECT_EQ(result->GetTitle(), "Operand: Temporary relation");
  EXPECT_EQ(Rows(*result), (Pairs{{"anna", "grey"}, {"anna", "red"}, {"bert", "blue"}}));
  EXPECT_TRUE(view_->operatorDlg->check.checking) << "Apply switches manual checking on";
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(WorkbenchTest, DoubleCompositionWithCheckAsksAndStops) {
  Store("owns", {{"anna", "car"}, {"bert", "bike"}});
  Store("colour", {{"car", "red"}, {"bike", "blue"}});
  ChooseConcrete(*OperandAt(0), "owns");
  ChooseConcrete(*OperandAt(400), "colour");
  ChooseOperator(*view_->operatorDlg, "double composition");
  ChooseFilter(*view_->operatorDlg, "check");
  PumpUntil([&] { return ApplyEnabled(); });
  // Made after Apply was enabled and alive until the test ends, so it answers every check dialog
  // that opens during the press.
  StopEveryCheck stopper;
  Press(*view_->operatorDlg, OperatorDlg::idApply);
  OperandDlg* result = AwaitOperandAt(600);
  ASSERT_NE(result, nullptr);
  // Only the first question is put; after Stop the remaining pairs are rejected without asking,
  // which leaves the result empty and checking off.
  ASSERT_EQ(stopper.asked.size(), 1u) << "Stop ends the questions";
  EXPECT_EQ(stopper.asked[0], (std::pair<std::string, std::string>{"car", "car"}));
  EXPECT_FALSE(view_->operatorDlg->check.checking);
  EXPECT_TRUE(Rows(*result).empty()) << "every pair after Stop is rejected";
  EXPECT_EQ(TitleLabel(*result), "Temporary relation");
}

struct RefusedCase {
  const char* rightBuiltin;
  const char* operatorName;
  const char* message;
};

// The left operand stays nums while each case swaps the right built-in and the operator. The error
// text must reach both the prompter and the log, and no result dialog may be added.
TEST_F(WorkbenchTest, OperatorsRefusingTheirOperandsShowAnErrorBox) {
  const RefusedCase cases[] = {
      {"lessthan", "composition", "Accessor missing for right operand in composition."},
      {"sqrt", "union", "Generator missing for operand in union."},
  };
  Store("nums", {{"a", "1"}});
  ChooseConcrete(*OperandAt(0), "nums");
  for (const RefusedCase& c : cases) {
    // Cleared per case, so the count below sees only this case's prompt.
    prompts_.shown.clear();
    ChooseAbstract(*OperandAt(400), c.rightBuiltin);
    ChooseOperator(*view_->operatorDlg, c.operatorName);
    PumpUntil([&] { return ApplyEnabled(); });
    Press(*view_->operatorDlg, OperatorDlg::idApply);
    PumpUntil([&] { return !prompts_.shown.empty(); });
    ASSERT_EQ(prompts_.shown.size(), 1u) << c.operatorName;
    EXPECT_EQ(prompts_.shown[0].text, c.message);
    EXPECT_EQ(prompts_.shown[0].icon, Prompter::Icon::Error);
    EXPECT_NE(log_.str().find(std::string(c.message) + "\n"), std::string::npos);
    EXPECT_EQ(Operands().size(), 2u) << "no result dialog";
  }
}

TEST_F(WorkbenchTest, NewOperandDialogGoesRightOfTheRightmostOrIsRefused) {
  Command(Cmd::NewOperandDialog);
  Pump();
  ASSERT_NE(OperandAt(600), nullptr);
  // At 700 wide, the slot right of the dialog at 600 no longer fits, so the second command is
  // refused.
  frame_->SetClientSize(700, 500);
  Pump();
  Command(Cmd::NewOperandDialog);
  // Checked without pumping: the error box is raised during the command itself.
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_EQ(prompts_.shown[0].text,
            "There is no space to show the result.\nTry enlarging the main window.");
  EXPECT_EQ(prompts_.shown[0].icon, Prompter::Icon::Error);
  EXPECT_EQ(Operands().size(), 3u);
}

TEST_F(WorkbenchTest, NearerEmptyOperandHidesAFartherOne) {
  Store("nums", {{"a", "1"}});
  ChooseConcrete(*OperandAt(400), "nums");
  ChooseConcrete(*OperandAt(0), "nums");
  PumpUntil([&] { return ApplyEnabled(); });
  ASSERT_TRUE(ApplyEnabled());
  // An empty dialog at 100 lies between the left operand at 0 and the operator at 200; the view
  // then clears leftRel and Apply goes off.
  view_->NewOperandDialog(100);
  PumpUntil([&] { return !ApplyEnabled(); });
  EXPECT_EQ(view_->leftRel, nullptr);
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(WorkbenchTest, EscapeClosesTheOperatorDialogAndTheCommandReopensIt) {
  auto* checkBuiltin = dynamic_cast<check*>(FindAbstract("check"));
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  // Escape reaches the dialog as a char hook event, which is processed before any control sees the
  // key.
  view_->operatorDlg->GetEventHandler()->ProcessEvent(escape);
  PumpUntil([&] { return view_->operatorDlg == nullptr; });
  EXPECT_EQ(view_->operatorDlg, nullptr);
  EXPECT_EQ(checkBuiltin->dialog, nullptr);
  const tpair p{env.vocab->Encode("a"), env.vocab->Encode("b")};
  // Without its dialog, the check built-in answers false instead of asking.
  EXPECT_FALSE(checkBuiltin->Test(&p, 0)) << "no question without the dialog";
  EXPECT_TRUE(Enabled(Cmd::OperatorDialog));
  Command(Cmd::OperatorDialog);
  Pump();
  ASSERT_NE(view_->operatorDlg, nullptr);
  // Reopened in the gap between the dialog at 0 and the one at 400.
  EXPECT_EQ(Offset(*view_->operatorDlg).x, 200) << "the gap right of the dialog at 0";
  EXPECT_EQ(checkBuiltin->dialog, &view_->operatorDlg->check);
}

TEST_F(WorkbenchTest, ClosingAnOperandDialogRemovesItAndItsEntryLink) {
  auto* entryBuiltin = dynamic_cast<entry*>(FindAbstract("entry"));
  OperandDlg* left = OperandAt(0);
  // Binds the entry built-in to the left dialog's model, so closing that dialog must unbind it.
  LinkEntryDialog(left->model);
  ASSERT_EQ(entryBuiltin->dialog, &left->model);
  left->Close();
  // The removal completes through posted messages, so the test pumps until one operand is left.
  PumpUntil([&] { return Operands().size() == 1; });
  EXPECT_EQ(Operands().size(), 1u);
  EXPECT_EQ(entryBuiltin->dialog, nullptr);
  EXPECT_EQ(view_->leftRel, nullptr);
}

TEST_F(WorkbenchTest, DatabaseChangedMessageMarksTheDatabase) {
  PostUserMessage(*view_, UM_DB_CHANGED);
  // PostUserMessage only queues the message; the flag changes at the next pump.
  EXPECT_FALSE(view_->database.dbChanged) << "handled only after the sender returns";
  Pump();
  EXPECT_TRUE(view_->database.dbChanged);
}

}  // namespace

namespace {

// File > New replaces the store: the dialogs show only what the new store
// gives, the operands point into the dialogs' new relations and Apply of
// the operator dialog is offered again only for relations there are.
TEST_F(WorkbenchTest, NewLeavesNoDialogWithTheOldStoresPairs) {
  Store("parent", {{"anna", "bert"}, {"bert", "carl"}});
  OperandDlg& left = *OperandAt(0);
  OperandDlg& right = *OperandAt(400);
  ChooseConcrete(left, "parent");
  ChooseAbstract(right, "lessthan");
  PumpUntil([&] { return ApplyEnabled(); });
  ASSERT_EQ(Rows(left).size(), 2u);

  // New runs synchronously, so the checks below need no pump.
  Command(Cmd::New);
  EXPECT_EQ(Rows(left), Pairs{});
  EXPECT_EQ(TitleLabel(left), "Select relation");
  EXPECT_EQ(left.model.Relation(), nullptr);
  // The built-in is bound again; only the stored relation is gone.
  ASSERT_NE(right.model.Relation(), nullptr);
  EXPECT_EQ(view_->leftRel, nullptr);
  // rightRel points to the relation the right dialog holds after New, not to the one it held
  // before.
  EXPECT_EQ(view_->rightRel, right.model.relation.get());
  EXPECT_FALSE(ApplyEnabled());

  // A store that has the name again shows its own pairs.
  Store("parent", {{"dora", "emil"}});
  // Choosing the name again reads the new store's pairs.
  ChooseConcrete(left, "parent");
  EXPECT_EQ(Rows(left), (Pairs{{"dora", "emil"}}));
}

}  // namespace
