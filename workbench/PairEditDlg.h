// PairEditDlg: the modal "Edit object pair" dialog of an operand dialog.
//
// The caller sets `leftText` and `rightText` after construction; showing
// the dialog writes them into the two edits, which counts as a change as
// EditPairState says. OK (the default button, so Enter) reads the edits
// back and ends with wxID_OK; Cancel and Escape end with wxID_CANCEL.
#pragma once

#include <wx/dialog.h>

#include "PairDialogState.h"

class wxTextCtrl;

class PairEditDlg : public wxDialog, public EditPairState {
 public:
  enum : int { idLeft = 1029, idRight = 1030 };

  explicit PairEditDlg(wxWindow* owner);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

 private:
  wxTextCtrl* left_;
  wxTextCtrl* right_;
};
