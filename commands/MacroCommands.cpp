#include "MacroCommands.h"

#include "DBErrorCodes.h"
#include "Expr.h"
#include "Log.h"
#include "Macro.h"
#include "Prompter.h"

bool RunMacro(const String& path) {
  String errorText;
  try {
    if (!RunOutermostMacro(path, errorText)) return false;
  } catch (const DBError&) {
    ReportCapacity("Run Macro");
    return false;
  }
  String message = errorText.Length() > 0
                       ? "Error decoding '" + errorText + "'"
                       : "Macro '" + path.SplitExt(false).SplitPath(false) + "' ran OK";
  logStream() << "\tresult: " << message << '\n';
  prompter().Message(message, Prompter::Icon::Information);
  return errorText.Length() == 0;
}

void ReportCapacity(const String& what) {
  String message = "Database capacity has been reached. '" + what + "' interrupted.";
  logStream() << message << '\n';
  prompter().Message(message, Prompter::Icon::Error);
}

String EvaluateScript(Expr& expr, const String& text) {
  String s = text + ";";
  logStream() << "Decoding string '" << s << "'\n";
  try {
    expr.Scan(s);
  } catch (const DBError& e) {
    const char* shown = DBErrorText(e.code);
    if (shown == nullptr) {
      ReportCapacity("Script");
      return "Database capacity has been reached. 'Script' interrupted.";
    }
    logStream() << shown << '\n';
    prompter().Message(shown, Prompter::Icon::Error);
    return shown;
  }
  if (expr.errorText.Length() == 0) return "OK";
  return "Error decoding '" + expr.errorText + "'";
}
