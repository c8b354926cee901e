// SafeFile: the one way the program writes a file (database, export,
// settings). A file is either replaced whole or left exactly as it was.
//
// The content goes to a new temporary file in the target's folder, which is
// flushed, synced to the disk and then renamed over the target; the folder
// is synced afterwards so that the rename survives a crash too. On any
// failure the temporary file is removed, the target keeps its old content
// byte for byte and the failure comes back with its reason. A process
// killed while writing leaves the target untouched (its temporary file,
// named ".<name>.<pid>-<n>.tmp", may stay behind).
//
// A target that is a symbolic link is written through the link: the file it
// points at is replaced, the link stays. An existing target keeps its
// permission bits; a new one gets 0666 less the process's umask.
#pragma once

#include <functional>
#include <ostream>

#include "String.h"

// How writing a file ended.
struct FileWriteResult {
  bool ok = false;
  String reason;  // why it failed, e.g. "No space left on device"; empty when ok

  explicit operator bool() const { return ok; }
};

// Writes the file at `path` with the content `produce` writes to the stream
// it is given. A stream that `produce` leaves failed counts as a failed
// write. Nothing is logged; the caller reports the outcome.
FileWriteResult WriteFileSafely(const char* path,
                                const std::function<void(std::ostream&)>& produce);
