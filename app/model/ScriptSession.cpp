#include "ScriptSession.h"

#include "MacroCommands.h"
#include "RegularFile.h"
#include "SaveBeforeReplacing.h"

ScriptSession::Notice ScriptSession::Apply() {
  if (database) {
    // A macro the text runs opens with a decoder of its own: what the
    // text stored before it is unsaved work all the same.
    SaveBeforeReplacing guard(*database, [this] { return expr_.current->changed; });
    const ScopedStoreReplaceGuard asking(guard);
    const RegularScriptFilesOnly regularOnly(database->regularFilesOnly);
    last_ = guard.Told(EvaluateScript(expr_, text));
  } else {
    last_ = EvaluateScript(expr_, text);
  }
  const Statement& s = Current();
  if (last_.Succeeded() && displayResult) return Notice::ShowResult;
  if (s.lastCommand == FileCommand::Open) return Notice::DatabaseOpened;
  if (s.changed) return Notice::DatabaseChanged;
  return Notice::Nothing;
}
