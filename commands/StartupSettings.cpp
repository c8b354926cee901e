/*
 * Puts the settings record to work. Capacities are applied first, then growth. The startup macro
 * runs under a regular-files-only guard, and any database it opened is handed to the document
 * afterwards.
 */
#include "StartupSettings.h"

#include <new>

#include "Environment.h"
#include "Log.h"
#include "MacroCommands.h"
#include "RegularFile.h"

void ApplySettings(const Settings& s) {
  try {
    env.SetCapacities(s.vocabCapacity, s.ternaryCapacity);
  } catch (const std::bad_alloc&) {
    // A failed enlargement is only logged with the capacities kept, and setup goes on.
    logStream() << "Not enough memory for the capacities " << s.vocabCapacity << " and "
                << s.ternaryCapacity << ", the store keeps " << env.vocab->capacity << " and "
                << env.ternary->capacity << '\n';
  }
  env.SetGrowth(!s.fixedCapacities);
  if (!s.fixedCapacities) logStream() << "...capacities grow as the store fills\n";
}

Outcome RunStartupMacro(const Settings& s, DatabaseDocument& database) {
  if (!s.runStartupMacro) return {};
  // The macro file itself is checked here; the guard below covers only the files the macro's
  // commands open.
  if (database.regularFilesOnly && RefuseNotRegular("macro file", s.startupMacro))
    return {Outcome::Kind::FileError, String()};
  String opened;
  Outcome ran;
  {
    // The block removes the guard before OpenedByScript runs.
    const RegularScriptFilesOnly regularOnly(database.regularFilesOnly);
    ran = RunMacro(s.startupMacro, &opened);
  }
  if (opened.Length() > 0) database.OpenedByScript(opened);
  return ran;
}
