// Running macro files and evaluating script texts.
//
// A macro file is a text of statements read line by line with one Expr, so
// a statement or a block comment may span lines. Each run makes a fresh Expr
// (fresh registers) and frees it when the run ends. A macro already being
// run (directly, or through other macros that run it) is not run again:
// the runmacro command that asks for it fails.
#pragma once

#include "String.h"

class Expr;
class memFile;

// Runs the lines of `file` until one holds a refused token; returns that
// token's text, or the empty text when every line was accepted. Lines may
// be of any length; a last line without line end is run like the others.
// A DBError leaves the run.
String RunMacroFile(memFile& file);

// The Run macro command: runs the file at `path`, logs "\tresult: " and the
// outcome and shows it with the information icon. A DBError is reported
// with ReportCapacity("Run Macro"). True when the file ran to its end
// without a refused token; false also when it could not be opened.
bool RunMacro(const String& path);

// The runmacro file command: runs the file at `path` without any message.
// True when it could be opened, was not already running and ran without a
// refused token. A DBError leaves the run.
bool RunNestedMacro(const String& path);

// Logs and shows (error icon) "Database capacity has been reached. '" +
// `what` + "' interrupted."
void ReportCapacity(const String& what);

// The script dialog's Apply: decodes `text` + ";" with `expr` and answers
// "OK" or "Error decoding '" + refused token + "'". A DBError is caught:
// a reached capacity is reported with ReportCapacity("Script"), an operator
// that refused its operands with the DBErrorText of its code (logged, error
// icon); the answer is then the text shown.
String EvaluateScript(Expr& expr, const String& text);
