/*
 * Chooses the text for a failed action, save or operator from the error code, then logs it as one
 * line and shows it with the error icon.
 */
#include "ErrorReport.h"

#include "DBErrorCodes.h"
#include "Log.h"
#include "Outcome.h"
#include "Prompter.h"
#include "WorkbenchPresenter.h"

namespace {

void LogAndShow(const char* text, MessagePresenter& presenter) {
  logStream() << text << '\n';
  presenter.ShowMessage(text, Prompter::Icon::Error);
}

}  // namespace

void ReportActionError(const DBError& e, const String& what, MessagePresenter& presenter) {
  if (e.code == DBErrorCode::Capacity) {
    // A reached capacity shows the capacity report's text, without LogAndShow.
    presenter.ShowMessage(ReportCapacity(what).message, Prompter::Icon::Error);
    return;
  }
  const char* text = DBErrorText(e.code);
  // A null text from DBErrorText becomes the empty text.
  LogAndShow(text ? text : "", presenter);
}

void ReportSaveError(const DBError& e, MessagePresenter& presenter) {
  // Any code other than these two logs and shows the empty text.
  LogAndShow(e.code == DBErrorCode::Unpackable ? DBErrorText(e.code)
             : e.code == DBErrorCode::Capacity
                 ? "Ternary base capacity has been reached. Saving interrupted."
                 : "",
             presenter);
}

void ReportOperatorError(const DBError& e, MessagePresenter& presenter) {
  const char* text = DBErrorText(e.code);
  LogAndShow(text ? text : "", presenter);
}
