/*
 * Builds the Outcomes for work stopped by a full store, by memory running out or by Cancel,
 * logging each before answering it.
 */
#include "Outcome.h"

#include "Log.h"
#include "Progress.h"

Outcome ReportCapacity(const String& what) {
  String message = "Database capacity has been reached. '" + what + "' interrupted.";
  logStream() << message << '\n';
  return {Outcome::Kind::Capacity, message};
}

Outcome ReportMemory(const String& what) {
  String message = "Not enough memory: '" + what + "' interrupted.";
  logStream() << message << '\n';
  return {Outcome::Kind::Memory, message};
}

Outcome ReportCancelled(const String& what) {
  logStream() << "'" << what << "' cancelled\n";
  return Cancelled();
}
