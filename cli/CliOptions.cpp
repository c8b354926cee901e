#include "CliOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// A whole decimal number in 1..max, or -1.
int ParseCapacity(const std::string& text, int max) {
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
  ArgumentReader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  bool More() const { return next_ < argc_; }
  std::string Take() { return argv_[next_++]; }
  bool NextIsOperand() const { return next_ < argc_ && argv_[next_][0] != '-'; }

  // The value of option `name`, attached or following; false when missing.
  bool Value(const std::string& name, const std::string& attached, bool hasAttached,
             std::string& value, std::string& error) {
    if (hasAttached) {
      value = attached;
      return true;
    }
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

struct ActionOption {
  const char* shortName;
  const char* longName;
  CliAction::Kind kind;
  bool takesValue;
};

const ActionOption actionOptions[] = {
    {"-e", "--eval", CliAction::Kind::Eval, true},
    {"-f", "--macro", CliAction::Kind::Macro, true},
    {nullptr, "--import", CliAction::Kind::Import, true},
    {nullptr, "--export", CliAction::Kind::Export, true},
    {nullptr, "--convert", CliAction::Kind::Convert, true},
    {nullptr, "--purge", CliAction::Kind::Purge, false},
    {nullptr, "--dedupe", CliAction::Kind::Dedupe, false},
    {nullptr, "--balance", CliAction::Kind::Balance, false},
    {nullptr, "--dump", CliAction::Kind::Dump, false},
};

}  // namespace

bool ParseCliOptions(int argc, const char* const* argv, CliOptions& options, std::string& error) {
  ArgumentReader args(argc, argv);
  bool onlyOperands = false;
  while (args.More()) {
    std::string arg = args.Take();
    if (onlyOperands || arg == "-" || arg.empty() || arg[0] != '-') {
      if (!options.database.empty()) {
        error = "more than one database given: '" + arg + "'";
        return false;
      }
      options.database = arg;
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    std::string name = arg, attached;
    const size_t eq = arg.find('=');
    const bool hasAttached = arg.compare(0, 2, "--") == 0 && eq != std::string::npos;
    if (hasAttached) {
      name = arg.substr(0, eq);
      attached = arg.substr(eq + 1);
    }

    bool handled = false;
    for (const ActionOption& a : actionOptions) {
      if (name != a.longName && (a.shortName == nullptr || name != a.shortName)) continue;
      CliAction action{a.kind, {}};
      if (a.takesValue) {
        if (!args.Value(name, attached, hasAttached, action.argument, error)) return false;
      } else if (hasAttached) {
        error = "option " + name + " takes no value";
        return false;
      }
      options.actions.push_back(action);
      handled = true;
      break;
    }
    if (handled) continue;

    std::string value;
    if (name == "--save") {
      options.save = true;
      if (hasAttached)
        options.saveFile = attached;
      else if (args.NextIsOperand())
        options.saveFile = args.Take();
      if (hasAttached && attached.empty()) {
        error = "option --save needs a file name after '='";
        return false;
      }
    } else if (name == "--vocab-capacity" || name == "--ternary-capacity") {
      if (!args.Value(name, attached, hasAttached, value, error)) return false;
      const bool vocab = name == "--vocab-capacity";
      const int max = vocab ? maxCliVocabCapacity : maxCliTernaryCapacity;
      const int n = ParseCapacity(value, max);
      if (n < 0) {
        error = name + " takes a whole number from 1 to " + std::to_string(max) + ", not '" +
                value + "'";
        return false;
      }
      (vocab ? options.vocabCapacity : options.ternaryCapacity) = n;
    } else if (name == "--format") {
      if (!args.Value(name, attached, hasAttached, value, error)) return false;
      if (value == "tsv") {
        options.format = CliOptions::Format::Tsv;
      } else if (value == "describe") {
        options.format = CliOptions::Format::Describe;
      } else {
        error = "--format takes tsv or describe, not '" + value + "'";
        return false;
      }
    } else if (name == "--log") {
      if (!args.Value(name, attached, hasAttached, options.logFile, error)) return false;
      if (options.logFile.empty()) {
        error = "option --log needs a file name";
        return false;
      }
    } else if ((name == "-q" || name == "--quiet") && !hasAttached) {
      options.quiet = true;
    } else if ((name == "-h" || name == "--help") && !hasAttached) {
      options.help = true;
    } else if (name == "--version" && !hasAttached) {
      options.version = true;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (options.save && options.saveFile.empty() && options.database.empty()) {
    error = "--save needs a file name when no database is given";
    return false;
  }
  return true;
}
