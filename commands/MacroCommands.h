// The commands that run statements for a person: the Run macro command and
// the script dialog's Apply. They log what they do; the caller presents the
// outcome.
#pragma once

#include "Outcome.h"
#include "String.h"

class Expr;

// The Run macro command: runs the file at `path` and logs "\tresult: " and
// the message. Ok: "Macro '<name>' ran OK" (name without folder and
// extension); Refused: "Error decoding '<token>'", with ": <reason>" after
// it where the token alone does not tell, or "Error decoding line <n> of
// '<file>': it holds a NUL character"; a DBError stops the run
// as ReportCapacity("Run Macro"); FileError, without a message, when the
// file cannot be opened (the reader logs it). `openedDatabase`, when given,
// receives the database file the macro's own lines opened last.
Outcome RunMacro(const String& path, String* openedDatabase = nullptr);

// The script dialog's Apply: decodes `text` + ";" with `expr`. Ok: "OK";
// Refused: "Error decoding " and Expr::Refusal; when the token refused is the
// ';' appended, followed by " (the statement ends after '<last two tokens>')".
// A DBError is caught: a reached
// capacity as ReportCapacity("Script"), an operator that refused its
// operands as an OperatorRefusal with the DBErrorText of its code (logged).
Outcome EvaluateScript(Expr& expr, const String& text);
