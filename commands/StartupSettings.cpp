#include "StartupSettings.h"

#include "Environment.h"
#include "MacroCommands.h"

void ApplySettings(const Settings& s) {
  if (s.vocabCapacity >= 0) env.vocab->SetCapacity(s.vocabCapacity);
  if (s.ternaryCapacity >= 0) env.ternary->SetCapacity(s.ternaryCapacity);
}

Outcome RunStartupMacro(const Settings& s) {
  return s.runStartupMacro ? RunMacro(s.startupMacro) : Outcome{};
}
