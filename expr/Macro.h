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
class LineReader;

// What a text refused because line `line` of `source` (as shown, e.g. a
// quoted file name) holds a NUL character shows after "Error decoding ".
// A NUL cannot be part of any statement, and reading on after it would
// skip the rest of the line unseen.
String NulInLine(long line, const String& source);

// Runs the lines of `file` until one is refused; returns the refusal as it
// shows after "Error decoding " (Expr::Refusal, or NulInLine for a line
// that holds a NUL character, which is refused before any of it runs), or
// the empty text when every line was accepted. Lines may be of any length;
// a last line without line end is run like the others. A DBError leaves
// the run. When `openedDatabase` is given, it receives the
// file of every line whose last file command opened a database (as a
// script's result tells it), so it ends up naming the database the macro
// opened last.
String RunMacroFile(LineReader& file, String* openedDatabase = nullptr);

// Runs the file at `path` as an outermost macro, marked as running while it
// runs. False when the file cannot be opened; otherwise true, with
// `refused` set as RunMacroFile answers (empty when every line read was
// accepted). A DBError leaves the run. `openedDatabase` as for RunMacroFile.
bool RunOutermostMacro(const String& path, String& refused, String* openedDatabase = nullptr);

// The runmacro file command: runs the file at `path` without any message.
// True when it could be opened, was not already running and ran without a
// refused token. A DBError leaves the run.
bool RunNestedMacro(const String& path);
