// CAboutDlg: the modal about box.
//
// Shows the program's name and version with an OK and a Help button. The
// help windows cannot be used while a modal box is up, so Help closes the box
// first (its modal answer is wxID_HELP) and Run then opens the help topic
// window at the current topic.
#pragma once

#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);

  // Shows the box over `parent` until it is closed; opens the help when the
  // person asked for it.
  static void Run(wxWindow* parent);

 private:
  void OnHelp(wxCommandEvent& event);
};
