// TerminalProgress: norek's report of long work, one line on a terminal.
//
// Work that lasts more than a second shows "<what> ... <n>%" (or the
// seconds so far when the share done is not known) on one line of `out`,
// rewritten in place a few times a second and erased when the work ends.
// Installed only when standard error is a terminal and norek is not quiet;
// the command line has no Cancel (an interrupt ends the process).
#pragma once

#include <ostream>
#include <string>

#include "Progress.h"

class TerminalProgress : public ProgressReporter {
 public:
  // `out` must outlive the reporter.
  explicit TerminalProgress(std::ostream& out) : out_(out) {}

  void Begin(const String& what) override;
  bool Update(double elapsed, double fraction) override;
  void End() override;

  // The line shown for work `what` after `elapsed` seconds, `fraction`
  // done (-1: not known).
  static std::string Line(const std::string& what, double elapsed, double fraction);

 private:
  std::ostream& out_;
  std::string what_;
  bool shown_ = false;
};
