// IndexDialog: the index window of the help library.
//
// Lists the heads of the topics in whose text the search string begins a
// word (every topic for a blank search string) and opens the chosen topic
// in the topic window. The list is filled when the window is made and at
// each Find; it does not follow later changes of the help text.
//
// The manager owns the window through its IndexWindow adapter and ends it
// with CloseDlg; the window never destroys itself.
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "HelpMgr.h"
#include "ManuletWindowsExport.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

class MANULET_WINDOWS_API IndexDialog : public wxDialog {
 public:
  // Control ids.
  enum { idSearch = 1059, idList = 1060, idView = 1054, idFind = 7, idClose = 1053 };

  // Creates the window, shown, with every topic listed and the current topic
  // selected.
  explicit IndexDialog(HelpMgr& mgr);

  // Lists the topics found for the search string and selects the first row.
  void FindAll();
  // Selects the first row of topic i; no change when it is not listed.
  void SelectTopic(int i);

  bool ShouldPreventAppExit() const override { return false; }

 private:
  void OnSearchChanged();
  void OnView();

  HelpMgr& mgr;
  std::vector<int> rowTopic;  // the topic of each row
  wxTextCtrl* search;
  wxListBox* list;
  wxButton* view;
  wxButton* find;
};
