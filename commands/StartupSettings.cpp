#include "StartupSettings.h"

#include "Environment.h"
#include "MacroCommands.h"
#include "RegularFile.h"

void ApplySettings(const Settings& s) {
  if (s.vocabCapacity >= 0) env.vocab->SetCapacity(s.vocabCapacity);
  if (s.ternaryCapacity >= 0) env.ternary->SetCapacity(s.ternaryCapacity);
}

Outcome RunStartupMacro(const Settings& s, DatabaseDocument& database) {
  if (!s.runStartupMacro) return {};
  if (database.regularFilesOnly && RefuseNotRegular("macro file", s.startupMacro))
    return {Outcome::Kind::FileError, String()};
  String opened;
  Outcome ran = RunMacro(s.startupMacro, &opened);
  if (opened.Length() > 0) database.OpenedByScript(opened);
  return ran;
}
