// SettingsDlg: the modal dialog of the command "Settings...".
//
// Shows the starting capacities of the vocabulary and of the ternary base
// (each can be typed once its box is checked), "Keep these capacities
// fixed", and the startup macro, whose file and switch the person can
// change. OK is enabled only after a change and while the capacities typed
// are taken; it writes the settings file and then the record, and gives the
// store the capacities at once. When the file cannot be written the failure
// is shown and logged, the file and the record stay as they were and the
// dialog stays open. Cancel changes nothing.
//
// The record is not owned; it outlives the dialog. The state of the
// controls is kept in a SettingsEdit.
#pragma once

#include <wx/dialog.h>

#include "SettingsEdit.h"

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class SettingsDlg : public wxDialog {
 public:
  // Control identifiers.
  enum {
    idVocabCheck = 1024,
    idVocabEdit = 1025,
    idTernaryEdit = 1026,
    idTernaryCheck = 1027,
    idVocabNote = 1028,
    idTernaryNote = 1029,
    idFixedCheck = 1030,
    idBrowse = 1008,
    idRunCheck = 1033,
    idMacroEdit = 1035,
  };

  SettingsDlg(wxWindow* parent, Settings& record);

 private:
  void OnMacroText(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);
  void OnRunClicked(wxCommandEvent& event);
  void OnChangeClicked(wxCommandEvent& event);
  void OnCapacityText(wxCommandEvent& event);
  void OnFixedClicked(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  // Puts the state of `edit_` into the controls.
  void ShowState();

  Settings& record_;
  SettingsEdit edit_;
  // The controls of each side of the capacity group.
  struct CapacityControls {
    wxCheckBox* change = nullptr;
    wxTextCtrl* edit = nullptr;
    wxStaticText* note = nullptr;
  };
  CapacityControls vocab_;
  CapacityControls ternary_;
  wxCheckBox* fixed_ = nullptr;
  wxTextCtrl* macroFile_ = nullptr;
  wxCheckBox* runAtStartup_ = nullptr;
  wxButton* ok_ = nullptr;
};
