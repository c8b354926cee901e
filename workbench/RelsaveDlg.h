// RelsaveDlg: the modal "Save relation" dialog that asks for a name.
//
// Opens with the proposed name selected in its edit and OK disabled; OK is
// enabled exactly while the edit holds a name that is not empty (see
// SaveNameState). OK (the default button) ends with wxID_OK and `name` set;
// Cancel and Escape end with wxID_CANCEL.
#pragma once

#include <wx/dialog.h>

#include "PairDialogState.h"

class wxTextCtrl;

class RelsaveDlg : public wxDialog, public SaveNameState {
 public:
  enum : int { idName = 1017, idHelp = 1007 };

  RelsaveDlg(const String& proposed, wxWindow* owner);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  void OnNameChanged(wxCommandEvent& event);

  wxTextCtrl* edit_;
};
