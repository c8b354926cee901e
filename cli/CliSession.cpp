/*
 * Runs one norek invocation against a document and its shared environment, turning each outcome
 * into a prompter message and an exit status. Run fixes the order: claim the file to be written,
 * open the database, run the actions or read statements, draw the graph, and save last. After any
 * failure it skips both the picture and the save. Every evaluated text goes through one decoder,
 * expr_, whose current result is printed in the chosen format and later drawn; hasResult_ records
 * whether any text left a relation. Memory running out is caught per action and reported under
 * that action's command name.
 */
#include "CliSession.h"

#include <fcntl.h>
#include <readline/history.h>
#include <readline/readline.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Describe.h"
#include "Environment.h"
#include "GraphFile.h"
#include "Iter.h"
#include "Log.h"
#include "Macro.h"
#include "MacroCommands.h"
#include "Maintenance.h"
#include "PairText.h"
#include "Progress.h"
#include "ResultFormats.h"
#include "TableConversion.h"

namespace {

// Why the file at `path` cannot be read as an input file ("No such file or
// directory", "Is a directory", ...), or empty when it can.
std::string WhyUnreadable(const std::string& path) {
  // Opening the file shows the error a later read would meet, such as ENOENT or EACCES. A
  // directory opens fine with O_RDONLY, so fstat is needed to tell it apart. When fstat itself
  // fails the path counts as readable, and the answer holds only for this moment.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  const bool directory = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  ::close(fd);
  return directory ? std::strerror(EISDIR) : std::string();
}

// The database file a save to `target` writes: its extension is always
// ".ndb".
String DatabaseFile(const std::string& target) {
  // The claim and the messages both use this name, so they speak of the .ndb file rather than the
  // target as typed.
  return String(target.c_str()).SplitExt(false) + ".ndb";
}

// Store limits, operator refusals and memory share one status; file errors, write errors and
// cancellations share the usage status. The return after the switch covers a value outside the
// enum.
ExitStatus StatusOf(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Kind::Ok:
      return exitOk;
    case Outcome::Kind::Refused:
      return exitRefused;
    case Outcome::Kind::Capacity:
    case Outcome::Kind::OperatorRefusal:
    case Outcome::Kind::Memory:
      return exitDBError;
    case Outcome::Kind::FileError:
    case Outcome::Kind::WriteError:
    case Outcome::Kind::Cancelled:
      return exitUsage;
  }
  return exitUsage;
}

// Writes one line per pair of the generator `result`, left word, a tab,
// right word, leaving out the null pair.
void WritePairs(const BinaryRelation& result, std::ostream& out) { WritePairLines(result, out); }

}  // namespace

CliSession::CliSession(const CliOptions& options, std::ostream& out, ConsolePrompter& prompts)
    : options_(options), out_(out), prompts_(prompts) {
  // Scripts hand norek pipes: --import /dev/stdin, <(command).
  document_.regularFilesOnly = false;
  // The session claims what it may write by its options.
  document_.claimFiles = false;
  // An empty --base leaves the document's own base in place.
  if (!options_.rdfBase.empty()) document_.rdfBase = options_.rdfBase;
}

// Errors go to the prompter with the Error icon, called through the Prompter interface like every
// message of the session.
void CliSession::Complain(const String& text) {
  static_cast<Prompter&>(prompts_).Message(text, Prompter::Icon::Error);
}

// An outcome with no message prints nothing yet still maps to its status. The icon follows
// IsError, so the messages of successful commands show as information.
ExitStatus CliSession::Present(const Outcome& outcome) {
  if (outcome.message.Length() != 0) {
    static_cast<Prompter&>(prompts_).Message(
        outcome.message, outcome.IsError() ? Prompter::Icon::Error : Prompter::Icon::Information);
  }
  return StatusOf(outcome);
}

ExitStatus CliSession::Run(std::istream& in, bool interactive) {
  // Claiming comes first, so a locked save target stops the run before the database is read or
  // anything changes.
  const ExitStatus claimed = ClaimFile(interactive);
  if (claimed != exitOk) return claimed;
  if (!options_.database.empty()) {
    const ExitStatus opened = OpenDatabase();
    if (opened != exitOk) return opened;
  }
  ExitStatus status = exitOk;
  if (options_.actions.empty()) {
    // At the prompt, statements come from readline and `in` is not read.
    status = interactive ? ReadStatementsInteractively() : ReadStatements(in);
  } else {
    for (const CliAction& action : options_.actions) {
      status = RunAction(action);
      if (status != exitOk) break;
    }
  }
  // The graph is drawn before saving, so a failed drawing turns the status into a usage error and
  // the save below is skipped.
  if (!options_.graphFile.empty()) {
    if (status != exitOk) {
      static_cast<Prompter&>(prompts_).Message(
          String("'") + options_.graphFile.c_str() + "' not written after the failure above",
          Prompter::Icon::Warning);
    } else {
      status = WriteGraph();
    }
  }
  if (!options_.save) return status;
  if (status != exitOk) {
    // Shown even when quiet: the person asked for the save.
    static_cast<Prompter&>(prompts_).Message(
        "'" + DatabaseFile(SaveTarget()) + "' not saved after the failure above",
        Prompter::Icon::Warning);
    return status;
  }
  return Save();
}

