/*
 * Turns norek's argument vector into a CliOptions without touching any file or store.
 * ParseCliOptions walks the arguments with an ArgumentReader and takes bare words as the one
 * database. It looks each option up by exact name in a fixed table, fetches its value by the row's
 * Takes rule and hands it to the row's apply function, which either appends an action in
 * command-line order or sets a field. Values are checked inside those apply functions, so the
 * first bad argument stops parsing with a one-line reason. The one check that needs every
 * argument, --save with no file known, runs after the loop.
 */
#include "CliOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "GraphDrawing.h"

namespace {

// A whole decimal number in 1..max, or -1.
int ParseCapacity(const std::string& text, int max) {
  // Only plain digits pass, so strtol never sees a sign, a blank or a prefix: "+5", " 5" and "-3"
  // all give -1. errno catches a digit string too long for long, and the range check turns "0" and
  // anything above max into -1, e.g. "1000001" with max 1000000.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno != 0 || value < 1 || value > max) return -1;
  return static_cast<int>(value);
}

// Walks the arguments; an option's value is either attached ("--eval=x")
// or the next argument.
class ArgumentReader {
 public:
  // The reader only borrows argv; next_ starts at 1 to skip the program name in argv[0].
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  bool More() const { return next_ < argc_; }
  std::string Take() { return argv_[next_++]; }
  // An argument starting with '-', even "-" alone, counts as the next option. So "--save -e x"
  // saves with no file of its own and leaves -e to be parsed as an option.
  bool NextIsOperand() const { return next_ < argc_ && argv_[next_][0] != '-'; }

  // The value of option `name`, attached or following; false when missing.
  bool Value(const std::string& name, const std::string& attached, bool hasAttached,
             std::string& value, std::string& error) {
    if (hasAttached) {
      value = attached;
      return true;
    }
    // Unlike an optional file, a required value is taken whatever it looks like, so "-e -x"
    // evaluates the text "-x"; only running out of arguments fails, as with a trailing "--format".
    if (next_ >= argc_) {
      error = "option " + name + " needs a value";
      return false;
    }
    value = argv_[next_++];
    return true;
  }

