// ScriptSession: the state of the script dialog without its window.
//
// Holds the script text, the outcome of the last Apply, the "Display result"
// switch and the one decoder of the dialog's life: registers, the last
// result and the statement's marks carry over from one Apply to the next
// and are forgotten with the session.
//
// After Apply the session tells what the main view must learn:
// - ShowResult: the text decoded without error and "Display result" is on;
//   the view takes over the statement (its result, or the database a
//   script's open command read).
// - DatabaseOpened: the result is not displayed, but the text opened a
//   database; the view takes over the statement all the same, so that its
//   path and title name the file now in the store.
// - DatabaseChanged: the result is not displayed, but the statements stored
//   relations, imported or ran a macro; the view marks the database changed.
// - Nothing: the store was not touched.
#pragma once

#include "DatabaseDocument.h"
#include "Expr.h"
#include "Outcome.h"
#include "String.h"

class ScriptSession {
 public:
  enum class Notice { Nothing, ShowResult, DatabaseOpened, DatabaseChanged };

  String text;
  bool displayResult = true;
  // The document whose unsaved work an open in the text must not replace
  // without asking (SaveBeforeReplacing), and whose regularFilesOnly
  // switch the file commands of the text follow; null asks nothing and
  // opens any file.
  DatabaseDocument* database = nullptr;

  // Apply is offered exactly while there is text to decode.
  bool CanApply() const { return text.Length() > 0; }

  // Decodes `text` (with ';' appended) with the session's decoder. A
  // reached capacity or an operator refusing its operands ends the Apply
  // with an error outcome (logged) for the dialog to show; the decoder stays
  // usable.
  Notice Apply();
  // How the last Apply ended; its message ("OK", or the error the Apply
  // met) is the status line, empty before the first Apply. It tells what
  // the save question before an open did: the open cancelled (Refused),
  // the database saved first or its changes dropped.
  const Outcome& LastOutcome() const { return last_; }

  // The decoder's current statement: result, lastCommand, fileName and the
  // changed mark after the last Apply.
  const Statement& Current() const { return *expr_.current; }

 private:
  Expr expr_;
  Outcome last_;
};
