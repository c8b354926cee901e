// FileLock: the advisory lock by which a NorekDB process tells the others
// that it works on a file and may write it.
//
// The lock is a flock() on a lock file beside the file's write target (the
// file a symbolic link leads to), named ".<name>.lock" and holding the id of
// the process that has it. A lock on the file itself would not do: a save
// replaces the file by a rename, and with it the locked inode. The kernel
// drops the lock when the process ends, also by a crash; a lock file left
// behind that way is taken over by the next process. Whoever releases the
// lock removes the lock file while still holding it, and whoever takes it
// checks that the locked file is still the one of that name, so that no two
// processes ever hold locks on different files of the same name.
//
// Invariant: Held() exactly while the object owns a locked descriptor; the
// lock file is then registered for removal on an interruption (see
// InterruptGuard). The descriptor is closed on exec, so programs started
// from here never keep the lock.
#pragma once

#include <sys/types.h>

#include <string>

#include "FoundationExport.h"
#include "Interruption.h"

class NOREK_FOUNDATION_API FileLock {
 public:
  enum class State {
    Held,           // this object holds the lock
    HeldElsewhere,  // another process holds it; Holder() tells which
    Unavailable,    // no lock file can be made there (read-only folder, ...)
  };

  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Locks the file `path` (which need not exist), giving up any other lock
  // held before, also when this one cannot be had; the lock of the same
  // file is kept. Never waits.
  State Acquire(const std::string& path);
  // Gives the lock up and removes the lock file; nothing when none is held.
  void Release();

  bool Held() const { return fd_ >= 0; }
  // The path of the lock file of the last Acquire.
  const std::string& LockPath() const { return lockPath_; }
  // After HeldElsewhere: the id of the process holding the lock, 0 when its
  // lock file did not say (yet).
  pid_t Holder() const { return holder_; }
  // After Unavailable: why the lock file could not be made.
  int Error() const { return error_; }

  // The lock file for `path`: ".<name>.lock" beside its write target.
  static std::string LockFileFor(const std::string& path);

 private:
  int fd_ = -1;
  std::string lockPath_;
  RemovalOnInterrupt removal_;
  pid_t holder_ = 0;
  int error_ = 0;
};
