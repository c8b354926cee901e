// The workbench part of NorekView: its dialogs, their slots, the operands
// of the operator dialog, the results and the user messages.
#include <wx/dataview.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <vector>

#include "BuiltinLinks.h"
#include "Canvas.h"
#include "Commands.h"
#include "DialogPlacement.h"
#include "GroupCallout.h"
#include "NorekView.h"
#include "OperandDlg.h"
#include "OperatorApplication.h"
#include "OperatorDlg.h"
#include "Prompter.h"
#include "ScriptLink.h"
#include "ScriptResult.h"
#include "UserMessages.h"
#include "WorkbenchPresenter.h"
#include "WxText.h"

int NorekView::operandCounter = 0;

namespace {

// The top of the slots below the main window's top edge: at least this,
// and this far below its menu bar and toolbar.
constexpr int kDialogTop = 50;
constexpr int kBelowToolbar = 2;
// More than any title bar, menu bar and toolbar take: a value above it is
// taken while the main window is being laid out.
constexpr int kHighestSlotTop = 200;

// The view's windows as the presenter of the workbench model: plain
// messages in message boxes, results in new operand dialogs.
class ViewPresenter : public WorkbenchPresenter {
 public:
  explicit ViewPresenter(NorekView& view) : view_(view) {}
  void ShowMessage(const String& text, Prompter::Icon icon) override {
    PrompterMessages().ShowMessage(text, icon);
  }
  OperandModel* ShowResult(const BinaryRelation& r, bool activate) override {
    OperandDlg* shown = view_.ShowResult(r, activate);
    return shown ? &shown->model : nullptr;
  }

 private:
  NorekView& view_;
};

// Every dialog of the list, in list order.
std::vector<const OperData*> Records(const List<OperData>& dialogs) {
  std::vector<const OperData*> out;
  for (List<OperData>::Iter it(dialogs); !it.AtEnd(); it.Next()) out.push_back(&it.Get());
  return out;
}

// Every dialog of the list with its left edge on the screen, in list order.
std::vector<PlacedDialog> Placed(const List<OperData>& dialogs) {
  std::vector<PlacedDialog> out;
  for (const OperData* d : Records(dialogs)) out.push_back({d->id, d->dlg->GetPosition().x});
  return out;
}

}  // namespace

NorekView::~NorekView() {
  scriptOwner_.reset();
  script = nullptr;
  leftRel = rightRel = nullptr;
  operatorDlg = nullptr;
  dialogs = List<OperData>();
}

void NorekView::BindWorkbench() {
  BindGraphCommand();
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        if (const int s = FindFreeSlot()) NewOperandDialog(s);
      },
      Cmd::NewOperandDialog);
  Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        if (const int s = FindFreeSlot()) NewOperatorDialog(s);
      },
      Cmd::OperatorDialog);
  Bind(
      wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(operatorDlg == nullptr); },
      Cmd::OperatorDialog);
  Bind(
      wxEVT_MENU, [this](wxCommandEvent&) { OpenScriptDialog(); }, Cmd::ScriptDialog);
  Bind(
      wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(HasScriptDialogMaker()); },
      Cmd::ScriptDialog);

  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent&) { UpdateOperands(); }, UM_OPERAND_CHANGED);
  Bind(
      EVT_USER_MESSAGE,
      [this](UserMessageEvent& e) {
        RemoveDialog(static_cast<int>(e.WParam()));
        UpdateOperands();
      },
      UM_OPERAND_CLOSED);
  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent& e) { ApplyOperator(e.Apply()); }, UM_APPLY);
  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent&) { OnOperatorClosed(); }, UM_OPERATOR_CLOSED);
  Bind(
      EVT_USER_MESSAGE,
      [this](UserMessageEvent&) {
        database.dbChanged = true;
        FollowStoreChanges();
        FollowPairChanges();
      },
      UM_DB_CHANGED);
  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent&) { OnScriptClosed(); }, UM_SCRIPT_CLOSED);
  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent&) { OnScriptResult(); }, UM_SCRIPT_RESULT);
}

