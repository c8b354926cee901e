// CliSession: one run of `norek` over the engine.
//
// Opens the database, runs the actions in order with one decoder for the
// whole run, prints results to `out` and saves at the end when asked. The
// commands' outcomes become messages of `prompts` and the exit status.
// Processing stops at the first failure, except at an interactive prompt,
// which goes on; either way the exit status is that of the first failure
// and nothing is saved after one.
//
// A run that saves claims the file it will write before it does anything
// else, and one at the prompt the database it works on (see
// DatabaseClaim): a file another NorekDB process holds is not saved, and
// neither is one that changed on disk during the run.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "CliOptions.h"
#include "ConsolePrompter.h"
#include "DatabaseClaim.h"
#include "DatabaseDocument.h"
#include "Expr.h"
#include "Outcome.h"

// Exit statuses of `norek`.
enum ExitStatus {
  exitOk = 0,
  exitRefused = 1,  // a text was refused by the decoder
  exitUsage = 2,    // usage error, or a file that could not be read or written
  exitDBError = 3,  // a capacity was reached, memory ran out or an operator refused its operands
};

class CliSession {
 public:
  // `out` receives results and --dump; both references must outlive the
  // session.
  CliSession(const CliOptions& options, std::ostream& out, ConsolePrompter& prompts);

  // Runs the whole command line; `in` is read when there is no action.
  // `interactive` tells that `in` is a terminal served by line editing.
  ExitStatus Run(std::istream& in, bool interactive);

 private:
  // Claims the --save target, or at the prompt the database; exitUsage
  // when the target is held by another process.
  ExitStatus ClaimFile(bool interactive);
  ExitStatus OpenDatabase();
  ExitStatus RunAction(const CliAction& action);
  ExitStatus RunActionUnguarded(const CliAction& action);
  ExitStatus Evaluate(const std::string& text);
  ExitStatus ReadStatements(std::istream& in);
  ExitStatus ReadStatementsInteractively();
  ExitStatus Save();
  // Writes the picture of the last result to --graph's file.
  ExitStatus WriteGraph();
  // The path --save writes to, before its extension becomes ".ndb".
  std::string SaveTarget() const;
  void PrintResult();
  // True when the input file at `path` can be read; otherwise complains
  // "cannot read <what> '<path>': <reason>". A directory cannot be read.
  bool Readable(const std::string& path, const char* what);
  // Shows a failure of the command line itself with the error icon.
  void Complain(const String& text);
  // Shows the outcome's message (with the error icon for a reached
  // capacity or a refusing operator) and answers its exit status.
  ExitStatus Present(const Outcome& outcome);

  const CliOptions& options_;
  std::ostream& out_;
  ConsolePrompter& prompts_;
  DatabaseDocument document_;
  DatabaseClaim claim_;
  Expr expr_;
  bool hasResult_ = false;  // a text has left a relation, the run's result
};
