#include "ProgressDlg.h"

#include <wx/progdlg.h>

#include "WxText.h"

namespace {

// The bar's range; the dialog is never updated to its end, which would
// leave it waiting for the person to close it.
constexpr int kRange = 1000;

}  // namespace

ProgressDlg::ProgressDlg(wxWindow* parent) : parent_(parent) {}

ProgressDlg::~ProgressDlg() = default;

void ProgressDlg::Begin(const String& what) {
  what_ = what;
  dialog_.reset();
}

bool ProgressDlg::Update(double elapsed, double fraction) {
  if (!dialog_) {
    if (elapsed < showAfter) return true;
    dialog_ = std::make_unique<wxGenericProgressDialog>(
        "NorekDB", ToWxString(what_ + "..."), kRange, parent_,
        wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
  }
  // Both calls let the windows repaint and the Cancel button be pressed.
  const bool goOn = fraction >= 0
                        ? dialog_->Update(std::min(kRange - 1, static_cast<int>(fraction * kRange)))
                        : dialog_->Pulse();
  if (updated) updated(*dialog_);
  return goOn && !dialog_->WasCancelled();
}

void ProgressDlg::End() { dialog_.reset(); }
