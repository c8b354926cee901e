#include "PairCopyCommands.h"

#include <wx/event.h>

#include "Commands.h"
#include "OperandDlg.h"

namespace {

// The operand dialog the commands act on, or null when there is nothing
// to copy.
OperandDlg* CopySource() {
  OperandDlg* d = OperandDlg::LastActive();
  return d && d->IsShown() && d->CanCopy() ? d : nullptr;
}

}  // namespace

void BindPairCopyCommands(wxEvtHandler& view) {
  view.Bind(
      wxEVT_MENU,
      [](wxCommandEvent&) {
        if (OperandDlg* d = CopySource()) d->CopyPairs();
      },
      Cmd::Copy);
  view.Bind(
      wxEVT_MENU,
      [](wxCommandEvent&) {
        if (OperandDlg* d = CopySource()) d->SelectAllPairs();
      },
      Cmd::SelectAll);
  for (const int id : {Cmd::Copy, Cmd::SelectAll})
    view.Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(CopySource() != nullptr); }, id);
}
