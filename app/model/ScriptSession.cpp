#include "ScriptSession.h"

#include "MacroCommands.h"

ScriptSession::Notice ScriptSession::Apply() {
  last_ = EvaluateScript(expr_, text);
  const Statement& s = Current();
  if (last_.Succeeded() && displayResult) return Notice::ShowResult;
  if (s.lastCommand == 'o') return Notice::DatabaseOpened;
  if (s.changed) return Notice::DatabaseChanged;
  return Notice::Nothing;
}
