// AboutDlg: the modal about box.
//
// Shows the program's name and version with an OK and a Help button; Help
// opens the help topic window at the current topic beside the box.
#pragma once

#include <wx/dialog.h>

class AboutDlg : public wxDialog {
 public:
  explicit AboutDlg(wxWindow* parent);

 private:
  void OnHelp(wxCommandEvent& event);
};
