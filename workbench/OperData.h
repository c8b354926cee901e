// OperData: one open workbench dialog in the main view's list.
//
// The record owns its dialog: when the last copy of the record goes, the
// dialog window is destroyed at once. A window that its parent frame has
// destroyed already (the frame going first at shutdown) is not destroyed
// twice. `id` is the operand dialog's identity number, 0 for the operator
// dialog.
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <memory>

// Ownership of a dialog window that outlives no copy of its owner.
inline std::shared_ptr<wxDialog> OwnDialog(wxDialog* dialog) {
  return std::shared_ptr<wxDialog>(
      dialog, [window = wxWeakRef<wxDialog>(dialog)](wxDialog*) { delete window.get(); });
}

struct OperData {
  OperData(wxDialog* dialog, int dialogId) : dlg(OwnDialog(dialog)), id(dialogId) {}

  std::shared_ptr<wxDialog> dlg;
  int id;
};

// List<T> prints its elements with a stream operator: a record prints its id.
inline std::ostream& operator<<(std::ostream& os, const OperData& d) { return os << d.id; }
