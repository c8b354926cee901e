// Running macro files.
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

// Runs the file at `path` as an outermost macro, marked as running while it
// runs. False when the file cannot be opened; otherwise true, with
// `refused` set to the refused token's text (empty when every line read was
// accepted). A DBError leaves the run.
bool RunOutermostMacro(const String& path, String& refused);

// The runmacro file command: runs the file at `path` without any message.
// True when it could be opened, was not already running and ran without a
// refused token. A DBError leaves the run.
bool RunNestedMacro(const String& path);
