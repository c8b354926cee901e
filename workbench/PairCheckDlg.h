// PairCheckDlg: the modal "Manual pair checking" dialog.
//
// Shows the two words of a pair and asks whether it is accepted. Yes (the
// default button) and No end the dialog with wxID_OK and set `accepted`;
// Stop, Escape and the close box end it with wxID_CANCEL, after which the
// operator dialog switches manual checking off.
#pragma once

#include <wx/dialog.h>

#include "ManualCheck.h"
#include "String.h"

class PairCheckDlg : public wxDialog {
 public:
  enum : int { idLeft = 1029, idRight = 1030, idNo = 1031, idYes = 1032 };

  PairCheckDlg(wxWindow* owner, const String& left, const String& right);

  // A question for ManualCheck that runs this dialog over `owner`, which
  // must outlive the returned function.
  static ManualCheck::Asker AskerFor(wxWindow* owner);

  String leftText;
  String rightText;
  bool accepted = false;

 private:
  void Answer(bool yes);
};
