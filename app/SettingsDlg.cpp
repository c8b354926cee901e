/*
 * Lays out the Settings dialog and keeps its controls as a mirror of a SettingsEdit. Each control
 * event passes the new value to edit_, and then ShowState copies the whole edit state back into
 * every control, so enabling, notes and OK are decided in one place. OK commits edit_ into the
 * record, applies the record to the store and closes the dialog; a failed commit leaves the dialog
 * open with the failure shown.
 */
#include "SettingsDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "HelpMgr.h"
#include "OutcomeBox.h"
#include "PairDialogLayout.h"
#include "Prompter.h"
#include "StartupSettings.h"
#include "WxText.h"

namespace {

// One row of the capacity group: the check box that lets the capacity be
// typed, the capacity and its unit, and the note that tells why a typed
// value is not taken.
void AddCapacityRow(wxWindow* box, wxFlexGridSizer* grid, int checkId, const char* name, int editId,
                    const char* unit, int noteId, wxCheckBox*& check, wxTextCtrl*& edit,
                    wxStaticText*& note) {
  // The controls are children of the static box, which a wxStaticBoxSizer needs as the parent of
  // its contents.
  check = new wxCheckBox(box, checkId, name);
  edit = new wxTextCtrl(box, editId, "");
  note = new wxStaticText(box, noteId, "");
  grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(box, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
  // Four cells per row, matching the four columns of the grid built in the constructor.
  grid->Add(note, 0, wxALIGN_CENTER_VERTICAL);
}

// Any id other than the vocabulary's two maps to the ternary side.
SettingsEdit::Side SideOf(int id) {
  return id == SettingsDlg::idVocabCheck || id == SettingsDlg::idVocabEdit
             ? SettingsEdit::Side::Vocabulary
             : SettingsEdit::Side::Ternary;
}

}  // namespace

SettingsDlg::SettingsDlg(wxWindow* parent, Settings& record)
    : wxDialog(parent, wxID_ANY, "Settings"), record_(record), edit_(record) {
  auto* capacity = new wxStaticBoxSizer(wxVERTICAL, this, "Change dababase capacity");
  // Four columns, with 6 pixels between rows and 8 between columns.
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  wxWindow* capacityBox = capacity->GetStaticBox();
  AddCapacityRow(capacityBox, grid, idVocabCheck, "Vocabulary", idVocabEdit, "pairs", idVocabNote,
                 vocab_.change, vocab_.edit, vocab_.note);
  AddCapacityRow(capacityBox, grid, idTernaryCheck, "Ternary base", idTernaryEdit, "triplets",
                 idTernaryNote, ternary_.change, ternary_.edit, ternary_.note);
  capacity->Add(grid, 0, wxALL, 6);
  fixed_ = new wxCheckBox(capacityBox, idFixedCheck, "Keep these capacities fixed");
  capacity->Add(fixed_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

  auto* macro = new wxStaticBoxSizer(wxVERTICAL, this, "Startup macro");
  wxWindow* macroBox = macro->GetStaticBox();
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  // Starts with the file name that edit_ took from the record.
  macroFile_ = new wxTextCtrl(macroBox, idMacroEdit, ToWxString(edit_.MacroFile()),
                              wxDefaultPosition, wxSize(260, -1));
  fileRow->Add(macroFile_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  fileRow->Add(new wxButton(macroBox, idBrowse, "&Browse..."), 0, wxALIGN_CENTER_VERTICAL);
  macro->Add(fileRow, 0, wxEXPAND | wxALL, 6);
  runAtStartup_ = new wxCheckBox(macroBox, idRunCheck, "Run macro at startup");
  macro->Add(runAtStartup_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

  // Made the default button; ShowState decides whether it is enabled.
  ok_ = new wxButton(this, wxID_OK, "OK");
  ok_->SetDefault();

  auto* groups = new wxBoxSizer(wxVERTICAL);
  groups->Add(capacity, 0, wxEXPAND | wxBOTTOM, 8);
  groups->Add(macro, 0, wxEXPAND);
  LayOutWithButtonColumn(
      *this, groups,
      {ok_, new wxButton(this, wxID_CANCEL, "Cancel"), new wxButton(this, wxID_HELP, "&Help")});
  CentreOnParent();

  ShowState();
  // Bound after the controls got their first values, so that showing the
  // record counts as no change.
  macroFile_->Bind(wxEVT_TEXT, &SettingsDlg::OnMacroText, this);
  Bind(wxEVT_BUTTON, &SettingsDlg::OnBrowse, this, idBrowse);
  Bind(wxEVT_CHECKBOX, &SettingsDlg::OnRunClicked, this, idRunCheck);
  Bind(wxEVT_CHECKBOX, &SettingsDlg::OnChangeClicked, this, idVocabCheck);
  Bind(wxEVT_CHECKBOX, &SettingsDlg::OnChangeClicked, this, idTernaryCheck);
  Bind(wxEVT_CHECKBOX, &SettingsDlg::OnFixedClicked, this, idFixedCheck);
  // Both capacity edits share one handler, which tells the sides apart by the event's id through
  // SideOf.
  vocab_.edit->Bind(wxEVT_TEXT, &SettingsDlg::OnCapacityText, this);
  ternary_.edit->Bind(wxEVT_TEXT, &SettingsDlg::OnCapacityText, this);
  Bind(wxEVT_BUTTON, &SettingsDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &SettingsDlg::OnHelp, this, wxID_HELP);
}

void SettingsDlg::ShowState() {
  for (SettingsEdit::Side side : {SettingsEdit::Side::Vocabulary, SettingsEdit::Side::Ternary}) {
    const CapacityControls& c = side == SettingsEdit::Side::Vocabulary ? vocab_ : ternary_;
    c.change->SetValue(edit_.Changing(side));
    // Compared first so that a value the person is typing is not rewritten, which would move the
    // caret; ChangeValue sends no text event, so the edit's handler is not entered again.
    if (ToNorekString(c.edit->GetValue()) != edit_.CapacityText(side))
      c.edit->ChangeValue(ToWxString(edit_.CapacityText(side)));
    // The edit follows its check box: while the box is unchecked, the capacity shown cannot be
    // typed over.
    c.edit->Enable(edit_.Changing(side));
    c.note->SetLabel(ToWxString(edit_.CapacityNote(side)));
  }
  fixed_->SetValue(edit_.FixedCapacities());
  if (ToNorekString(macroFile_->GetValue()) != edit_.MacroFile())
    macroFile_->ChangeValue(ToWxString(edit_.MacroFile()));
  runAtStartup_->SetValue(edit_.RunAtStartup());
  // Whether the switch can be used at all is decided by edit_ from the rest of the state.
  runAtStartup_->Enable(edit_.RunEnabled());
  ok_->Enable(edit_.OkEnabled());
}

void SettingsDlg::OnMacroText(wxCommandEvent&) {
  edit_.MacroFileTyped(ToNorekString(macroFile_->GetValue()));
  ShowState();
}

void SettingsDlg::OnBrowse(wxCommandEvent&) {
  String path;
  // A cancelled file chooser leaves edit_ and the controls untouched.
  if (!ChooseFile("Startup macro", false, ".txt", String(), kTextFileFilter, path)) return;
  edit_.MacroFileChosen(path);
  ShowState();
}

void SettingsDlg::OnRunClicked(wxCommandEvent&) {
  edit_.RunAtStartupClicked(runAtStartup_->GetValue());
  ShowState();
}

void SettingsDlg::OnChangeClicked(wxCommandEvent& event) {
  const SettingsEdit::Side side = SideOf(event.GetId());
  edit_.ChangeClicked(side, event.IsChecked());
  ShowState();
  // Focus moves only after ShowState has enabled the edit, since a disabled control cannot take
  // it.
  if (event.IsChecked())
    (side == SettingsEdit::Side::Vocabulary ? vocab_ : ternary_).edit->SetFocus();
}

void SettingsDlg::OnCapacityText(wxCommandEvent& event) {
  const SettingsEdit::Side side = SideOf(event.GetId());
  const CapacityControls& c = side == SettingsEdit::Side::Vocabulary ? vocab_ : ternary_;
  // The text is read from the control of the side the event came from.
  edit_.CapacityTyped(side, ToNorekString(c.edit->GetValue()));
  ShowState();
}

void SettingsDlg::OnFixedClicked(wxCommandEvent&) {
  edit_.FixedClicked(fixed_->GetValue());
  ShowState();
}

void SettingsDlg::OnOk(wxCommandEvent&) {
  // Only a successful Commit reaches ApplySettings and EndModal; a failure is shown and the dialog
  // stays open for another try.
  const Outcome written = edit_.Commit(record_);
  if (!written.Succeeded()) {
    ShowOutcome(written);
    return;
  }
  // The store follows the new capacities at once, not only at the next
  // start.
  ApplySettings(record_);
  EndModal(wxID_OK);
}

void SettingsDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help("Settings"); }