// Only one file is claimed. With --save it is the save target, even at the prompt and even when
// that differs from the database. Otherwise the database is claimed only at the prompt, and
// failing to claim it is just a warning. A non-interactive run without --save claims nothing.
ExitStatus CliSession::ClaimFile(bool interactive) {
  if (options_.save) {
    const String file = DatabaseFile(SaveTarget());
    if (claim_.Claim(file)) return exitOk;
    Complain("cannot write database '" + file + "': " + claim_.Holding() + " has it open");
    return exitUsage;
  }
  if (interactive && !options_.database.empty() && !claim_.Claim(options_.database.c_str())) {
    static_cast<Prompter&>(prompts_).Message(
        "'" + claim_.File() + "' is read-only here: " + claim_.Holding() + " has it open",
        Prompter::Icon::Warning);
  }
  return exitOk;
}

// `what` names the file's role in the message, e.g. "cannot read macro file 'm.txt': No such file
// or directory".
bool CliSession::Readable(const std::string& path, const char* what) {
  const std::string why = WhyUnreadable(path);
  if (why.empty()) return true;
  Complain(String("cannot read ") + what + " '" + path.c_str() + "': " + why.c_str());
  return false;
}

ExitStatus CliSession::OpenDatabase() {
  const String path = options_.database.c_str();
  // The readability check comes before the document, so a missing path or a directory gets the
  // system's reason and the usage status.
  if (!Readable(options_.database, "database")) return exitUsage;
  try {
    return Present(document_.OpenDatabase(path));
  } catch (const std::bad_alloc&) {
    return Present(ReportMemory("Open"));
  }
}

namespace {

// The command name a memory report gives for `kind`.
const char* CommandName(CliAction::Kind kind) {
  switch (kind) {
    case CliAction::Kind::Eval:
      return "Script";
    case CliAction::Kind::Macro:
      return "Run Macro";
    case CliAction::Kind::Import:
      return "Import";
    case CliAction::Kind::Export:
      return "Export";
    case CliAction::Kind::Convert:
      return "Convert";
    case CliAction::Kind::Purge:
      return "Purge";
    case CliAction::Kind::Dedupe:
      return "Purge duplicates";
    case CliAction::Kind::Balance:
      return "Balance";
    case CliAction::Kind::Dump:
      return "Dump";
  }
  return "";
}

}  // namespace

ExitStatus CliSession::RunAction(const CliAction& action) {
  // The commands report memory running out themselves, with the store as
  // it was; what runs out around them (printing a result) ends up here.
  try {
    return RunActionUnguarded(action);
  } catch (const std::bad_alloc&) {
    return Present(ReportMemory(CommandName(action.kind)));
  }
}

