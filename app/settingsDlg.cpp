/*
 * Builds the settings dialog around a SettingsEdit member. A capacity group shows the record's
 * values with its rows disabled, and a startup-macro group feeds its file text, Browse button and
 * run box into the edit. Each handler passes its change to the edit and then calls ShowState,
 * which copies the edit's name, switch, enabling and OK state back onto the controls. OK commits
 * through the edit and ends the dialog only after the settings file is written.
 */
#include "settingsDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DatabaseDocument.h"
#include "HelpMgr.h"
#include "OutcomeBox.h"
#include "PairDialogLayout.h"
#include "WxText.h"

namespace {

// One row of the capacity group: an unchecked check box, the capacity and
// its unit, all disabled, and an empty note.
void AddCapacityRow(wxWindow* box, wxFlexGridSizer* grid, int checkId, const char* name, int editId,
                    int value, const char* unit, int noteId) {
  auto* check = new wxCheckBox(box, checkId, name);
  // The capacity controls start disabled, and this file binds no handler to them.
  check->Disable();
  auto* edit = new wxTextCtrl(box, editId, wxString::Format("%i", value));
  edit->Disable();
  grid->Add(check, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(box, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(box, noteId, ""), 0, wxALIGN_CENTER_VERTICAL);
}

}  // namespace

// record_ refers to the caller's record, which only the Commit in OnOk changes.
settingsDlg::settingsDlg(wxWindow* parent, Settings& record)
    : wxDialog(parent, wxID_ANY, "Settings"), record_(record), edit_(record) {
  auto* capacity = new wxStaticBoxSizer(wxVERTICAL, this, "Change dababase capacity");
  // Each row has four columns: the check box, the capacity, its unit and its note.
  auto* grid = new wxFlexGridSizer(4, 6, 8);
  wxWindow* capacityBox = capacity->GetStaticBox();
  AddCapacityRow(capacityBox, grid, ID_VOCAB_CHECK, "Vocabulary", ID_VOCAB_EDIT,
                 edit_.VocabCapacity(), "pairs", ID_VOCAB_NOTE);
  AddCapacityRow(capacityBox, grid, ID_TERNARY_CHECK, "Ternary base", ID_TERNARY_EDIT,
                 edit_.TernaryCapacity(), "triplets", ID_TERNARY_NOTE);
  capacity->Add(grid, 0, wxALL, 6);

  auto* macro = new wxStaticBoxSizer(wxVERTICAL, this, "Startup macro");
  wxWindow* macroBox = macro->GetStaticBox();
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  macroFile_ = new wxTextCtrl(macroBox, ID_MACRO_EDIT, ToWxString(edit_.MacroFile()),
                              wxDefaultPosition, wxSize(260, -1));
  fileRow->Add(macroFile_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  fileRow->Add(new wxButton(macroBox, ID_BROWSE, "&Browse..."), 0, wxALIGN_CENTER_VERTICAL);
  macro->Add(fileRow, 0, wxEXPAND | wxALL, 6);
  runAtStartup_ = new wxCheckBox(macroBox, ID_RUN_CHECK, "Run macro at startup");
  macro->Add(runAtStartup_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);

  ok_ = new wxButton(this, wxID_OK, "OK");
  ok_->SetDefault();

  auto* groups = new wxBoxSizer(wxVERTICAL);
  groups->Add(capacity, 0, wxEXPAND | wxBOTTOM, 8);
  groups->Add(macro, 0, wxEXPAND);
  LayOutWithButtonColumn(
      *this, groups,
      {ok_, new wxButton(this, wxID_CANCEL, "Cancel"), new wxButton(this, wxID_HELP, "&Help")});
  CentreOnParent();

  // Sets the run switch, its enabling and OK from the untouched edit, so OK starts off.
  ShowState();
  // Bound after the controls got their first values, so that showing the
  // record counts as no change.
  macroFile_->Bind(wxEVT_TEXT, &settingsDlg::OnMacroText, this);
  Bind(wxEVT_BUTTON, &settingsDlg::OnBrowse, this, ID_BROWSE);
  Bind(wxEVT_CHECKBOX, &settingsDlg::OnRunClicked, this, ID_RUN_CHECK);
  Bind(wxEVT_BUTTON, &settingsDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &settingsDlg::OnHelp, this, wxID_HELP);
}

void settingsDlg::ShowState() {
  // The text is rewritten only when the edit holds another name, as after Browse; ChangeValue
  // sends no wxEVT_TEXT, so OnMacroText does not run again.
  if (ToNorekString(macroFile_->GetValue()) != edit_.MacroFile())
    macroFile_->ChangeValue(ToWxString(edit_.MacroFile()));
  // SetValue sends no wxEVT_CHECKBOX, so OnRunClicked is not called back.
  runAtStartup_->SetValue(edit_.RunAtStartup());
  runAtStartup_->Enable(edit_.RunEnabled());
  ok_->Enable(edit_.OkEnabled());
}

void settingsDlg::OnMacroText(wxCommandEvent&) {
  edit_.MacroFileTyped(ToNorekString(macroFile_->GetValue()));
  ShowState();
}

void settingsDlg::OnBrowse(wxCommandEvent&) {
  String path;
  // A cancelled choice changes nothing.
  if (!ChooseFile("Startup macro", false, ".txt", String(), textFilter, path)) return;
  edit_.MacroFileChosen(path);
  ShowState();
}

void settingsDlg::OnRunClicked(wxCommandEvent&) {
  edit_.RunAtStartupClicked(runAtStartup_->GetValue());
  ShowState();
}

void settingsDlg::OnOk(wxCommandEvent&) {
  const Outcome written = edit_.Commit(record_);
  if (!written.Succeeded()) {
    // After a failed write the dialog stays open, with record_ as it was.
    ShowOutcome(written);
    return;
  }
  // The dialog closes only once the file and the caller's record hold the edits.
  EndModal(wxID_OK);
}

void settingsDlg::OnHelp(wxCommandEvent&) { HelpMgr::Help("Settings"); }
