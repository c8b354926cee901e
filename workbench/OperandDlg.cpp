#include "OperandDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <new>

#include "DBError.h"
#include "EntryDlg.h"
#include "ErrorReport.h"
#include "GraphWindow.h"
#include "HelpMgr.h"
#include "MacroCommands.h"
#include "OutcomePresentation.h"
#include "PairEditDlg.h"
#include "PairListCtrl.h"
#include "Prompter.h"
#include "RelsaveDlg.h"
#include "SlotSearch.h"
#include "TitleBar.h"
#include "UserMessages.h"
#include "WordRows.h"
#include "WxText.h"

namespace {

// The pair list's colours: background, row text.
const wxColour kListBackground(220, 220, 255);
const wxColour kListText(10, 42, 120);

// The list's smallest size, and the height it opens with when the main
// window has room for it. The list is the part that gives up height when
// the main window has little: its least height is two rows.
constexpr int kListWidth = 176;
constexpr int kListMinHeight = 40;
constexpr int kListOpenHeight = 300;
// Room a drop-down box takes beside the text it shows (button, frame).
constexpr int kBoxChrome = 44;
// A new dialog is never wider than this, so that dialogs in neighbouring
// slots do not cover each other.
constexpr int kOpenWidthBound = kSlotStep - 4;

OperandDlg* lastActive = nullptr;

}  // namespace

OperandDlg::OperandDlg(wxWindow* parent, wxWindow& view, Environment& store, int id)
    : wxDialog(parent, wxID_ANY, "Operand", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model(id, *this, store),
      view_(view) {
  SetFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
  BuildControls();
  abstract_->Set(ToWxStrings(OperandModel::AbstractNames()));
  // The toolkit opens no drop-down of an empty box, so the stored names are
  // there from the start; each drop-down brings them up to date.
  model.FillConcreteList();
  ShowMembers();

  // The names are brought up to date before the box can drop down too:
  // the toolkit shows a list changed while it drops down only the next time.
  const auto refreshNames = [this](wxEvent& e) {
    e.Skip();
    model.FillConcreteList();
    ShowConcreteNames();
  };
  concrete_->Bind(wxEVT_COMBOBOX_DROPDOWN, refreshNames);
  concrete_->Bind(wxEVT_ENTER_WINDOW, refreshNames);
  concrete_->Bind(wxEVT_SET_FOCUS, refreshNames);
  Bind(wxEVT_ACTIVATE, refreshNames);
  concrete_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const String name = ToNorekString(concrete_->GetStringSelection());
    typed_ = "";
    Guarded("Choose relation", [&] { model.ChooseConcrete(name); });
  });
  concrete_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnConcreteTyped(); });
  concrete_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnConcreteEnter(); });
  abstract_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const String name = ToNorekString(abstract_->GetStringSelection());
    Guarded("Choose relation", [&] { model.ChooseAbstract(name); });
  });
  operateOn_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const String entry = ToNorekString(operateOn_->GetStringSelection());
    Guarded("Operate", [&] { model.OnOperateOn(entry); });
  });
  const struct {
    int id;
    const char* what;
    void (OperandModel::*action)();
  } buttons[] = {{idInvert, "Invert", &OperandModel::OnInvert},
                 {idSave, "Save", &OperandModel::OnSave}};
  for (const auto& b : buttons)
    Bind(
        wxEVT_BUTTON, [this, b](wxCommandEvent&) { Guarded(b.what, [&] { (model.*b.action)(); }); },
        b.id);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Guarded("Project", [&] { model.OnProject(ProjectionSide::Left); });
      },
      idProjectLeft);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent&) {
        Guarded("Project", [&] { model.OnProject(ProjectionSide::Right); });
      },
      idProjectRight);
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { HelpMgr::Help("Operand"); }, idHelp);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OpenGraph(); }, idGraph);
  Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& e) {
    e.Skip();
    if (e.GetActive()) lastActiveId = model.id;
  });
  pairs_->onSelectionChanged = [this] { OnSelectRow(); };
  pairs_->onActivated = [this](std::size_t row) {
    Guarded("Edit pair", [&] { model.EditPair(static_cast<int>(row)); });
  };
  pairs_->onHeaderClicked = [this](unsigned column) {
    Guarded("Sort", [&] { model.SortByColumn(static_cast<int>(column)); });
  };
  pairs_->onCopy = [this] { CopyPairs(); };
  // The first size that counts the window manager's frame lets the dialog
  // take its slot's height again, now from the frame it really has.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    if (settling_ && FrameKnown())
      CallAfter([this] {
        if (settling_) FitToSlot();
      });
  });
  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent&) { OnEntryAdd(); }, UM_ENTRY_ADD);
  Bind(wxEVT_CLOSE_WINDOW, &OperandDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &OperandDlg::OnCharHook, this);
  Bind(wxEVT_MOVE, &OperandDlg::OnMove, this);
  Bind(wxEVT_ACTIVATE, &OperandDlg::OnActivate, this);
}

