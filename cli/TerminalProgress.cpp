#include "TerminalProgress.h"

#include <cstdio>

namespace {

// Work shorter than this shows nothing.
constexpr double kQuietSeconds = 1.0;

}  // namespace

std::string TerminalProgress::Line(const std::string& what, double elapsed, double fraction) {
  char tail[32];
  if (fraction >= 0)
    std::snprintf(tail, sizeof tail, "%3d%%", static_cast<int>(fraction * 100));
  else
    std::snprintf(tail, sizeof tail, "%d s", static_cast<int>(elapsed));
  return what + " ... " + tail;
}

void TerminalProgress::Begin(const String& what) {
  what_ = static_cast<const char*>(what);
  shown_ = false;
}

bool TerminalProgress::Update(double elapsed, double fraction) {
  if (elapsed < kQuietSeconds) return true;
  // Carriage return, the line, and the rest of the old line erased.
  out_ << '\r' << Line(what_, elapsed, fraction) << "\x1b[K" << std::flush;
  shown_ = true;
  return true;
}

void TerminalProgress::End() {
  if (shown_) out_ << "\r\x1b[K" << std::flush;
  shown_ = false;
}