ExitStatus CliSession::RunActionUnguarded(const CliAction& action) {
  // Converted once for the commands that take a String; Eval keeps the std::string.
  const String argument = action.argument.c_str();
  switch (action.kind) {
    case CliAction::Kind::Eval:
      return Evaluate(action.argument);
    case CliAction::Kind::Macro: {
      if (!Readable(action.argument, "macro file")) return exitUsage;
      return Present(RunMacro(argument));
    }
    case CliAction::Kind::Import:
      if (!Readable(action.argument, "text file")) return exitUsage;
      return Present(document_.ImportText(argument));
    case CliAction::Kind::Export:
      // Export writes rather than reads, so it has no readability check. A write error equal to
      // the memory reason goes to the memory report instead of the cannot-write complaint.
      if (document_.ExportText(argument)) return exitOk;
      if (document_.writeError == notEnoughMemoryReason) return Present(ReportMemory("Export"));
      Complain("cannot write text file '" + argument + "': " + document_.writeError);
      return exitUsage;
    case CliAction::Kind::Convert: {
      if (!Readable(action.argument, "table")) return exitUsage;
      int count = 0;
      const Outcome converted = ConvertTableFile(argument, count);
      // A file error with no message would otherwise fail with nothing shown. The generic
      // complaint comes first, and Present then adds only the usage status.
      if (converted.kind == Outcome::Kind::FileError && converted.message.Length() == 0)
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
      // The dump goes to the result stream and is flushed at once, like printed results.
      env.Dump(out_);
      out_.flush();
      return exitOk;
  }
  return exitUsage;
}

ExitStatus CliSession::Evaluate(const std::string& text) {
  // expr_ lives as long as the session, so registers set by one text are seen by the next. A text
  // ending in a file command prints nothing and leaves hasResult_ as it was, so --graph still
  // draws the last printed relation.
  const Outcome evaluated = EvaluateScript(expr_, text.c_str());
  switch (evaluated.kind) {
    case Outcome::Kind::Ok:
      if (expr_.current->lastCommand != FileCommand::None) return exitOk;
      // Set before printing: if printing then runs out of memory, the failure status already keeps
      // the graph from being written.
      hasResult_ = true;
      try {
        PrintResult();
      } catch (const std::bad_alloc&) {
        return Present(ReportMemory("Script"));
      }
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
  // Tsv prints a result only when it is a generator; the other formats take the relation as it is.
  // N-Triples names words under the document's base, which --base may have replaced, together with
  // the environment's kept prefixes. Each result is flushed so it comes out before whatever
  // follows.
  const BinaryRelation& result = *expr_.current->result;
  switch (options_.format) {
    case CliOptions::Format::Describe:
      Describe(result, out_);
      break;
    case CliOptions::Format::Csv:
      WritePairsAsCsv(result, out_);
      break;
    case CliOptions::Format::Json:
      WritePairsAsJson(result, out_);
      break;
    case CliOptions::Format::NTriples:
      WritePairsAsNTriples(result, out_, TermWords(document_.rdfBase, &env.prefixes));
      break;
    case CliOptions::Format::Tsv:
      if (result.IsGenerator()) WritePairs(result, out_);
      break;
  }
  out_.flush();
}

ExitStatus CliSession::ReadStatements(std::istream& in) {
  std::string line;
  long number = 0;
  // Lines are counted from 1 for the NUL message. The first failing line ends the reading with its
  // status, and no later line is evaluated.
  while (std::getline(in, line)) {
    ++number;
    // A NUL would end the statement there and drop the rest unseen.
    if (line.find('\0') != std::string::npos) {
      static_cast<Prompter&>(prompts_).Message(
          "Error decoding " + NulInLine(number, "standard input"), Prompter::Icon::Warning);
      return exitRefused;
    }
    const ExitStatus status = Evaluate(line);
    if (status != exitOk) return status;
  }
  return exitOk;
}

ExitStatus CliSession::ReadStatementsInteractively() {
  ExitStatus first = exitOk;
  for (;;) {
    // readline returns a malloc'd line, or null at end of input such as Ctrl-D; the unique_ptr
    // frees it with free after each round.
    std::unique_ptr<char, decltype(&std::free)> line(readline("norek> "), &std::free);
    if (!line) break;
    // Empty lines stay out of the history but are still evaluated.
    if (*line.get() != '\0') add_history(line.get());
    const ExitStatus status = Evaluate(line.get());
    // Only the first failure sets the returned status; the prompt goes on after it.
    if (first == exitOk) first = status;
  }
  // Ends the prompt's line after end of input, so later output starts on a fresh line.
  out_ << '\n';
  return first;
}

ExitStatus CliSession::WriteGraph() {
  // A limit of 0 means --graph-limit was not given, so the drawing's default applies.
  const long limit =
      options_.graphArrowLimit > 0 ? options_.graphArrowLimit : RelationGraph::defaultArrowLimit;
  // Without a result the run drew nothing: the picture is the empty one.
  const RelationGraph graph =
      hasResult_ ? RelationGraph(*expr_.current->result, limit) : RelationGraph();
  const String file = options_.graphFile.c_str();
  FileWriteResult written;
  // A cancelled drawing becomes an ordinary write failure with its own reason and is reported like
  // any other.
  try {
    ProgressScope progress("Drawing '" + Abbreviated(file) + "'");
    written = WriteGraphFile(file, graph);
  } catch (const WorkCancelled&) {
    written = {false, "the drawing was stopped", {}};
  }
  if (!written) {
    Complain("cannot write graph '" + file + "': " + written.reason);
    return exitUsage;
  }
  logStream() << "Graph of " << graph.arrows.size() << " arrows written to '" << file << "'\n";
  if (graph.LeftOut() > 0) {
    // Shown even when quiet: the picture is not the whole result.
    static_cast<Prompter&>(prompts_).Message(
        "graph '" + file + "' shows the first " + String(static_cast<int>(graph.arrows.size())) +
            " of " + String(static_cast<int>(graph.totalArrows)) + " arrows; " +
            String(static_cast<int>(graph.LeftOut())) + " left out (--graph-limit)",
        Prompter::Icon::Warning);
  }
  return exitOk;
}

std::string CliSession::SaveTarget() const {
  // Never empty when saving, because the parser refuses --save when neither a file nor a database
  // is given.
  return options_.saveFile.empty() ? options_.database : options_.saveFile;
}

ExitStatus CliSession::Save() {
  // The claim made at the start is asked whether the file changed since. If it did, nothing is
  // written and the status is the usage one.
  if (claim_.ChangedOnDisk()) {
    Complain("cannot write database '" + claim_.File() +
             "': it has changed on disk since norek started");
    return exitUsage;
  }
  if (document_.SaveAs(SaveTarget().c_str())) return exitOk;
  // As with Export, running out of memory while saving is reported as a memory failure rather than
  // a write error.
  if (document_.writeError == notEnoughMemoryReason) return Present(ReportMemory("Save"));
  Complain("cannot write database '" + DatabaseFile(SaveTarget()) + "': " + document_.writeError);
  return exitUsage;
}
