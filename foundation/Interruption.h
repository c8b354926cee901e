// Interruption: files that must not outlive an interrupted process.
//
// A file registered with RemovalOnInterrupt (a temporary file being
// written, a lock file) is removed when SIGINT, SIGTERM or SIGHUP arrives
// while an InterruptGuard lives; the process then ends at once with the
// status 128 + the signal number (130, 143, 129). Without a guard the
// signals keep whatever action they had.
//
// The handler only reads fixed slots that are complete whenever they are
// marked in use, and calls nothing but unlink and _exit, so it may run at
// any moment. A path too long for a slot, or more paths than slots, are
// not removed (they are left behind as a killed process would leave them).
#pragma once

#include <csignal>
#include <string>

#include "FoundationExport.h"

// Registers `path` for removal on an interruption while it lives.
class NOREK_FOUNDATION_API RemovalOnInterrupt {
 public:
  RemovalOnInterrupt() = default;
  explicit RemovalOnInterrupt(const std::string& path) { Set(path); }
  RemovalOnInterrupt(const RemovalOnInterrupt&) = delete;
  RemovalOnInterrupt& operator=(const RemovalOnInterrupt&) = delete;
  ~RemovalOnInterrupt() { Clear(); }

  // Registers `path` in place of the path registered before.
  void Set(const std::string& path);
  // Registers nothing: the file is gone or has become the one to keep.
  void Clear();

 private:
  int slot_ = -1;
};

// While one lives, SIGINT, SIGTERM and SIGHUP remove the registered files
// and end the process with 128 + the signal; a signal the process ignores
// stays ignored. Guards may nest; each restores at its end the actions it
// found.
class NOREK_FOUNDATION_API InterruptGuard {
 public:
  InterruptGuard();
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  ~InterruptGuard();

 private:
  static constexpr int kCount = 3;
  struct sigaction previous_[kCount];
  bool installed_[kCount] = {};
};
