// settingsDlg: the modal dialog of the command "Settings...".
//
// Shows the capacities of the vocabulary and of the ternary base (disabled:
// they cannot be changed here) and the startup macro, whose file and switch
// the person can change. OK is enabled only after a change; it writes the
// settings file and then the record. When the file cannot be written the
// failure is shown and logged, the file and the record stay as they were
// and the dialog stays open. Cancel changes nothing.
//
// The record is not owned; it outlives the dialog. The state of the
// controls is kept in a SettingsEdit.
#pragma once

#include <wx/dialog.h>

#include "SettingsEdit.h"

class wxButton;
class wxCheckBox;
class wxTextCtrl;

class settingsDlg : public wxDialog {
 public:
  // Control identifiers.
  enum {
    ID_VOCAB_CHECK = 1024,
    ID_VOCAB_EDIT = 1025,
    ID_TERNARY_EDIT = 1026,
    ID_TERNARY_CHECK = 1027,
    ID_VOCAB_NOTE = 1028,
    ID_TERNARY_NOTE = 1029,
    ID_BROWSE = 1008,
    ID_RUN_CHECK = 1033,
    ID_MACRO_EDIT = 1035,
  };

  settingsDlg(wxWindow* parent, Settings& record);

 private:
  void OnMacroText(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);
  void OnRunClicked(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  // Puts the state of `edit_` into the controls.
  void ShowState();

  Settings& record_;
  SettingsEdit edit_;
  wxTextCtrl* macroFile_ = nullptr;
  wxCheckBox* runAtStartup_ = nullptr;
  wxButton* ok_ = nullptr;
};
