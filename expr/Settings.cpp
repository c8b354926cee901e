#include "Settings.h"

#include <algorithm>
#include <fstream>
#include <istream>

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

// Takes a capacity read from the file: negative values are not taken.
void TakeCapacity(long long value, int& capacity) {
  if (value >= 0) capacity = static_cast<int>(std::min<long long>(value, maxSettingsCapacity));
}

}  // namespace

bool ReadSettings(Settings& s, const char* path) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) return false;
  long long value = 0;
  if (ReadNumber(in, value)) {
    TakeCapacity(value, s.vocabCapacity);
    if (ReadNumber(in, value)) {
      TakeCapacity(value, s.ternaryCapacity);
      if (ReadNumber(in, value)) {
        if (value == 0 || value == 1) {
          s.runStartupMacro = value == 1;
        } else {
          in.setstate(std::ios::failbit);
        }
      }
    }
  }
  String macro = ReadString(in);
  // A path cut short by the end of the file is broken as well.
  s.startupMacro = in.fail() ? String() : macro;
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
  });
  if (!r) logStream() << "Error writing settings file '" << path << "': " << r.reason << '\n';
  return r;
}
