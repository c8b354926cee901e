// ScriptFileGuard: asked before a statement's file command (open, import,
// runmacro) opens its file, so that a front end can refuse files it must
// not open: the program refuses FIFOs, devices and folders, which could
// block it for good, as its menu commands do.
//
// At most one guard is installed at a time, by a ScopedScriptFileGuard
// living on the stack of whoever runs statements (the script dialog's
// Apply, the Run macro command, the startup macro). Without one every file
// is opened, as the norek command line reads pipes.
#pragma once

#include "String.h"

class ScriptFileGuard {
 public:
  virtual ~ScriptFileGuard() = default;
  // Whether the file command `command` ("open", "import" or "runmacro")
  // may open `file`. False fails the command like a file that cannot be
  // read, before anything is opened or changed.
  virtual bool MayOpen(const String& command, const String& file) = 0;
};

// The guard installed now, or null.
ScriptFileGuard* CurrentScriptFileGuard();

// Installs a guard for its own life; the one before comes back after.
class ScopedScriptFileGuard {
 public:
  explicit ScopedScriptFileGuard(ScriptFileGuard& guard);
  ~ScopedScriptFileGuard();
  ScopedScriptFileGuard(const ScopedScriptFileGuard&) = delete;
  ScopedScriptFileGuard& operator=(const ScopedScriptFileGuard&) = delete;

 private:
  ScriptFileGuard* before_;
};
