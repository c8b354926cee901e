// DatabaseClaim: a front end's hold on the database file it may write.
//
// Two things guard a database file against lost changes. The lock (see
// FileLock) lets one NorekDB process at a time write it: a process that
// finds the lock taken works on the file read-only. The remembered identity
// (see FileIdentity) is the version of the file last read or written here:
// when the file on disk is no longer that version, someone changed it, and
// saving over it would lose that change.
//
// Invariant: ReadOnly() only while a file is claimed and its lock is held
// by another process. The claim ends with the object, which releases the
// lock.
#pragma once

#include <sys/types.h>

#include "FileLock.h"
#include "SafeFile.h"
#include "String.h"

class DatabaseClaim {
 public:
  // Claims the database file `file` (its full name, ".ndb" included): takes
  // its lock and remembers the file's present identity. Ends the claim of
  // any other file. True when the file may be written: the lock is held,
  // or no lock can be made there (a folder that is not writable, where a
  // save fails anyway). False when another process holds the lock: the
  // claim is then read-only.
  bool Claim(const String& file);
  // Ends the claim: no file, no lock.
  void Drop();
  // Tries once more to take the lock of the claimed file, after another
  // process had it; true when the file may now be written.
  bool Retake();

  // Remembers `identity` as the version of the claimed file last read or
  // written here.
  void Remember(const FileIdentity& identity) { known_ = identity; }
  // Whether the claimed file on disk is no longer the remembered version.
  // A file that is gone has lost nothing: writing it anew changes nothing
  // that someone else made.
  bool ChangedOnDisk() const;

  const String& File() const { return file_; }
  // Whether `file` is the claimed file, by whatever path it is named.
  bool IsFor(const String& file) const;
  bool Claimed() const { return file_.Length() > 0; }
  bool ReadOnly() const { return readOnly_; }
  // The process holding the lock while ReadOnly(), 0 when it did not say.
  pid_t Holder() const { return holder_; }

  // "another NorekDB process (process id <pid>)", or without the id when
  // the holder did not say: who holds the lock while ReadOnly().
  String Holding() const;
  // "Another NorekDB process (process id <pid>) has the Norek file
  // '<file>' open.": why a claim is read-only.
  String HeldElsewhere() const;
  // "The Norek file '<file>' has changed on disk since it was opened or
  // last saved.": why a save must ask first.
  String ChangedText() const;

 private:
  bool TakeLock();

  String file_;
  FileLock lock_;
  FileIdentity known_;
  bool readOnly_ = false;
  pid_t holder_ = 0;
};
