#include "Log.h"

#include <fstream>
#include <memory>

namespace {

// A stream whose buffer drops every character: the log before it is opened.
class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct LogState {
  DiscardBuffer discardBuffer;
  std::ostream discard{&discardBuffer};
  std::unique_ptr<std::ofstream> file;
  std::ostream* redirected = nullptr;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

std::ostream& logStream() {
  LogState& s = state();
  if (s.redirected) return *s.redirected;
  if (s.file) return *s.file;
  return s.discard;
}

bool OpenLogFile(const char* path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!file->is_open()) return false;
  file->setf(std::ios::unitbuf);  // every line reaches the file at once
  state().file = std::move(file);
  return true;
}

void RedirectLog(std::ostream* target) { state().redirected = target; }