OperandDlg::~OperandDlg() {
  if (lastActive == this) lastActive = nullptr;
}

OperandDlg* OperandDlg::LastActive() { return lastActive; }

void OperandDlg::BuildControls() {
  title_ = new wxStaticText(this, idTitle, "", wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  concrete_ = new wxComboBox(this, idConcrete, "", wxDefaultPosition, wxSize(86, -1),
                             wxArrayString(), wxTE_PROCESS_ENTER);
  concrete_->SetName("Concrete");
  abstract_ = new wxChoice(this, idAbstract, wxDefaultPosition, wxSize(86, -1));
  abstract_->SetName("Abstract");
  pairs_ = new PairListCtrl(this, idPairs, model.rows, wxSize(kListWidth, kListMinHeight),
                            kListBackground, kListText);
  projectLeft_ = new wxButton(this, idProjectLeft, "&Project");
  projectRight_ = new wxButton(this, idProjectRight, "Project");
  save_ = new wxButton(this, idSave, "&Save...");
  invert_ = new wxButton(this, idInvert, "&Invert");
  operateOn_ = new wxChoice(this, idOperateOn);
  operateOn_->SetName("Operate on relation");
  size_ = new wxStaticText(this, idSize, "", wxDefaultPosition, wxSize(50, -1),
                           wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);
  size_->SetName("Size");
  auto* help = new wxButton(this, idHelp, "&Help");
  auto* graph = new wxButton(this, idGraph, "&Graph...");

  auto* names = new wxFlexGridSizer(2, 2, 0, 4);
  names->AddGrowableCol(0);
  names->AddGrowableCol(1);
  names->Add(new wxStaticText(this, wxID_ANY, "Concrete"));
  names->Add(new wxStaticText(this, wxID_ANY, "Abstract"));
  names->Add(concrete_, 1, wxEXPAND);
  names->Add(abstract_, 1, wxEXPAND);

  auto* projects = new wxBoxSizer(wxHORIZONTAL);
  projects->Add(projectLeft_, 1, wxRIGHT, 4);
  projects->Add(projectRight_, 1);
  auto* edits = new wxBoxSizer(wxHORIZONTAL);
  edits->Add(save_, 1, wxRIGHT, 4);
  edits->Add(invert_, 1);
  // Two buttons a row, as above: the dialog stays narrow enough for its slot.
  auto* others = new wxBoxSizer(wxHORIZONTAL);
  others->Add(graph, 1, wxRIGHT, 4);
  others->Add(help, 1);

  auto* operate = new wxBoxSizer(wxHORIZONTAL);
  auto* operateLabels = new wxBoxSizer(wxVERTICAL);
  operateLabels->Add(new wxStaticText(this, wxID_ANY, "Operate"));
  operateLabels->Add(new wxStaticText(this, wxID_ANY, "on relation"));
  operate->Add(operateLabels, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  operate->Add(operateOn_, 1, wxALIGN_CENTRE_VERTICAL);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, wxID_ANY, "Size"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  bottom->Add(size_, 0, wxALIGN_CENTRE_VERTICAL);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(title_, 0, wxEXPAND | wxALL, 4);
  top->Add(names, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(pairs_, 1, wxEXPAND | wxALL, 4);
  top->Add(projects, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(edits, 0, wxEXPAND | wxALL, 4);
  top->Add(others, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(operate, 0, wxEXPAND | wxALL, 4);
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  SetSizerAndFit(top);
}

void OperandDlg::ShowMembers() {
  title_->SetLabel(ToWxString(model.title));
  SetTitle("Operand: " + ToWxString(model.title));
  ShowConcreteNames();
  SelectText(*abstract_, model.abstractName);

  // Rows that did not change keep their selection and scroll position.
  if (shownRows_ != model.rows.GetStamp()) {
    pairs_->RowsChanged();
    shownRows_ = model.rows.GetStamp();
  }
  if (model.selectedRow < 0) pairs_->UnselectAll();
  size_->SetLabel(ToWxString(model.sizeText));

  operateOn_->Set(ToWxStrings(model.operateOnEntries));
  SelectText(*operateOn_, model.operateOn);
  const bool hasRelation = model.Relation() != nullptr;
  for (wxButton* b : {invert_, save_, projectLeft_, projectRight_}) b->Enable(hasRelation);
  if (graph_) graph_->Follow();
}

void OperandDlg::ShowConcreteNames() {
  // While the person types, the box lists the names that begin with the
  // text; otherwise it lists from the first name and shows the choice.
  const wxArrayString listed = ToWxStrings(model.ConcreteNamesFrom(typed_, kListedNames));
  const wxString text = concrete_->GetValue();
  const long at = concrete_->GetInsertionPoint();
  if (concrete_->GetStrings() != listed) {
    // Set empties the text field too, which is no typing.
    listing_ = true;
    concrete_->Set(listed);
    concrete_->ChangeValue(text);
    concrete_->SetInsertionPoint(at);
    listing_ = false;
  }
  if (typed_.Length() > 0) return;
  const int chosen = FindText(*concrete_, model.concreteName);
  if (chosen != wxNOT_FOUND) {
    concrete_->SetSelection(chosen);
  } else if (concrete_->GetValue() != ToWxString(model.concreteName)) {
    concrete_->ChangeValue(ToWxString(model.concreteName));
  }
}

void OperandDlg::OnConcreteTyped() {
  // Picking a listed name also changes the text; the pick itself follows.
  if (listing_ || concrete_->GetSelection() != wxNOT_FOUND) return;
  // Typing starts from the names stored now.
  if (typed_.Length() == 0) model.FillConcreteList();
  typed_ = ToNorekString(concrete_->GetValue());
  // The list is changed once the toolkit is done with the keystroke.
  CallAfter([this] { ShowConcreteNames(); });
}

void OperandDlg::OnConcreteEnter() {
  model.FillConcreteList();
  const String name = model.FindConcreteName(ToNorekString(concrete_->GetValue()));
  if (name.Length() == 0) {
    wxBell();
    return;
  }
  typed_ = "";
  Guarded("Choose relation", [&] { model.ChooseConcrete(name); });
}

void OperandDlg::SizeForSlot(int frameHeight) {
  frameGuess_ = frameHeight;
  settling_ = true;
  FitToSlot();
}

void OperandDlg::FollowSlot() {
  if (GetClientSize() == fitted_) FitToSlot();
}

bool OperandDlg::FrameKnown() const { return GetSize().y > GetClientSize().y; }

void OperandDlg::FitToSlot() {
  int widestName = 0;
  for (const wxArrayString& names : {concrete_->GetStrings(), abstract_->GetStrings()})
    for (const wxString& name : names)
      widestName = std::max(widestName, concrete_->GetTextExtent(name).x);
  // Sizes are taken for the client area: what the window manager's frame
  // adds is known only once it has framed the dialog, and until then
  // frameGuess_ stands for its height.
  const bool known = FrameKnown();
  const wxSize frame = known ? GetSize() - GetClientSize() : wxSize(0, frameGuess_);
  const wxSize least = GetSizer()->GetMinSize();
  // The two boxes share the width, each with its name and its button; the
  // title bar shows the title beside its icon and boxes.
  const int wanted = std::max(2 * (widestName + kBoxChrome) + 3 * 4, TitleBarWidth(*this));
  const int width = std::max(least.x, std::min(wanted, kOpenWidthBound) - frame.x);
  // The list opens at kListOpenHeight; `least` holds it at its own least.
  int height = least.y + kListOpenHeight - pairs_->GetMinSize().y;
  // The frame ends no lower than the main window's frame when there is
  // room for every row of controls above it.
  const wxWindow& main = *GetParent();
  const int room = main.GetPosition().y + main.GetSize().y - GetPosition().y - frame.y;
  if (room >= least.y) height = std::min(height, room);
  fitted_ = wxSize(width, height);
  SetClientSize(fitted_);
  if (known) settling_ = false;
}

wxString OperandDlg::CellText(unsigned row, unsigned column) const {
  return pairs_->CellText(row, column);
}

int OperandDlg::RowTop(int row) const { return pairs_->RowTop(static_cast<std::size_t>(row)); }

std::vector<std::size_t> OperandDlg::SelectedRows() const {
  const PairListState& list = pairs_->State();
  const std::size_t count = list.SelectedCount();
  // Every row selected reads as none: both copy the whole list.
  if (count == 0 || count == model.rows.size()) return {};
  return list.SelectedRows();
}

int OperandDlg::FirstSelectedRow() const {
  return static_cast<int>(pairs_->State().FirstSelected());
}

void OperandDlg::CopyPairs() {
  if (!CanCopy()) return;
  wxBusyCursor busy;
  const std::optional<std::string> text = model.rows.Lines(SelectedRows(), kMaxCopyBytes);
  if (!text) {
    ShowMessage("The pairs are too many for the clipboard.", Prompter::Icon::Error);
    return;
  }
  wxClipboardLocker locked;
  if (!locked) return;
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text->data(), text->size())));
}

void OperandDlg::SelectAllPairs() {
  pairs_->SelectAll();
  model.selectedRow = FirstSelectedRow();
  view_.Refresh();
}

template <class Action>
void OperandDlg::Guarded(const char* what, Action action) {
  lastActive = this;
  try {
    action();
  } catch (const DBError& e) {
    ReportActionError(e, what, *this);
    model.Refresh();
    PostOperandChanged();
  } catch (const std::bad_alloc&) {
    PresentOutcome(ReportMemory(what), *this);
    model.Refresh();
    PostOperandChanged();
  }
}

void OperandDlg::ShowMessage(const String& text, Prompter::Icon icon) {
  PrompterMessages().ShowMessage(text, icon);
}

void OperandDlg::PostOperandChanged() { PostUserMessage(view_, UM_OPERAND_CHANGED, model.id); }

void OperandDlg::PostDatabaseChanged() { PostUserMessage(view_, UM_DB_CHANGED); }

void OperandDlg::InvalidateView() { view_.Refresh(); }

void OperandDlg::RunEntryDialog() {
  // Each Add hands over the pair it read: a second Add before the first
  // message is handled must not take the first pair's place.
  EntryDlg* running = nullptr;
  EntryDlg entry(this, [this, &running] {
    enteredPairs_.emplace_back(running->leftText, running->rightText);
    PostUserMessage(*this, UM_ENTRY_ADD);
  });
  running = &entry;
  entry.ShowModal();
  // An Add pressed just before Done is still waiting: it counts. Its
  // message then finds nothing left to add.
  while (!enteredPairs_.empty()) OnEntryAdd();
}

void OperandDlg::OnEntryAdd() {
  if (enteredPairs_.empty()) return;
  const auto [left, right] = enteredPairs_.front();
  enteredPairs_.pop_front();
  Guarded("Enter pair", [&] { model.AddEnteredPair(left, right); });
}

bool OperandDlg::RunEditDialog(String& left, String& right) {
  PairEditDlg edit(this);
  edit.leftText = left;
  edit.rightText = right;
  if (edit.ShowModal() != wxID_OK || !edit.changed) return false;
  left = edit.leftText;
  right = edit.rightText;
  return true;
}

bool OperandDlg::RunSaveDialog(String& name) {
  RelsaveDlg save(name, this);
  if (save.ShowModal() != wxID_OK) return false;
  name = save.name;
  return true;
}

void OperandDlg::OnClose(wxCloseEvent&) {
  if (graph_) graph_->Close();
  model.selectedRow = -1;
  PostUserMessage(view_, UM_OPERAND_CLOSED, model.id);
  view_.Refresh();
  Hide();
}

void OperandDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    Close();
    return;
  }
  event.Skip();
}

void OperandDlg::OnActivate(wxActivateEvent& event) {
  event.Skip();
  if (event.GetActive()) lastActive = this;
}

void OperandDlg::OnMove(wxMoveEvent& event) {
  event.Skip();
  PostOperandChanged();
}

void OperandDlg::OnSelectRow() {
  lastActive = this;
  model.selectedRow = FirstSelectedRow();
  view_.Refresh();
}

int OperandDlg::lastActiveId = 0;

void OperandDlg::OpenGraph() {
  if (graph_ && wxTheApp->IsScheduledForDestruction(graph_)) graph_ = nullptr;
  if (!graph_) graph_ = GraphWindow::Open(*this);
  if (!graph_) return;
  graph_->Show();
  graph_->Raise();
}

void OperandDlg::SelectPairsOf(const String& word) {
  const std::vector<std::size_t> rows = RowsHolding(model.rows, word);
  pairs_->Select(rows);
  if (rows.empty()) {
    model.selectedRow = -1;
  } else {
    pairs_->EnsureVisible(rows.front());
    model.selectedRow = static_cast<int>(rows.front());
  }
  view_.Refresh();
}
