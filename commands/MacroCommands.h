// The commands that run statements for a person: the Run macro command, the
// script dialog's Apply, and the report of a reached capacity that every
// command shares.
#pragma once

#include "String.h"

class Expr;

// The Run macro command: runs the file at `path`, logs "\tresult: " and the
// outcome and shows it with the information icon. A DBError is reported
// with ReportCapacity("Run Macro"). True when the file ran to its end
// without a refused token; false also when it could not be opened.
bool RunMacro(const String& path);

// Logs and shows (error icon) "Database capacity has been reached. '" +
// `what` + "' interrupted."
void ReportCapacity(const String& what);

// The script dialog's Apply: decodes `text` + ";" with `expr` and answers
// "OK" or "Error decoding '" + refused token + "'". A DBError is caught:
// a reached capacity is reported with ReportCapacity("Script"), an operator
// that refused its operands with the DBErrorText of its code (logged, error
// icon); the answer is then the text shown.
String EvaluateScript(Expr& expr, const String& text);
