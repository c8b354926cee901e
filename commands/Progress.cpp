/*
 * Ties a command's long work to the installed reporter. A ProgressScope that finds a reporter and
 * no other live scope becomes the work meter's watcher and begins the report. Its destructor
 * removes it and ends the report. In between, GoOn limits reporter calls to one per
 * updateInterval, passing the elapsed seconds and the fraction done.
 */
#include "Progress.h"

#include <string>

namespace {

// Shared by all scopes: scopeActive is set while an outer scope owns the report, so any scope made
// then stays inactive.
ProgressReporter* reporter = nullptr;
bool scopeActive = false;

// How often the reporter hears of the work at most.
std::chrono::milliseconds updateInterval(50);

}  // namespace

void SetProgressReporter(ProgressReporter* r) { reporter = r; }

ProgressReporter* CurrentProgressReporter() { return reporter; }

void SetProgressInterval(std::chrono::milliseconds interval) { updateInterval = interval; }

ProgressScope::ProgressScope(const String& what, std::function<double()> fraction)
    : fraction_(std::move(fraction)) {
  // An inactive scope is never installed as watcher, and its destructor does nothing.
  if (scopeActive || reporter == nullptr) return;
  active_ = true;
  scopeActive = true;
  start_ = lastUpdate_ = std::chrono::steady_clock::now();
  workMeter::Install(this);
  reporter->Begin(what);
}

ProgressScope::~ProgressScope() {
  if (!active_) return;
  workMeter::Install(nullptr);
  scopeActive = false;
  reporter->End();
}

bool ProgressScope::GoOn(std::int64_t) {
  const auto now = std::chrono::steady_clock::now();
  // lastUpdate_ starts at start_, so with 50 ms the first report comes at least 50 ms in; a tick
  // at 20 ms answers true without asking the reporter.
  if (now - lastUpdate_ < updateInterval) return true;
  lastUpdate_ = now;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  // An empty fraction function means "unknown" (-1); values above 1 are clamped, negative ones
  // pass through.
  double fraction = fraction_ ? fraction_() : -1.0;
  if (fraction > 1.0) fraction = 1.0;
  return reporter->Update(elapsed, fraction);
}

String Abbreviated(const String& text, int most) {
  if (text.Length() <= most) return text;
  // Keeps the first `most` chars: a 45-char text with most 40 becomes 40 chars plus "...".
  return String(
             std::string(static_cast<const char*>(text), static_cast<std::size_t>(most)).c_str()) +
         "...";
}

std::function<double()> ReadFraction(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  const std::streamoff start = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
  // Seeking to the end measures what is left; the seek back lets reading go on where it was.
  const std::streamoff end = buffer->pubseekoff(0, std::ios::end, std::ios::in);
  buffer->pubseekpos(start, std::ios::in);
  // A stream that cannot seek gives negative offsets, and an empty remainder gives end <= start:
  // both answer unknown.
  if (start < 0 || end <= start) return [] { return -1.0; };
  return [buffer, start, end] {
    const std::streamoff at = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (at < 0) return -1.0;
    // E.g. start 100, end 600, at 350: (350-100)/500 = 0.5.
    return static_cast<double>(at - start) / static_cast<double>(end - start);
  };
}
