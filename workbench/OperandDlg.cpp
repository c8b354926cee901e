#include "OperandDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dataview.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <new>

#include "DBError.h"
#include "EntryDlg.h"
#include "ErrorReport.h"
#include "HelpMgr.h"
#include "MacroCommands.h"
#include "OutcomeBox.h"
#include "RelsaveDlg.h"
#include "UserMessages.h"
#include "WxText.h"
#include "editDlg.h"

namespace {

// The pair list's colours: background, row text.
const wxColour kListBackground(220, 220, 255);
const wxColour kListText(10, 42, 120);

constexpr int kListWidth = 176;
constexpr int kListHeight = 150;

// SelectText for the concrete box, whose text field keeps the last choice
// unless it is emptied with the selection.
void SelectText(wxComboBox& box, const String& text) {
  const int at = FindText(box, text);
  box.SetSelection(at);
  if (at == wxNOT_FOUND) box.ChangeValue("");
}

}  // namespace

OperandDlg::OperandDlg(wxWindow* parent, wxWindow& view, int id)
    : wxDialog(parent, wxID_ANY, "Operand"), model(id, *this), view_(view) {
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
    Guarded("Choose relation", [&] { model.ChooseConcrete(name); });
  });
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
      wxEVT_BUTTON, [this](wxCommandEvent&) { Guarded("Project", [&] { model.OnProject(1); }); },
      idProjectLeft);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { Guarded("Project", [&] { model.OnProject(2); }); },
      idProjectRight);
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { HelpMgr::Help("Operand"); }, idHelp);
  pairs_->Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &OperandDlg::OnSelectRow, this);
  pairs_->Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, [this](wxDataViewEvent&) {
    const int row = pairs_->GetSelectedRow();
    Guarded("Edit pair", [&] { model.EditPair(row); });
  });
  pairs_->Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, [this](wxDataViewEvent& e) {
    const int column = e.GetColumn();
    Guarded("Sort", [&] { model.SortByColumn(column); });
  });
  Bind(
      EVT_USER_MESSAGE, [this](UserMessageEvent&) { OnEntryAdd(); }, UM_ENTRY_ADD);
  Bind(wxEVT_CLOSE_WINDOW, &OperandDlg::OnClose, this);
  Bind(wxEVT_CHAR_HOOK, &OperandDlg::OnCharHook, this);
  Bind(wxEVT_MOVE, &OperandDlg::OnMove, this);
}

void OperandDlg::BuildControls() {
  title_ = new wxStaticText(this, idTitle, "", wxDefaultPosition, wxDefaultSize,
                            wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  concrete_ = new wxComboBox(this, idConcrete, "", wxDefaultPosition, wxSize(86, -1),
                             wxArrayString(), wxCB_READONLY);
  concrete_->SetName("Concrete");
  abstract_ = new wxChoice(this, idAbstract, wxDefaultPosition, wxSize(86, -1));
  abstract_->SetName("Abstract");
  pairs_ = new wxDataViewListCtrl(this, idPairs, wxDefaultPosition, wxSize(kListWidth, kListHeight),
                                  wxDV_SINGLE | wxDV_ROW_LINES);
  const int columnWidth = (kListWidth - 3) / 2;
  pairs_->AppendTextColumn(">>", wxDATAVIEW_CELL_INERT, columnWidth, wxALIGN_LEFT);
  pairs_->AppendTextColumn(">>", wxDATAVIEW_CELL_INERT, columnWidth, wxALIGN_LEFT);
  pairs_->SetBackgroundColour(kListBackground);
  pairs_->SetForegroundColour(kListText);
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

  auto* operate = new wxBoxSizer(wxHORIZONTAL);
  auto* operateLabels = new wxBoxSizer(wxVERTICAL);
  operateLabels->Add(new wxStaticText(this, wxID_ANY, "Operate"));
  operateLabels->Add(new wxStaticText(this, wxID_ANY, "on relation"));
  operate->Add(operateLabels, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  operate->Add(operateOn_, 1, wxALIGN_CENTRE_VERTICAL);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(new wxStaticText(this, wxID_ANY, "Size"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  bottom->Add(size_, 0, wxALIGN_CENTRE_VERTICAL);
  bottom->AddStretchSpacer();
  bottom->Add(help);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(title_, 0, wxEXPAND | wxALL, 4);
  top->Add(names, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(pairs_, 1, wxEXPAND | wxALL, 4);
  top->Add(projects, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(edits, 0, wxEXPAND | wxALL, 4);
  top->Add(operate, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  top->Add(bottom, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);
}

void OperandDlg::ShowMembers() {
  title_->SetLabel(ToWxString(model.title));
  SetTitle("Operand: " + ToWxString(model.title));
  ShowConcreteNames();
  SelectText(*abstract_, model.abstractName);

  // Refilling a long list is slow; rows that did not change stay.
  if (shownRows_ != model.rows) {
    pairs_->DeleteAllItems();
    for (const auto& [left, right] : model.rows) {
      wxVector<wxVariant> row;
      row.push_back(ToWxString(left));
      row.push_back(ToWxString(right));
      pairs_->AppendItem(row);
    }
    shownRows_ = model.rows;
  }
  if (model.selectedRow < 0) pairs_->UnselectAll();
  size_->SetLabel(ToWxString(model.sizeText));

  operateOn_->Set(ToWxStrings(model.operateOnEntries));
  SelectText(*operateOn_, model.operateOn);
  const bool hasRelation = model.Relation() != nullptr;
  for (wxButton* b : {invert_, save_, projectLeft_, projectRight_}) b->Enable(hasRelation);
}

void OperandDlg::ShowConcreteNames() {
  const wxArrayString names = ToWxStrings(model.concreteNames);
  if (concrete_->GetStrings() != names) concrete_->Set(names);
  SelectText(*concrete_, model.concreteName);
}

template <class Action>
void OperandDlg::Guarded(const char* what, Action action) {
  try {
    action();
  } catch (const DBError& e) {
    ReportActionError(e, what);
    model.Refresh();
    PostOperandChanged();
  } catch (const std::bad_alloc&) {
    ShowOutcome(ReportMemory(what));
    model.Refresh();
    PostOperandChanged();
  }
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
  editDlg edit(this);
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

void OperandDlg::OnMove(wxMoveEvent& event) {
  event.Skip();
  PostOperandChanged();
}

void OperandDlg::OnSelectRow(wxDataViewEvent&) {
  model.selectedRow = pairs_->GetSelectedRow();
  view_.Refresh();
}
