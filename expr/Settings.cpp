#include "Settings.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <string>

#include "Log.h"

namespace {

// Reads an optionally signed decimal number after white space. A value
// beyond +-10^12 is held at that bound, so no text overflows. Sets the
// stream's failbit and answers false when there is no digit.
bool ReadNumber(std::istream& is, long long& value) {
  constexpr long long bound = 1000000000000LL;
  is >> std::ws;
  bool negative = false;
  int c = is.peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    is.get();
  }
  bool any = false;
  value = 0;
  while ((c = is.peek()) >= '0' && c <= '9') {
    is.get();
    any = true;
    value = std::min(bound, value * 10 + (c - '0'));
  }
  if (!any) {
    is.setstate(std::ios::failbit);
    return false;
  }
  if (negative) value = -value;
  return true;
}

// Takes the capacity `name` read from the file at `path` (`read` false:
// there was no number): a value above `max` becomes `max`; 0, a negative
// value and no number give defaultCapacity. Logs what was not taken.
void TakeCapacity(bool read, long long value, const char* name, int max, const char* path,
                  int& capacity) {
  if (read && value > 0) {
    capacity = static_cast<int>(std::min<long long>(value, max));
    if (value > max)
      logStream() << "Settings file '" << path << "': " << name << " capacity " << value
                  << " not taken, the largest, " << max << ", used instead\n";
    return;
  }
  capacity = defaultCapacity;
  logStream() << "Settings file '" << path << "': " << name << " capacity ";
  if (read)
    logStream() << value;
  else
    logStream() << "missing or unreadable";
  logStream() << " not taken, the default starting capacity " << defaultCapacity
              << " used instead\n";
}

// Whether what follows the macro path is the fixed mark.
bool FixedMarkFollows(std::istream& in) {
  if (in.fail()) return false;
  in >> std::ws;
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line == fixedCapacitiesMark;
}

}  // namespace

bool ReadSettings(Settings& s, const char* path) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) return false;
  long long value = 0;
  bool read = ReadNumber(in, value);
  TakeCapacity(read, value, "vocabulary", maxVocabCapacity, path, s.vocabCapacity);
  if (read) read = ReadNumber(in, value);
  TakeCapacity(read, value, "ternary base", maxTernaryCapacity, path, s.ternaryCapacity);
  if (read && ReadNumber(in, value)) {
    if (value == 0 || value == 1) {
      s.runStartupMacro = value == 1;
    } else {
      in.setstate(std::ios::failbit);
    }
  }
  String macro = ReadString(in);
  // A path cut short by the end of the file is broken as well.
  s.startupMacro = in.fail() ? String() : macro;
  s.fixedCapacities = FixedMarkFollows(in);
  return true;
}

void PrintSettings(const Settings& s) {
  logStream() << "\nCurrent settings are:\n"
              << "...capacities: vocabulary: " << s.vocabCapacity
              << ", ternary base: " << s.ternaryCapacity << '\n'
              << "...startup macro: " << (s.runStartupMacro ? "on" : "off")
              << ", file: " << s.startupMacro << '\n';
}

FileWriteResult WriteSettings(const Settings& s, const char* path) {
  FileWriteResult r = WriteFileSafely(path, [&s](std::ostream& out) {
    out << s.vocabCapacity << ' ' << s.ternaryCapacity << ' ' << (s.runStartupMacro ? 1 : 0)
        << '\n';
    s.startupMacro.Write(out);
    if (s.fixedCapacities) out << '\n' << fixedCapacitiesMark << '\n';
  });
  if (!r) logStream() << "Error writing settings file '" << path << "': " << r.reason << '\n';
  return r;
}
