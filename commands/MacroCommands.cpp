/*
 * Runs a macro file or a typed statement under a StoreCheckpoint and a ProgressScope and turns how
 * it ended into an Outcome. Both send a DBError of capacity to ReportCapacity without restoring
 * the store, while running out of memory or Cancel restore it first. The script path also turns a
 * DBError whose code has a DBErrorText into an OperatorRefusal.
 */
#include "MacroCommands.h"

#include <new>

#include "DBErrorCodes.h"
#include "Expr.h"
#include "Log.h"
#include "Macro.h"
#include "Progress.h"
#include "StatementTail.h"
#include "StoreCheckpoint.h"

Outcome RunMacro(const String& path, String* openedDatabase) {
  String errorText;
  StoreCheckpoint checkpoint;
  try {
    ProgressScope progress("Running macro '" + path.SplitPath(false) + "'");
    // A file that cannot be opened answers a FileError with no message.
    if (!RunOutermostMacro(path, errorText, openedDatabase))
      return {Outcome::Kind::FileError, String()};
  } catch (const DBError&) {
    return ReportCapacity("Run Macro");
  } catch (const std::bad_alloc&) {
    checkpoint.Restore();
    return ReportMemory("Run Macro");
  } catch (const WorkCancelled&) {
    checkpoint.Restore();
    return ReportCancelled("Run Macro");
  }
  // Text left in errorText by the run means a token was refused.
  const bool refused = errorText.Length() > 0;
  String message = refused ? "Error decoding " + errorText
                           : "Macro '" + path.SplitExt(false).SplitPath(false) + "' ran OK";
  logStream() << "\tresult: " << message << '\n';
  return {refused ? Outcome::Kind::Refused : Outcome::Kind::Ok, message};
}

Outcome EvaluateScript(Expr& expr, const String& text) {
  // The appended ';' ends the statement so it can be decoded like a line of a macro.
  String s = text + ";";
  logStream() << "Decoding string '" << s << "'\n";
  StoreCheckpoint checkpoint;
  try {
    ProgressScope progress("Evaluating '" + Abbreviated(text) + "'");
    expr.Scan(s);
  } catch (const DBError& e) {
    const char* shown = DBErrorText(e.code);
    // A code without a text is a reached capacity rather than an operator's refusal.
    if (shown == nullptr) return ReportCapacity("Script");
    logStream() << shown << '\n';
    return {Outcome::Kind::OperatorRefusal, shown};
  } catch (const std::bad_alloc&) {
    checkpoint.Restore();
    return ReportMemory("Script");
  } catch (const WorkCancelled&) {
    checkpoint.Restore();
    return ReportCancelled("Script");
  }
  if (expr.errorText.Length() == 0) return {Outcome::Kind::Ok, "OK"};
  String message = "Error decoding " + expr.Refusal();
  // The ';' appended above was never typed: say where the statement broke
  // off instead of leaving the person to look for a ';'.
  const char* appended = static_cast<const char*>(s) + s.Length() - 1;
  if (expr.refusedAt == appended && expr.errorText == ";" && expr.errorReason.Length() == 0) {
    const String tail = StatementTail(text);
    message = tail.Length() > 0 ? message + " (the statement ends after '" + tail + "')"
                                : message + " (the statement is empty)";
  }
  return {Outcome::Kind::Refused, message};
}
