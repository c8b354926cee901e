#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "SafeFile.h"

namespace {

// The process id written in the lock file `fd`, or 0 when it holds none.
pid_t ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end != text ? static_cast<pid_t>(pid) : 0;
}

// Whether the open file `fd` is still the file named `path`: a releasing
// holder may have removed the name after it was opened here.
bool StillNamed(int fd, const std::string& path) {
  struct stat open, named;
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Writes this process's id as the lock file's whole content.
void WriteOwnId(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, text.data(), text.size(), 0);
}

}  // namespace

std::string FileLock::LockFileFor(const std::string& path) {
  const std::string target = WriteTarget(path.c_str());
  const std::string::size_type slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // One name for the folder however it is reached, so that one document
  // knows its own file by any path.
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved) != nullptr) {
    folder = resolved;
    if (folder != "/") folder += '/';
  }
  return folder + "." + name + ".lock";
}

FileLock::State FileLock::Acquire(const std::string& path) {
  const std::string lockPath = LockFileFor(path);
  if (Held() && lockPath == lockPath_) return State::Held;
  Release();
  lockPath_ = lockPath;
  holder_ = 0;
  error_ = 0;
  // A few rounds at most: each repeat means another process released or
  // took the lock in between.
  for (int round = 0; round < 50; ++round) {
    const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      error_ = errno;
      return State::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK) {
        // The holder writes its id just after locking: give it a moment.
        for (int wait = 0; wait < 20 && (holder_ = ReadHolder(fd)) == 0; ++wait) ::usleep(5000);
        ::close(fd);
        return State::HeldElsewhere;
      }
      ::close(fd);
      error_ = error;
      return State::Unavailable;
    }
    if (StillNamed(fd, lockPath_)) {
      WriteOwnId(fd);
      fd_ = fd;
      removal_.Set(lockPath_);
      return State::Held;
    }
    ::close(fd);
  }
  error_ = EAGAIN;
  return State::Unavailable;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  // Removed while still locked: a process that opened the old file finds
  // the name gone once it has the lock, and starts again.
  ::unlink(lockPath_.c_str());
  removal_.Clear();
  ::close(fd_);
  fd_ = -1;
}
