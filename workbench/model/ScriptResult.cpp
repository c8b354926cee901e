/*
 * Applies a script statement's effects to the document. An open replaces the changed flag with the
 * statement's own flag. Other statements OR their flag in. Only statements with no file command
 * show a result.
 */
#include "ScriptResult.h"

#include "DatabaseDocument.h"
#include "OperandModel.h"
#include "Statement.h"
#include "WorkbenchPresenter.h"

void TakeScriptResult(const Statement& s, const String& text, DatabaseDocument& database,
                      WorkbenchPresenter& presenter) {
  if (s.lastCommand == FileCommand::Open) {
    database.OpenedByScript(s.fileName);
    database.dbChanged = s.changed;
    return;
  }
  if (s.lastCommand == FileCommand::None) {
    if (OperandModel* shown = presenter.ShowResult(*s.result, false)) shown->ShowTitle(text);
  }
  database.dbChanged = database.dbChanged || s.changed;
}
