#include "ErrorReport.h"

#include "DBErrorCodes.h"
#include "Log.h"
#include "MacroCommands.h"
#include "Prompter.h"
#include "WorkbenchPresenter.h"

namespace {

void LogAndShow(const char* text) {
  logStream() << text << '\n';
  prompter().Message(text, Prompter::Icon::Error);
}

}  // namespace

void ReportActionError(const DBError& e, const String& what) {
  if (e.code == DBErrorCode::Capacity) {
    prompter().Message(ReportCapacity(what).message, Prompter::Icon::Error);
    return;
  }
  const char* text = DBErrorText(e.code);
  LogAndShow(text ? text : "");
}

void ReportSaveError(const DBError& e) {
  LogAndShow(e.code == DBErrorCode::Unpackable ? DBErrorText(e.code)
             : e.code == DBErrorCode::Capacity
                 ? "Ternary base capacity has been reached. Saving interrupted."
                 : "");
}

void ReportOperatorError(const DBError& e, MessagePresenter& presenter) {
  const char* text = DBErrorText(e.code);
  logStream() << (text ? text : "") << '\n';
  presenter.ShowMessage(text ? text : "", Prompter::Icon::Error);
}
