#include "SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DescriptorBuffer.h"
#include "Interruption.h"

namespace {

FileWriteResult Failed(int error) {
  FileWriteResult r;
  r.reason = std::strerror(error);
  return r;
}

// The folder of `path` ("." for a bare file name) and the name in it.
void SplitFolder(const std::string& path, std::string& folder, std::string& name) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

// A new temporary file beside the target, removed again unless it was
// renamed over the target, also by an interrupting signal while an
// InterruptGuard lives. Owns its descriptor until Close.
class TemporaryFile {
 public:
  // Creates the file; Fd() is -1 with errno set when none can be made.
  TemporaryFile(const std::string& folder, const std::string& name) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder + "/." + name + "." + std::to_string(::getpid()) + "-" +
              std::to_string(serial++) + ".tmp";
      // Registered before it exists, so that no signal finds it made but
      // unknown; a name with this process's id is no other process's file.
      removal_.Set(path_);
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0) return;
      const int error = errno;
      removal_.Clear();
      errno = error;
      if (error != EEXIST) return;
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_ && fd_ != kNeverCreated) ::unlink(path_.c_str());
  }

  int Fd() const { return fd_ == kNeverCreated ? -1 : fd_; }
  // Closes the descriptor; 0 or the errno of the failure.
  int Close() {
    const int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = kClosed;
    return result;
  }
  // Renames the closed file over `target`; 0 or the errno of the failure.
  int RenameOver(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    removal_.Clear();
    return 0;
  }

 private:
  static constexpr int kNeverCreated = -1;
  static constexpr int kClosed = -2;
  std::string path_;
  int fd_ = kNeverCreated;
  bool renamed_ = false;
  RemovalOnInterrupt removal_;  // cleared once the file is renamed or removed
};

// Gives the temporary file the permission bits and, where allowed, the
// owner of the file it replaces. Failing to keep the owner is no fault of
// the write: only a privileged process can give a file away.
void KeepAttributes(int fd, const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  (void)::fchmod(fd, st.st_mode & 07777);
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) errno = 0;
}

// Syncs the folder so that the rename reaches the disk. The target is
// already replaced by a whole file when this runs, so a folder that cannot
// be synced (some file systems refuse) leaves no broken file behind.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// Writes the content into the temporary file, syncs and closes it, and
// keeps its identity in `written`; 0 or the errno of the failure.
int WriteAndSync(TemporaryFile& file, const std::function<void(std::ostream&)>& produce,
                 FileIdentity& written) {
  int error = 0;
  {
    DescriptorBuffer buffer(file.Fd());
    std::ostream out(&buffer);
    produce(out);
    out.flush();
    if (buffer.Error() != 0) {
      error = buffer.Error();
    } else if (!out) {
      error = EIO;
    }
  }
  if (error == 0 && ::fsync(file.Fd()) != 0) error = errno;
  // A rename keeps the inode and the modification time.
  if (error == 0) written = FileIdentity::OfDescriptor(file.Fd());
  const int closed = file.Close();
  return error != 0 ? error : closed;
}

// The process id of a temporary file's name ".<name>.<pid>-<n>.tmp" for
// the target `name`, or 0 when `entry` is no such name.
pid_t TemporaryOwner(const std::string& entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  const std::string suffix = ".tmp";
  if (entry.size() <= prefix.size() + suffix.size() ||
      entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string middle =
      entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
  const std::string::size_type dash = middle.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == middle.size() ||
      middle.find_first_not_of("0123456789", 0) != dash ||
      middle.find_first_not_of("0123456789", dash + 1) != std::string::npos || dash > 9)
    return 0;
  return static_cast<pid_t>(std::stol(middle.substr(0, dash)));
}

// Whether no process with the id `pid` exists. A process of another user
// exists too (kill answers EPERM).
bool ProcessGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity id;
  id.exists = true;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = st.st_size;
  id.modified = st.st_mtim;
  return id;
}

}  // namespace

bool FileIdentity::operator==(const FileIdentity& o) const {
  if (exists != o.exists) return false;
  return !exists ||
         (device == o.device && inode == o.inode && size == o.size &&
          modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec);
}

FileIdentity FileIdentity::Of(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 ? IdentityOf(st) : FileIdentity();
}

FileIdentity FileIdentity::OfDescriptor(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? IdentityOf(st) : FileIdentity();
}

std::string WriteTarget(const char* path) {
  struct stat st;
  if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) != nullptr) return resolved;
  }
  return path;
}

int RemoveStaleTemporaries(const char* path) {
  std::string folder, name;
  SplitFolder(WriteTarget(path), folder, name);
  if (name.empty()) return 0;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, name);
    if (owner <= 0 || owner == ::getpid() || !ProcessGone(owner)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

FileWriteResult WriteFileSafely(const char* path,
                                const std::function<void(std::ostream&)>& produce) {
  if (path == nullptr || *path == '\0') return Failed(ENOENT);
  const std::string target = WriteTarget(path);
  std::string folder, name;
  SplitFolder(target, folder, name);
  if (name.empty()) return Failed(EISDIR);
  RemoveStaleTemporaries(target.c_str());

  FileWriteResult done;
  InterruptGuard interrupts;
  TemporaryFile file(folder, name);
  if (file.Fd() < 0) return Failed(errno);
  KeepAttributes(file.Fd(), target);
  int error = WriteAndSync(file, produce, done.written);
  if (error == 0) error = file.RenameOver(target);
  if (error != 0) return Failed(error);
  SyncFolder(folder);
  done.ok = true;
  return done;
}