 private:
  int argc_;
  const char* const* argv_;
  int next_ = 1;
};

// How an option takes its value.
enum class Takes {
  Nothing,       // a switch; an attached value is a usage error
  Value,         // attached or the next argument, which must be there
  OptionalFile,  // attached, or the next argument when it is no option
};

// Applies an option with its value (empty for a switch, or when an optional
// value is missing); false with a one-line reason in `error`.
using Apply = bool (*)(const std::string& name, const std::string& value, CliOptions& options,
                       std::string& error);

// One row of the option table: the names Find matches exactly, how ParseCliOptions fetches the
// value, and the function that applies it.
struct Option {
  const char* shortName;  // nullptr: the option has no short form
  const char* longName;
  Takes takes;
  Apply apply;
};

// One instance per action kind gives each row a plain function pointer of the Apply type. Switches
// pass an empty value, so Purge, Dedupe, Balance and Dump actions get an empty argument.
template <CliAction::Kind kind>
bool AddAction(const std::string&, const std::string& value, CliOptions& options, std::string&) {
  options.actions.push_back(CliAction{kind, value});
  return true;
}

// A later --save without a file keeps the file of an earlier one.
bool SetSave(const std::string&, const std::string& file, CliOptions& options, std::string&) {
  // Sets save even without a file. Whether some file is known is checked only after all arguments,
  // since the database may come later.
  options.save = true;
  if (!file.empty()) options.saveFile = file;
  return true;
}

bool SetCapacity(const std::string& name, const std::string& value, CliOptions& options,
                 std::string& error) {
  // Both capacity options share this function, and the name decides which field and maximum apply.
  // Any name other than --vocab-capacity counts as ternary, so "--ternary-capacity 0" fails with
  // the ternary maximum in its message.
  const bool vocab = name == "--vocab-capacity";
  const int max = vocab ? maxCliVocabCapacity : maxCliTernaryCapacity;
  const int n = ParseCapacity(value, max);
  if (n < 0) {
    error =
        name + " takes a whole number from 1 to " + std::to_string(max) + ", not '" + value + "'";
    return false;
  }
  (vocab ? options.vocabCapacity : options.ternaryCapacity) = n;
  return true;
}

bool SetFormat(const std::string&, const std::string& value, CliOptions& options,
               std::string& error) {
  // Names are matched exactly and case-sensitively, so "TSV" is refused; a later --format replaces
  // an earlier one.
  if (value == "tsv") {
    options.format = CliOptions::Format::Tsv;
  } else if (value == "describe") {
    options.format = CliOptions::Format::Describe;
  } else if (value == "csv") {
    options.format = CliOptions::Format::Csv;
  } else if (value == "nt") {
    options.format = CliOptions::Format::NTriples;
  } else if (value == "json") {
    options.format = CliOptions::Format::Json;
  } else {
    error = "--format takes tsv, describe, csv, nt or json, not '" + value + "'";
    return false;
  }
  return true;
}

// An absolute IRI: a scheme, ':', and no character an IRI cannot hold.
bool SetBase(const std::string&, const std::string& value, CliOptions& options,
             std::string& error) {
  const std::size_t colon = value.find(':');
  const bool scheme =
      colon != std::string::npos && colon > 0 &&
      std::isalpha(static_cast<unsigned char>(value[0])) &&
      value.find_first_not_of(
          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") >= colon;
  // Blanks, tabs, line ends and the listed characters are refused anywhere in the value. Nothing
  // else about the IRI is checked, so "urn:x" passes.
  const bool clean = value.find_first_of("<>\"{}|^`\\ \t\r\n") == std::string::npos;
  if (!scheme || !clean) {
    error = "--base takes an absolute IRI such as http://example.org/, not '" + value + "'";
    return false;
  }
  options.rdfBase = value;
  return true;
}

bool SetLog(const std::string&, const std::string& file, CliOptions& options, std::string& error) {
  // "--log=" reaches here with an empty value, since Value accepts an empty attached text. That
  // case is refused, while "-" is passed on as it is.
  if (file.empty()) {
    error = "option --log needs a file name";
    return false;
  }
  options.logFile = file;
  return true;
}

bool SetGraph(const std::string&, const std::string& file, CliOptions& options,
              std::string& error) {
  // PictureFormatOf serves only to check the extension here; the format it finds is dropped and
  // only the file name is kept.
  PictureFormat format;
  if (!PictureFormatOf(file, format)) {
    error = "--graph takes a file name ending in .svg, .png or .dot, not '" + file + "'";
    return false;
  }
  options.graphFile = file;
  return true;
}

bool SetGraphLimit(const std::string& name, const std::string& value, CliOptions& options,
                   std::string& error) {
  // Uses ParseCapacity's rule of digits only within 1..max, so 0, the field's value for the
  // default limit, can never come from the command line.
  const int n = ParseCapacity(value, maxCliGraphLimit);
  if (n < 0) {
    error = name + " takes a whole number from 1 to " + std::to_string(maxCliGraphLimit) +
            ", not '" + value + "'";
    return false;
  }
  options.graphArrowLimit = n;
  return true;
}

bool SetQuiet(const std::string&, const std::string&, CliOptions& options, std::string&) {
  options.quiet = true;
  return true;
}

// Only sets the flag; parsing goes on, so a bad later argument still fails the parse.
bool SetHelp(const std::string&, const std::string&, CliOptions& options, std::string&) {
  options.help = true;
  return true;
}

bool SetVersion(const std::string&, const std::string&, CliOptions& options, std::string&) {
  options.version = true;
  return true;
}

// Find scans this table in order and stops at the first match, so each name must appear once. Only
// -e, -f, -q and -h have short forms.
const Option options[] = {
    {"-e", "--eval", Takes::Value, AddAction<CliAction::Kind::Eval>},
    {"-f", "--macro", Takes::Value, AddAction<CliAction::Kind::Macro>},
    {nullptr, "--import", Takes::Value, AddAction<CliAction::Kind::Import>},
    {nullptr, "--export", Takes::Value, AddAction<CliAction::Kind::Export>},
    {nullptr, "--convert", Takes::Value, AddAction<CliAction::Kind::Convert>},
    {nullptr, "--purge", Takes::Nothing, AddAction<CliAction::Kind::Purge>},
    {nullptr, "--dedupe", Takes::Nothing, AddAction<CliAction::Kind::Dedupe>},
    {nullptr, "--balance", Takes::Nothing, AddAction<CliAction::Kind::Balance>},
    {nullptr, "--dump", Takes::Nothing, AddAction<CliAction::Kind::Dump>},
    {nullptr, "--save", Takes::OptionalFile, SetSave},
    {nullptr, "--vocab-capacity", Takes::Value, SetCapacity},
    {nullptr, "--ternary-capacity", Takes::Value, SetCapacity},
    {nullptr, "--format", Takes::Value, SetFormat},
    {nullptr, "--base", Takes::Value, SetBase},
    {nullptr, "--log", Takes::Value, SetLog},
    {nullptr, "--graph", Takes::Value, SetGraph},
    {nullptr, "--graph-limit", Takes::Value, SetGraphLimit},
    {"-q", "--quiet", Takes::Nothing, SetQuiet},
    {"-h", "--help", Takes::Nothing, SetHelp},
    {nullptr, "--version", Takes::Nothing, SetVersion},
};

// Matching is exact, with no abbreviations and no bundled short options: "--ev" and "-qh" are
// unknown. "-e=x" is unknown too, because '=' splits only long options.
const Option* Find(const std::string& name) {
  for (const Option& o : options)
    if (name == o.longName || (o.shortName != nullptr && name == o.shortName)) return &o;
  return nullptr;
}

}  // namespace

bool ParseCliOptions(int argc, const char* const* argv, CliOptions& parsed, std::string& error) {
  ArgumentReader args(argc, argv);
  // Set by "--"; from then on every argument, even "-x", is taken as the database.
  bool onlyOperands = false;
  while (args.More()) {
    std::string arg = args.Take();
    // A bare word, "-" or an empty argument is the database. Only one is allowed: "norek a.ndb
    // b.ndb" fails on b.ndb.
    if (onlyOperands || arg == "-" || arg.empty() || arg[0] != '-') {
      if (!parsed.database.empty()) {
        error = "more than one database given: '" + arg + "'";
        return false;
      }
      parsed.database = arg;
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    std::string name = arg, attached;
    const size_t eq = arg.find('=');
    // Only a "--" option can carry "=value", split at the first '=': "--eval=a=b" gives the name
    // "--eval" and the value "a=b".
    const bool hasAttached = arg.compare(0, 2, "--") == 0 && eq != std::string::npos;
    if (hasAttached) {
      name = arg.substr(0, eq);
      attached = arg.substr(eq + 1);
    }
    const Option* option = Find(name);
    if (option == nullptr) {
      error = "unknown option '" + arg + "'";
      return false;
    }
    std::string value;
    switch (option->takes) {
      case Takes::Nothing:
        if (hasAttached) {
          error = "option " + name + " takes no value";
          return false;
        }
        break;
      case Takes::Value:
        if (!args.Value(name, attached, hasAttached, value, error)) return false;
        break;
      case Takes::OptionalFile:
        // An optional file comes from the next argument only when that argument does not start
        // with '-'. So in "norek --save copy.ndb", copy.ndb becomes the save file rather than the
        // database, and the store starts empty.
        if (hasAttached && attached.empty()) {
          error = "option " + name + " needs a file name after '='";
          return false;
        }
        if (hasAttached)
          value = attached;
        else if (args.NextIsOperand())
          value = args.Take();
        break;
    }
    // Each option is applied as soon as it is read, so actions keep their command-line order and a
    // repeated setting keeps its last value.
    if (!option->apply(name, value, parsed, error)) return false;
  }
  // Checked after the loop because the database may follow --save: "--save -e x a.ndb" is
  // accepted, while "--save -e x" alone is not.
  if (parsed.save && parsed.saveFile.empty() && parsed.database.empty()) {
    error = "--save needs a file name when no database is given";
    return false;
  }
  return true;
}
