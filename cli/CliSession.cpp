#include "CliSession.h"

#include <readline/history.h>
#include <readline/readline.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "Describe.h"
#include "Environment.h"
#include "Iter.h"
#include "MacroCommands.h"
#include "Maintenance.h"
#include "TableConversion.h"

namespace {

bool Readable(const std::string& path) { return std::ifstream(path).is_open(); }

ExitStatus StatusOf(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::Ok:
      return exitOk;
    case Outcome::Kind::Refused:
      return exitRefused;
    case Outcome::Kind::Capacity:
    case Outcome::Kind::OperatorRefusal:
      return exitDBError;
    case Outcome::Kind::FileError:
    case Outcome::Kind::WriteError:
      return exitUsage;
  }
  return exitUsage;
}

}  // namespace

CliSession::CliSession(const CliOptions& options, std::ostream& out, ConsolePrompter& prompts)
    : options_(options), out_(out), prompts_(prompts) {}

void CliSession::Complain(const String& text) {
  static_cast<Prompter&>(prompts_).Message(text, Prompter::Icon::Error);
}

ExitStatus CliSession::Present(const Outcome& outcome) {
  if (outcome.message.Length() != 0) {
    static_cast<Prompter&>(prompts_).Message(
        outcome.message, outcome.IsError() ? Prompter::Icon::Error : Prompter::Icon::Information);
  }
  return StatusOf(outcome);
}

ExitStatus CliSession::Run(std::istream& in, bool interactive) {
  if (!options_.database.empty()) {
    const ExitStatus opened = OpenDatabase();
    if (opened != exitOk) return opened;
  }
  ExitStatus status = exitOk;
  if (options_.actions.empty()) {
    status = interactive ? ReadStatementsInteractively() : ReadStatements(in);
  } else {
    for (const CliAction& action : options_.actions) {
      status = RunAction(action);
      if (status != exitOk) break;
    }
  }
  if (status != exitOk || !options_.save) return status;
  return Save();
}

ExitStatus CliSession::OpenDatabase() {
  const String path = options_.database.c_str();
  if (!Readable(options_.database)) {
    Complain("cannot read database '" + path + "'");
    return exitUsage;
  }
  return Present(document_.OpenDatabase(path));
}

ExitStatus CliSession::RunAction(const CliAction& action) {
  const String argument = action.argument.c_str();
  switch (action.kind) {
    case CliAction::Kind::Eval:
      return Evaluate(action.argument);
    case CliAction::Kind::Macro: {
      if (!Readable(action.argument)) {
        Complain("cannot read macro file '" + argument + "'");
        return exitUsage;
      }
      return Present(RunMacro(argument));
    }
    case CliAction::Kind::Import:
      if (!Readable(action.argument)) {
        Complain("cannot read text file '" + argument + "'");
        return exitUsage;
      }
      return Present(document_.ImportText(argument));
    case CliAction::Kind::Export:
      if (document_.ExportText(argument)) return exitOk;
      Complain("cannot write text file '" + argument + "'");
      return exitUsage;
    case CliAction::Kind::Convert: {
      int count = 0;
      const Outcome converted = ConvertTableFile(argument, count);
      if (converted.kind == Outcome::Kind::FileError)
        Complain("cannot read table '" + argument + "'");
      return Present(converted);
    }
    case CliAction::Kind::Purge:
      return Present(PurgeCommand());
    case CliAction::Kind::Dedupe:
      return Present(PurgeDuplicatesCommand());
    case CliAction::Kind::Balance:
      return Present(BalanceCommand());
    case CliAction::Kind::Dump:
      env.Dump(out_);
      out_.flush();
      return exitOk;
  }
  return exitUsage;
}

ExitStatus CliSession::Evaluate(const std::string& text) {
  const Outcome evaluated = EvaluateScript(expr_, text.c_str());
  switch (evaluated.kind) {
    case Outcome::Kind::Ok:
      if (expr_.current->lastCommand == 'U') PrintResult();
      return exitOk;
    case Outcome::Kind::Refused:
      // Shown even when quiet: the refusal is why the run stops.
      static_cast<Prompter&>(prompts_).Message(evaluated.message, Prompter::Icon::Warning);
      return exitRefused;
    default:
      return Present(evaluated);
  }
}

void CliSession::PrintResult() {
  const Exec& result = *expr_.current->result;
  if (options_.format == CliOptions::Format::Describe) {
    Describe(result, out_);
  } else if (result.IsGenerator()) {
    for (auto it = result.NewIter(); it->Valid(); it->Next()) {
      if (it->left.value == nullToken.value) continue;
      out_ << env.vocab->Decode(it->left) << '\t' << env.vocab->Decode(it->right) << '\n';
    }
  }
  out_.flush();
}

ExitStatus CliSession::ReadStatements(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    const ExitStatus status = Evaluate(line);
    if (status != exitOk) return status;
  }
  return exitOk;
}

ExitStatus CliSession::ReadStatementsInteractively() {
  ExitStatus last = exitOk;
  for (;;) {
    std::unique_ptr<char, decltype(&std::free)> line(readline("norek> "), &std::free);
    if (!line) break;
    if (*line.get() != '\0') add_history(line.get());
    last = Evaluate(line.get());
  }
  out_ << '\n';
  return last == exitDBError ? exitDBError : exitOk;
}

ExitStatus CliSession::Save() {
  const std::string target = options_.saveFile.empty() ? options_.database : options_.saveFile;
  if (document_.SaveAs(target.c_str())) return exitOk;
  Complain("cannot write database '" + String(target.c_str()) + "'");
  return exitUsage;
}