int NorekView::SlotTop() const {
  const wxWindow* frame = wxGetTopLevelParent(const_cast<NorekView*>(this));
  const int least = frame->GetPosition().y + kDialogTop;
  if (!IsShownOnScreen()) return least;
  // The work area's top on the screen, just below the menu bar and the
  // toolbar, as the window system has it now. The frame's outer size would
  // count the title bar only once the window manager has told it.
  return std::max(least, ClientToScreen(wxPoint(0, 0)).y + kBelowToolbar);
}

int NorekView::SlotTopFromFrame() const {
  return SlotTop() - wxGetTopLevelParent(const_cast<NorekView*>(this))->GetPosition().y;
}

void NorekView::FollowSlotTop() {
  // Sizes are sound only once the dialogs are up and the view has a work area.
  if (!startupDialogs_.empty() || !IsShownOnScreen() || GetClientSize().y <= 0) return;
  const int top = SlotTopFromFrame();
  if (top == slotTop_ || top > kHighestSlotTop) return;
  for (const OperData* d : Records(dialogs)) {
    d->dlg->Move(d->dlg->GetPosition() + wxPoint(0, top - slotTop_));
    if (d->id != 0) static_cast<OperandDlg&>(*d->dlg).FollowSlot();
  }
  slotTop_ = top;
}

void NorekView::PlaceDialog(wxDialog& d, int x, int y) {
  wxPoint at(x, y);
  if (const wxWindow* owner = d.GetParent()) at += owner->GetPosition();
  d.Move(at);
}

void NorekView::ShowInSlot(wxDialog& d, int x, bool activate) {
  // Placed before it is shown: a window manager places a window that is
  // being shown by its own rules.
  const wxWindow* frame = wxGetTopLevelParent(this);
  d.Move(frame->GetPosition().x + x, SlotTop());
  // A box that waits for an answer keeps the keyboard.
  if (activate && !modals_.AnyOpen())
    d.Show();
  else
    d.ShowWithoutActivating();
  // Sized once it is up: a window manager also places a new window by its
  // own rules when it is shown with another size than it was made with.
  if (auto* operand = dynamic_cast<OperandDlg*>(&d)) {
    const int frameHeight = WindowManagerFrameHeight();
    operand->CallAfter([=] { operand->SizeForSlot(frameHeight); });
  }
}

int NorekView::WindowManagerFrameHeight() const {
  const auto* frame = wxDynamicCast(wxGetTopLevelParent(const_cast<NorekView*>(this)), wxFrame);
  if (!frame || !IsShownOnScreen()) return 0;
  // The main window's outer height less what lies inside its frame: the
  // bars, the work area and the status bar.
  int inside = GetClientSize().y;
  if (const wxWindow* menu = frame->GetMenuBar(); menu && menu->IsShown())
    inside += menu->GetSize().y;
  if (const wxWindow* tools = frame->GetToolBar(); tools && tools->IsShown())
    inside += tools->GetSize().y;
  if (const wxWindow* status = frame->GetStatusBar(); status && status->IsShown())
    inside += status->GetSize().y;
  return std::max(0, frame->GetSize().y - inside);
}

OperandDlg* NorekView::MakeOperandDialog() {
  auto* dlg = new OperandDlg(wxGetTopLevelParent(this), *this, database.Store(), ++operandCounter);
  dialogs.Prepend(new OperData(dlg, dlg->model.id));
  return dlg;
}

OperatorDlg* NorekView::MakeOperatorDialog() {
  auto* dlg = new OperatorDlg(wxGetTopLevelParent(this), *this, database.Store());
  operatorDlg = dlg;
  dialogs.Prepend(new OperData(dlg, 0));
  LinkCheckDialog(dlg->check);
  return dlg;
}

void NorekView::ShowStartupDialogs() {
  originX = wxGetTopLevelParent(this)->GetPosition().x;
  for (const auto& [id, slot] : startupDialogs_)
    for (const OperData* d : Records(dialogs))
      if (d->id == id) ShowInSlot(*d->dlg, slot);
  startupDialogs_.clear();
  slotTop_ = SlotTopFromFrame();
  // A move reported by the window system posts this too; a platform that
  // reports no move of a new window still has its operands recomputed.
  PostUserMessage(*this, UM_OPERAND_CHANGED, 0);
}

void NorekView::NewOperandDialog(int x, bool activate) {
  OperandDlg* dlg = MakeOperandDialog();
  ShowInSlot(*dlg, x, activate);
  PostUserMessage(*this, UM_OPERAND_CHANGED, dlg->model.id);
}

