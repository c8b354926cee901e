#include "Macro.h"

#include <sys/stat.h>

#include <algorithm>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "Expr.h"
#include "LineReader.h"
#include "Log.h"
#include "WorkMeter.h"

namespace {

// Marks a macro file as running for as long as the mark lives. Files are
// told apart by device and inode, so every spelling of a path and every
// link to the file counts as the same macro.
class RunningMark {
 public:
  explicit RunningMark(const String& path) {
    struct stat info {};
    if (stat(path, &info) != 0) return;  // cannot be opened either
    id_ = {info.st_dev, info.st_ino};
    auto& all = Running();
    alreadyRunning_ = std::find(all.begin(), all.end(), id_) != all.end();
    if (!alreadyRunning_) {
      all.push_back(id_);
      marked_ = true;
    }
  }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;
  ~RunningMark() {
    if (marked_) Running().pop_back();
  }

  bool AlreadyRunning() const { return alreadyRunning_; }

 private:
  using Id = std::pair<dev_t, ino_t>;
  static std::vector<Id>& Running() {
    static std::vector<Id> running;
    return running;
  }

  Id id_{};
  bool alreadyRunning_ = false;
  bool marked_ = false;
};

}  // namespace

String NulInLine(long line, const String& source) {
  return "line " + String(std::to_string(line).c_str()) + " of " + source +
         ": it holds a NUL character";
}

String RunMacroFile(LineReader& file, String* openedDatabase) {
  Expr expr;
  std::string line;
  long number = 0;
  // Every line is read whole, the last one also without its line end.
  while (std::getline(file, line)) {
    workMeter::Tick();
    ++number;
    if (line.find('\0') != std::string::npos) {
      const String refusal = NulInLine(number, "'" + file.Name() + "'");
      logStream() << "Macro: " << refusal << '\n';
      return refusal;
    }
    line.push_back(' ');  // the line end separates the last word of a line
    expr.Scan(line.c_str());
    if (openedDatabase && expr.current->lastCommand == FileCommand::Open)
      *openedDatabase = expr.current->fileName;
    if (expr.errorText.Length() > 0) return expr.Refusal();
  }
  return String();
}

bool RunNestedMacro(const String& path) {
  RunningMark mark(path);
  if (mark.AlreadyRunning()) {
    logStream() << "Macro '" << path << "' is already running, not run again\n";
    return false;
  }
  LineReader file(path);
  if (!file.good()) return false;
  return RunMacroFile(file).Length() == 0;
}

bool RunOutermostMacro(const String& path, String& refused, String* openedDatabase) {
  RunningMark mark(path);
  LineReader file(path);
  if (!file.good()) return false;
  refused = RunMacroFile(file, openedDatabase);
  return true;
}
