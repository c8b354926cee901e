// The command line of `norek`: what to do, in which order, and how.
//
// Actions run in the order given; saving happens once at the end. Parsing
// only reads the arguments; nothing is opened or evaluated here.
#pragma once

#include <string>
#include <vector>

#include "Settings.h"

struct CliAction {
  enum class Kind { Eval, Macro, Import, Export, Convert, Purge, Dedupe, Balance, Dump };
  Kind kind;
  std::string argument;  // text or file name; empty for the maintenance commands and Dump
};

struct CliOptions {
  enum class Format { Tsv, Describe, Csv, NTriples, Json };

  std::string database;  // opened before the actions; empty: start with an empty store
  std::vector<CliAction> actions;
  bool save = false;
  std::string saveFile;      // empty: save to `database`
  int vocabCapacity = -1;    // -1: from the settings file
  int ternaryCapacity = -1;  // -1: from the settings file
  Format format = Format::Tsv;
  std::string rdfBase;  // --base: the IRI ordinary words stand under; empty: the default
  std::string logFile = "norek_log.txt";  // "-": standard error
  std::string graphFile;                  // empty: no picture of the result
  long graphArrowLimit = 0;               // 0: the picture's default limit
  bool quiet = false;
  bool help = false;
  bool version = false;
};

// The largest capacities the command line accepts: those of the settings.
constexpr int maxCliVocabCapacity = maxVocabCapacity;
constexpr int maxCliTernaryCapacity = maxTernaryCapacity;
// The largest --graph-limit: far past what a layout finishes in minutes.
constexpr int maxCliGraphLimit = 1000000;

// Parses argv[1..argc-1] into `options`. Returns false with a one-line
// reason in `error` on a usage error.
bool ParseCliOptions(int argc, const char* const* argv, CliOptions& options, std::string& error);

// The manual page printed by --help.
extern const char* const cliManual;