void NorekView::NewOperatorDialog(int x) {
  ShowInSlot(*MakeOperatorDialog(), x);
  PostUserMessage(*this, UM_OPERAND_CHANGED, 0);
}

void NorekView::OpenScriptDialog() {
  if (script) return;
  ScriptLink* made = MakeScriptDialog(*wxGetTopLevelParent(this), *this);
  if (!made) return;
  script = made;
  made->UseDatabase(database);
  scriptOwner_ = OwnDialog(&made->Window());
  PlaceDialog(made->Window(), 100, GetSize().y - 100);
  made->Window().Show();
}

int NorekView::FindFreeSlot() {
  ViewPresenter presenter(*this);
  return PlaceNewDialog(Placed(dialogs), originX, GetClientSize().x, presenter).value_or(0);
}

void NorekView::UpdateOperands() {
  // Without an operator dialog there are no operands: pointers kept from
  // before could outlive the dialogs they point into.
  leftRel = rightRel = nullptr;
  if (!operatorDlg) return;
  const ChosenOperands chosen = ChooseOperandDialogs(Placed(dialogs));
  if (chosen.left) leftRel = OperandDialog(*chosen.left)->model.relation.get();
  if (chosen.right) rightRel = OperandDialog(*chosen.right)->model.relation.get();
  operatorDlg->EnableApply(leftRel && rightRel);
}

void NorekView::RemoveDialog(int id) {
  for (List<OperData>::Iter it(dialogs.Detach()); !it.AtEnd(); it.Next()) {
    if (it.Get().id != id) continue;
    it.Remove();
    return;
  }
}

void NorekView::ApplyOperator(const ApplyRequest& request) {
  if (!leftRel || !rightRel) return;
  const String filterName = operatorDlg ? operatorDlg->model.filterName : String();
  ViewPresenter presenter(*this);
  ::ApplyOperator(request, *leftRel->relation, *rightRel->relation, filterName, presenter);
}

OperandDlg* NorekView::ShowResult(const BinaryRelation& r, bool activate) {
  const int s = FindFreeSlot();
  if (s == 0) return nullptr;
  NewOperandDialog(s, activate);
  OperandDlg* shown = FrontOperandDialog();
  shown->SetRelation(r);
  return shown;
}

OperandDlg* NorekView::OperandDialog(int id) const {
  for (const OperData* d : Records(dialogs))
    if (d->id == id && id != kOperatorDialogId) return static_cast<OperandDlg*>(d->dlg.get());
  return nullptr;
}

OperandDlg* NorekView::FrontOperandDialog() const {
  if (dialogs.IsEmpty()) return nullptr;
  const OperData& front = dialogs.At(0);
  return front.id == 0 ? nullptr : static_cast<OperandDlg*>(front.dlg.get());
}

void NorekView::FollowStoreChanges() {
  if (!storeWatch_.Replaced()) return;
  for (const OperData* d : Records(dialogs))
    if (d->id != 0) FollowStore(static_cast<OperandDlg&>(*d->dlg).model);
  if (operatorDlg) operatorDlg->RefreshFilters();
  UpdateOperands();
  Refresh();
}

void NorekView::FollowPairChanges() {
  bool changed = false;
  for (const OperData* d : Records(dialogs))
    if (d->id != 0) changed = FollowStoredPairs(static_cast<OperandDlg&>(*d->dlg).model) || changed;
  if (changed) Refresh();
}

void NorekView::DrawGroupCallouts(Canvas& canvas) {
  for (const OperData* d : Records(dialogs)) {
    if (d->id == 0) continue;
    const auto& operand = static_cast<const OperandDlg&>(*d->dlg);
    if (!operand.IsShown()) continue;
    DrawGroupCallout(canvas, *this, operand);
  }
}

void NorekView::OnOperatorClosed() {
  operatorDlg = nullptr;
  RemoveDialog(0);
  UpdateOperands();
}

void NorekView::OnScriptClosed() {
  if (!script) return;
  script = nullptr;
  scriptOwner_.reset();
}

void NorekView::OnScriptResult() {
  FollowStoreChanges();
  if (!script) return;
  ViewPresenter presenter(*this);
  TakeScriptResult(script->CurrentStatement(), script->Text(), database, presenter);
}
