// Telling apart the files the program reads from those it must not open.
//
// A FIFO, a device or a folder is no document: opening a FIFO that has no
// writer blocks the caller for good, a device may never end, and a folder
// reads as nothing. The program refuses them before it opens them; the
// command line keeps reading pipes (`--import /dev/stdin`, `<(command)`),
// which scripts rely on.
#pragma once

#include <optional>

#include "ScriptFileGuard.h"
#include "String.h"

// Why the file at `path` is not a regular file: "it is a FIFO, not a
// regular file" and the like. Empty for a regular file (symbolic links are
// followed) and for a path that cannot be examined: the reader then tells
// its own reason. Never opens the file, so it cannot block.
String NotRegularFile(const String& path);

// When `path` is not a regular file: shows "The <what> '<path>' could not
// be read: <why>." in an error box through the prompter, logs it and
// answers true. Answers false, showing nothing, otherwise.
bool RefuseNotRegular(const char* what, const String& path);

// While it lives, and only when made `on`, the files of the script file
// commands (open, import, runmacro) that are not regular files are
// refused through RefuseNotRegular, named as the menu command of the same
// kind names them ("Norek file", "text file", "macro file"). Made on the
// stack of whoever runs statements in the program; the guard installed
// before comes back after.
class RegularScriptFilesOnly : public ScriptFileGuard {
 public:
  explicit RegularScriptFilesOnly(bool on);
  RegularScriptFilesOnly(const RegularScriptFilesOnly&) = delete;
  RegularScriptFilesOnly& operator=(const RegularScriptFilesOnly&) = delete;

  bool MayOpen(const String& command, const String& file) override;

 private:
  std::optional<ScopedScriptFileGuard> installed_;
};
