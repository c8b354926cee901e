// ProgressDlg: the program's report of long work, a progress dialog with
// Cancel.
//
// Installed as the ProgressReporter of the commands for the whole run. Work
// that ends within `showAfter` seconds (half a second) shows nothing; longer
// work shows a modal dialog captioned "NorekDB" that says what is being
// done, how far it is (a moving bar where that is not known) and how long
// it has taken, with a Cancel button. While it is up the program's windows
// repaint. Cancel stops the work at its next step; the command then puts
// everything back as it was. The dialog is closed when the work ends.
#pragma once

#include <functional>
#include <memory>

#include "Progress.h"

class wxGenericProgressDialog;
class wxWindow;

class ProgressDlg : public ProgressReporter {
 public:
  // `parent` (may be null) owns the dialogs shown; not owned.
  explicit ProgressDlg(wxWindow* parent = nullptr);
  ~ProgressDlg() override;

  void SetParent(wxWindow* parent) { parent_ = parent; }

  void Begin(const String& what) override;
  bool Update(double elapsed, double fraction) override;
  void End() override;

  // Seconds of work before the dialog is shown.
  double showAfter = 0.5;
  // Told each time the dialog has been updated, with the dialog; for tests.
  std::function<void(wxGenericProgressDialog&)> updated;

 private:
  wxWindow* parent_;
  String what_;
  std::unique_ptr<wxGenericProgressDialog> dialog_;
};
