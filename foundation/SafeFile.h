// SafeFile: the one way the program writes a file (database, export,
// settings). A file is either replaced whole or left exactly as it was.
//
// The content goes to a new temporary file in the target's folder, which is
// flushed, synced to the disk and then renamed over the target; the folder
// is synced afterwards so that the rename survives a crash too. On any
// failure the temporary file is removed, the target keeps its old content
// byte for byte and the failure comes back with its reason.
//
// The temporary file is named ".<name>.<pid>-<n>.tmp". SIGINT, SIGTERM or
// SIGHUP arriving while it exists removes it and ends the process with the
// status 128 + the signal number (130, 143, 129); the target is then either
// the old or the new file, whole. A process killed otherwise (SIGKILL, a
// crash) leaves its temporary file behind: the next write beside the same
// target removes every such file whose process no longer exists.
//
// A target that is a symbolic link is written through the link: the file it
// points at is replaced, the link stays. An existing target keeps its
// permission bits; a new one gets 0666 less the process's umask.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <ostream>
#include <string>

#include "FoundationExport.h"
#include "String.h"

// What tells one version of a file from another on this system: the device
// and inode it lives on, its size and its modification time. A file
// replaced by a rename gets a new inode; one written in place a new size or
// modification time.
struct NOREK_FOUNDATION_API FileIdentity {
  bool exists = false;  // false: no file there (the other fields are 0)
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{0, 0};

  // The identity of the file at `path` (symbolic links followed); one that
  // does not exist when nothing can be found there.
  static FileIdentity Of(const char* path);
  // The identity of the open file `fd`.
  static FileIdentity OfDescriptor(int fd);

  bool operator==(const FileIdentity& o) const;
  bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// How writing a file ended.
struct FileWriteResult {
  bool ok = false;
  String reason;         // why it failed, e.g. "No space left on device"; empty when ok
  FileIdentity written;  // the identity of the file written, when ok

  explicit operator bool() const { return ok; }
};

// Writes the file at `path` with the content `produce` writes to the stream
// it is given. A stream that `produce` leaves failed counts as a failed
// write. Nothing is logged; the caller reports the outcome.
NOREK_FOUNDATION_API FileWriteResult
WriteFileSafely(const char* path, const std::function<void(std::ostream&)>& produce);

// The file a write to `path` replaces: the file a symbolic link leads to
// (resolved completely), else `path` itself.
NOREK_FOUNDATION_API std::string WriteTarget(const char* path);

// Removes the temporary files beside `path`'s target, of the form
// ".<name>.<pid>-<n>.tmp", whose process no longer exists; WriteFileSafely
// does this before every write. Answers how many were removed.
NOREK_FOUNDATION_API int RemoveStaleTemporaries(const char* path);
