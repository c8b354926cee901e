// OperatorDlg: the modeless "Operation" dialog that chooses a two-operand
// operator and asks the main view to apply it.
//
// The controls are bound to an OperatorModel. The dialog also owns the
// manual pair check (`check`) that the built-in "check" asks while the view
// links it; the check clears that link when it is destroyed. It has a
// caption but no close box: Escape closes it by posting UM_OPERATOR_CLOSED,
// after which the view destroys it. The view enables Apply itself
// (EnableApply) whenever it recomputes the operands. It can be resized; its
// boxes and buttons take the width.
#pragma once

#include <wx/dialog.h>

#include "ManualCheck.h"
#include "OperatorModel.h"

class wxButton;
class wxChoice;
class wxStaticText;

class OperatorDlg : public wxDialog {
 public:
  enum : int {
    idApply = 1000,
    idInvert = 1006,
    idHelp = 1007,
    idOperator = 1010,
    idFilter = 1011,
    idInvertLabel = 1017,
  };

  // A dialog over `parent` (the main frame) posting its messages to `view`;
  // the pairs it checks are words of `store`.
  OperatorDlg(wxWindow* parent, wxEvtHandler& view, const Environment& store);

  OperatorModel model;
  ManualCheck check;

  void EnableApply(bool enable);
  // Reads the filter names again (the store was replaced); a chosen filter
  // that is no longer there is cleared.
  void RefreshFilters();

 private:
  void BuildControls();
  // Writes the model's members into the controls.
  void ShowMembers();
  void OnApply(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnMove(wxMoveEvent& event);

  wxEvtHandler& view_;
  wxChoice* operator_;
  wxStaticText* invertLabel_;
  wxChoice* filter_;
  wxButton* invert_;
  wxButton* apply_;
};
