// EntryDlg: the modal "Relation entry" dialog of an operand dialog.
//
// The person types a left and a right word and presses Add (the default
// button, so Enter adds) as often as they like; Done, Escape and the close
// box end the dialog. Each Add reads both edits into `leftText` and
// `rightText` and calls `added`, which posts UM_ENTRY_ADD to the owner: the
// owner reads the two texts when that message arrives, while this dialog
// still runs. The left edit is then selected for the next word; the right
// edit keeps its text. Nothing is handed over when the dialog ends.
#pragma once

#include <wx/dialog.h>

#include <functional>

#include "String.h"

class wxTextCtrl;

class EntryDlg : public wxDialog {
 public:
  enum : int { idLeft = 1015, idAdd = 1016, idRight = 1017, idHelp = 1007 };

  // `owner` (the operand dialog that receives the pairs) is the parent.
  // `added` must only post, so the pair is taken after Add has returned.
  EntryDlg(wxWindow* owner, std::function<void()> added);

  String leftText;
  String rightText;

 private:
  void OnAdd(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);

  std::function<void()> added_;
  wxTextCtrl* left_;
  wxTextCtrl* right_;
};
