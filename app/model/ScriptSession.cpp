#include "ScriptSession.h"

#include "Macro.h"

ScriptSession::Notice ScriptSession::Apply() {
  status = EvaluateScript(expr_, text);
  const Statement& s = Current();
  if (status == "OK" && displayResult) return Notice::ShowResult;
  if (s.lastCommand == 'o') return Notice::DatabaseOpened;
  if (s.changed) return Notice::DatabaseChanged;
  return Notice::Nothing;
}
