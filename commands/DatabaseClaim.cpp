/*
 * Ties a database file to a FileLock and to the FileIdentity last seen. Claim records the name and
 * the identity, then takes the lock; Retake repeats only the lock step, and Drop clears all of it.
 * The texts name the holder that TakeLock recorded.
 */
#include "DatabaseClaim.h"

#include <cstring>

#include "Log.h"

// Sets readOnly_ and holder_ from the lock's answer. Where no lock can be made, the file counts as
// writable and only the system's reason is logged.
bool DatabaseClaim::TakeLock() {
  switch (lock_.Acquire(static_cast<const char*>(file_))) {
    case FileLock::State::Held:
      readOnly_ = false;
      holder_ = 0;
      return true;
    case FileLock::State::HeldElsewhere:
      readOnly_ = true;
      holder_ = lock_.Holder();
      logStream() << "Norek file '" << file_ << "' is locked by process " << holder_ << '\n';
      return false;
    case FileLock::State::Unavailable:
      break;
  }
  readOnly_ = false;
  holder_ = 0;
  logStream() << "Norek file '" << file_ << "' cannot be locked: " << std::strerror(lock_.Error())
              << '\n';
  return true;
}

bool DatabaseClaim::Claim(const String& file) {
  file_ = file;
  known_ = FileIdentity::Of(file);
  return TakeLock();
}

void DatabaseClaim::Drop() {
  lock_.Release();
  file_ = "";
  known_ = FileIdentity();
  readOnly_ = false;
  holder_ = 0;
}

bool DatabaseClaim::Retake() { return Claimed() && TakeLock(); }

// Compares the lock files the two names map to, so two spellings of one path match when FileLock
// maps them to the same lock file.
bool DatabaseClaim::IsFor(const String& file) const {
  return Claimed() && FileLock::LockFileFor(static_cast<const char*>(file)) ==
                          FileLock::LockFileFor(static_cast<const char*>(file_));
}

bool DatabaseClaim::ChangedOnDisk() const {
  if (!Claimed()) return false;
  const FileIdentity now = FileIdentity::Of(file_);
  return now.exists && now != known_;
}

namespace {

// " NorekDB process (process id <pid>)", without the id when there is none.
String Process(pid_t holder) {
  // A holder of 0, as recorded when none is known, leaves the id out.
  if (holder <= 0) return " NorekDB process";
  return " NorekDB process (process id " + String(static_cast<int>(holder)) + ")";
}

}  // namespace

String DatabaseClaim::Holding() const { return "another" + Process(holder_); }

String DatabaseClaim::HeldElsewhere() const {
  return "Another" + Process(holder_) + " has the Norek file '" + file_ + "' open.";
}

String DatabaseClaim::ChangedText() const {
  return "The Norek file '" + file_ + "' has changed on disk since it was opened or last saved.";
}
