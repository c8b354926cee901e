#include "SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DescriptorBuffer.h"

namespace {

FileWriteResult Failed(int error) {
  FileWriteResult r;
  r.reason = std::strerror(error);
  return r;
}

// The path a write to `path` must replace: the file a symbolic link leads
// to (resolved completely), else `path` itself.
std::string Target(const char* path) {
  struct stat st;
  if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) != nullptr) return resolved;
  }
  return path;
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
// renamed over the target. Owns its descriptor until Close.
class TemporaryFile {
 public:
  // Creates the file; Fd() is -1 with errno set when none can be made.
  TemporaryFile(const std::string& folder, const std::string& name) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = folder + "/." + name + "." + std::to_string(::getpid()) + "-" +
              std::to_string(serial++) + ".tmp";
      fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ >= 0 || errno != EEXIST) return;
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
    return 0;
  }

 private:
  static constexpr int kNeverCreated = -1;
  static constexpr int kClosed = -2;
  std::string path_;
  int fd_ = kNeverCreated;
  bool renamed_ = false;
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

// Writes the content into the temporary file, syncs and closes it; 0 or
// the errno of the failure.
int WriteAndSync(TemporaryFile& file, const std::function<void(std::ostream&)>& produce) {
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
  const int closed = file.Close();
  return error != 0 ? error : closed;
}

}  // namespace

FileWriteResult WriteFileSafely(const char* path,
                                const std::function<void(std::ostream&)>& produce) {
  if (path == nullptr || *path == '\0') return Failed(ENOENT);
  const std::string target = Target(path);
  std::string folder, name;
  SplitFolder(target, folder, name);
  if (name.empty()) return Failed(EISDIR);

  TemporaryFile file(folder, name);
  if (file.Fd() < 0) return Failed(errno);
  KeepAttributes(file.Fd(), target);
  int error = WriteAndSync(file, produce);
  if (error == 0) error = file.RenameOver(target);
  if (error != 0) return Failed(error);
  SyncFolder(folder);
  FileWriteResult done;
  done.ok = true;
  return done;
}
