// norek: the command-line front end of NorekDB. Parses the command line,
// sets up the log and the store, and hands the work to a CliSession.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <ostream>

#include "AbstractRegistry.h"
#include "CliOptions.h"
#include "CliSession.h"
#include "ConsolePrompter.h"
#include "DescriptorBuffer.h"
#include "Environment.h"
#include "Interruption.h"
#include "List.h"
#include "Log.h"
#include "Settings.h"
#include "StartupSettings.h"
#include "TerminalProgress.h"

#ifndef NOREK_VERSION
#error "NOREK_VERSION must be defined by the build"
#endif

namespace {

// Runs the command line with `results` as its standard output.
int Run(int argc, char** argv, std::ostream& results) {
  CliOptions options;
  std::string error;
  if (!ParseCliOptions(argc, argv, options, error)) {
    std::cerr << "norek: " << error << "\nTry 'norek --help' for more information.\n";
    return exitUsage;
  }
  if (options.help) {
    results << cliManual;
    return exitOk;
  }
  if (options.version) {
    results << "norek (NorekDB) " << NOREK_VERSION << '\n';
    return exitOk;
  }

  if (options.logFile == "-") {
    RedirectLog(&std::cerr);
  } else if (!OpenLogFile(options.logFile.c_str())) {
    std::cerr << "norek: cannot write the log file '" << options.logFile << "'\n";
    return exitUsage;
  }
  // Standard output carries results only: the list's copy notice is a
  // diagnostic, so it joins the log.
  listCopyNotice() = &logStream();

  ConsolePrompter prompts(std::cerr, options.quiet);
  SetPrompter(&prompts);

  logStream() << "Norek starting\n";
  RegisterAbstracts();
  // The settings file's capacities are where the store starts; it grows
  // past them unless the file keeps them fixed or a capacity is named on
  // the command line, which keeps both fixed.
  Settings settings;
  ReadSettings(settings);
  if (options.vocabCapacity > 0 || options.ternaryCapacity > 0) settings.fixedCapacities = true;
  if (options.vocabCapacity > 0) settings.vocabCapacity = options.vocabCapacity;
  if (options.ternaryCapacity > 0) settings.ternaryCapacity = options.ternaryCapacity;
  PrintSettings(settings);
  ApplySettings(settings);

  const bool interactive = options.actions.empty() && isatty(STDIN_FILENO) != 0;
  // An interrupted run leaves neither its lock file nor a temporary file
  // behind, and exits with 128 + the signal.
  InterruptGuard interrupts;
  TerminalProgress progress(std::cerr);
  if (!options.quiet && isatty(STDERR_FILENO) != 0) SetProgressReporter(&progress);
  CliSession session(options, results, prompts);
  const ExitStatus status = session.Run(std::cin, interactive);
  SetProgressReporter(nullptr);
  SetPrompter(nullptr);
  return status;
}

}  // namespace

// Results that did not reach standard output (a full disk, /dev/full) are a
// failure of the run: it says so with the reason on standard error and
// exits with exitUsage unless it had already failed.
int main(int argc, char** argv) {
  DescriptorBuffer standardOutput(STDOUT_FILENO);
  std::ostream results(&standardOutput);
  const int status = Run(argc, argv, results);
  results.flush();
  if (standardOutput.Error() == 0) return status;
  std::cerr << "norek: cannot write standard output: " << std::strerror(standardOutput.Error())
            << '\n';
  return status == exitOk ? exitUsage : status;
}
