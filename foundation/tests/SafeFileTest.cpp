#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

#include "SafeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kOld = "the old content\nwhich must survive\n";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Content of `bytes` bytes, different from kOld.
std::function<void(std::ostream&)> Bytes(std::size_t bytes) {
  return [bytes](std::ostream& os) { os << std::string(bytes, 'n'); };
}

// Runs `body` in a child process and returns its exit status, or -1 when a
// signal ended it. The child never returns into the test program.
int InChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Exit statuses of the children below.
enum ChildStatus { kAsExpected = 0, kWrongOutcome = 1, kNoSetup = 77 };

// Every test works in a folder of its own, which holds "data.ndb" with the
// old content at the start.
class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "safefile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    target_ = folder_ / "data.ndb";
    Put(target_, kOld);
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  // Names of the files in the folder.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.insert(e.path().filename());
    return names;
  }

  // The target still holds the old content and no temporary file is left.
  void ExpectUntouched() const {
    EXPECT_EQ(Contents(target_), kOld);
    EXPECT_EQ(Files(), std::set<std::string>{"data.ndb"});
  }

  fs::path folder_;
  fs::path target_;
};

TEST_F(SafeFileTest, ReplacesTheFileWhole) {
  const FileWriteResult r = WriteFileSafely(target_.c_str(), Bytes(100000));
  ASSERT_TRUE(r) << r.reason;
  EXPECT_EQ(r.reason, "");
  EXPECT_EQ(Contents(target_), std::string(100000, 'n'));
  EXPECT_EQ(Files(), std::set<std::string>{"data.ndb"});
}

TEST_F(SafeFileTest, CreatesANewFileWithTheUsualPermissions) {
  const mode_t mask = ::umask(022);
  const fs::path fresh = folder_ / "fresh.txt";
  EXPECT_TRUE(WriteFileSafely(fresh.c_str(), [](std::ostream& os) { os << "x\n"; }));
  ::umask(mask);
  EXPECT_EQ(Contents(fresh), "x\n");
  EXPECT_EQ(fs::status(fresh).permissions(), static_cast<fs::perms>(0644));
}

TEST_F(SafeFileTest, KeepsThePermissionsOfTheFileItReplaces) {
  fs::permissions(target_, static_cast<fs::perms>(0640));
  ASSERT_TRUE(WriteFileSafely(target_.c_str(), Bytes(10)));
  EXPECT_EQ(fs::status(target_).permissions(), static_cast<fs::perms>(0640));
}

TEST_F(SafeFileTest, WritesThroughASymbolicLink) {
  const fs::path link = folder_ / "link.ndb";
  fs::create_symlink("data.ndb", link);
  ASSERT_TRUE(WriteFileSafely(link.c_str(), Bytes(3)));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(target_), "nnn");
}

TEST_F(SafeFileTest, ABareFileNameIsWrittenInTheWorkingFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const FileWriteResult r = WriteFileSafely("data.ndb", Bytes(2));
  fs::current_path(before);
  EXPECT_TRUE(r) << r.reason;
  EXPECT_EQ(Contents(target_), "nn");
}

struct Refusal {
  const char* what;
  std::string path;  // relative to the test's folder
  const char* reason;
};

// Targets that cannot be written: each fails with its reason and leaves the
// folder as it was.
TEST_F(SafeFileTest, RefusedTargetsLeaveEverythingAsItWas) {
  fs::create_directory(folder_ / "dir.ndb");
  const Refusal cases[] = {
      {"missing folder", "no-such-folder/data.ndb", "No such file or directory"},
      {"a folder as target", "dir.ndb", "Is a directory"},
      {"a path ending in a slash", "dir.ndb/", "Is a directory"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    const FileWriteResult r = WriteFileSafely((folder_.string() + "/" + c.path).c_str(), Bytes(5));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(Contents(target_), kOld);
    EXPECT_EQ(Files(), (std::set<std::string>{"data.ndb", "dir.ndb"}));
    EXPECT_TRUE(fs::is_empty(folder_ / "dir.ndb"));
  }
  EXPECT_FALSE(WriteFileSafely("", Bytes(5)));
  EXPECT_FALSE(WriteFileSafely(nullptr, Bytes(5)));
}

TEST_F(SafeFileTest, ContentThatFailsItsStreamIsNotWritten) {
  const FileWriteResult r = WriteFileSafely(target_.c_str(), [](std::ostream& os) {
    os << "half";
    os.setstate(std::ios::badbit);
  });
  EXPECT_FALSE(r);
  EXPECT_EQ(r.reason, "Input/output error");
  ExpectUntouched();
}

TEST_F(SafeFileTest, ContentThatThrowsLeavesNoTemporaryFile) {
  EXPECT_THROW(WriteFileSafely(target_.c_str(),
                               [](std::ostream& os) {
                                 os << std::string(200000, 'h');
                                 throw std::runtime_error("stop");
                               }),
               std::runtime_error);
  ExpectUntouched();
}

// A read-only folder. Root may write anywhere, so the write runs in a
// child that gives up root first.
TEST_F(SafeFileTest, ReadOnlyFolderKeepsTheOldFile) {
  fs::permissions(folder_, static_cast<fs::perms>(0555));
  const int status = InChild([this] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return kNoSetup;
    const FileWriteResult r = WriteFileSafely(target_.c_str(), Bytes(10));
    return !r && r.reason == "Permission denied" ? kAsExpected : kWrongOutcome;
  });
  if (status == kNoSetup) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(status, kAsExpected);
  ExpectUntouched();
}

// A write that fails half way: the file-size limit of the child makes the
// system refuse the bytes beyond 64 KiB.
TEST_F(SafeFileTest, FailedWriteKeepsTheOldFile) {
  const int status = InChild([this] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 16, 1 << 16};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return kNoSetup;
    const FileWriteResult r = WriteFileSafely(target_.c_str(), Bytes(1 << 20));
    return !r && r.reason == "File too large" ? kAsExpected : kWrongOutcome;
  });
  ASSERT_NE(status, kNoSetup);
  EXPECT_EQ(status, kAsExpected);
  ExpectUntouched();
}

// A full file system: a tmpfs of 64 KiB, mounted in a mount namespace of
// the child's own so that nothing outside sees it. Needs root.
TEST_F(SafeFileTest, FullFileSystemKeepsTheOldFile) {
  const int status = InChild([this] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0) {
      return kNoSetup;
    }
    Put(target_, kOld);
    const FileWriteResult r = WriteFileSafely(target_.c_str(), Bytes(1 << 20));
    const bool untouched =
        Contents(target_) == kOld && Files() == std::set<std::string>{"data.ndb"};
    return !r && r.reason == "No space left on device" && untouched ? kAsExpected : kWrongOutcome;
  });
  if (status == kNoSetup) GTEST_SKIP() << "cannot mount a tmpfs (needs root)";
  EXPECT_EQ(status, kAsExpected);
  ExpectUntouched();
}

// A process killed while it writes, after each of several amounts of
// content: the target keeps its old content every time. The temporary
// file stays behind (nothing can remove it), but never under the target's
// name.
TEST_F(SafeFileTest, ProcessKilledWhileWritingKeepsTheOldFile) {
  for (std::size_t killedAfter : {0u, 1u, 65535u, 65536u, 300000u, 2000000u}) {
    SCOPED_TRACE(killedAfter);
    const int status = InChild([this, killedAfter] {
      WriteFileSafely(target_.c_str(), [killedAfter](std::ostream& os) {
        os << std::string(killedAfter, 'k');
        os.flush();
        ::kill(::getpid(), SIGKILL);
      });
      return kWrongOutcome;
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(Contents(target_), kOld);
    for (const std::string& name : Files()) {
      if (name != "data.ndb") {
        EXPECT_EQ(name.rfind(".data.ndb.", 0), 0u) << name;
      }
    }
  }
}

// SIGINT, SIGTERM and SIGHUP while the content is written, or just before
// the rename, remove the temporary file and end the process with 128 + the
// signal; the target keeps its old content. A signal the process ignores
// stays ignored, and the write completes.
TEST_F(SafeFileTest, InterruptingSignalsRemoveTheTemporaryFile) {
  struct Case {
    int signal;
    std::size_t before;  // bytes written before the signal
  };
  for (const Case& c : {Case{SIGINT, 0}, Case{SIGTERM, 100000}, Case{SIGHUP, 3000000}}) {
    SCOPED_TRACE(c.signal);
    const int status = InChild([this, c] {
      WriteFileSafely(target_.c_str(), [c](std::ostream& os) {
        os << std::string(c.before, 'i');
        os.flush();
        ::raise(c.signal);
      });
      return kWrongOutcome;
    });
    EXPECT_EQ(status, 128 + c.signal);
    ExpectUntouched();
  }

  const int ignored = InChild([this] {
    std::signal(SIGTERM, SIG_IGN);
    const FileWriteResult r = WriteFileSafely(target_.c_str(), [](std::ostream& os) {
      os << "new";
      ::raise(SIGTERM);
    });
    return r.ok && Contents(target_) == "new" ? kAsExpected : kWrongOutcome;
  });
  EXPECT_EQ(ignored, kAsExpected);
}

// Outside a write the signals keep their own actions: a handler of the
// program is back once the write is done.
TEST_F(SafeFileTest, TheSignalsActionsComeBackAfterTheWrite) {
  static volatile std::sig_atomic_t caught = 0;
  const int status = InChild([this] {
    std::signal(SIGHUP, [](int) { caught = 1; });
    if (!WriteFileSafely(target_.c_str(), Bytes(10))) return kWrongOutcome;
    ::raise(SIGHUP);
    return caught == 1 ? kAsExpected : kWrongOutcome;
  });
  EXPECT_EQ(status, kAsExpected);
}

// Temporary files left by processes that no longer exist are removed at
// the next write beside the same target; those of living processes, of
// other targets and names that only look alike stay.
TEST_F(SafeFileTest, StaleTemporaryFilesAreRemovedAtTheNextWrite) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(::getppid());
  const std::set<std::string> kept = {
      ".data.ndb." + alive + "-0.tmp",  ".other.ndb." + dead + "-0.tmp",
      ".data.ndb." + dead + "-x.tmp",   ".data.ndb." + dead + ".tmp",
      "data.ndb." + dead + "-0.tmp",    ".data.ndb.-1-0.tmp",
      ".data.ndb." + dead + "-0.tmp.1",
  };
  const std::set<std::string> stale = {".data.ndb." + dead + "-0.tmp",
                                       ".data.ndb." + dead + "-17.tmp"};
  for (const std::string& name : kept) Put(folder_ / name, "x");
  for (const std::string& name : stale) Put(folder_ / name, "x");

  ASSERT_TRUE(WriteFileSafely(target_.c_str(), Bytes(10)));
  std::set<std::string> expected = kept;
  expected.insert("data.ndb");
  EXPECT_EQ(Files(), expected);
}

// The identity of the file written is that of the file now at the target,
// and it tells the versions of a file apart.
TEST_F(SafeFileTest, TheWrittenFilesIdentityIsTheTargets) {
  const FileIdentity old = FileIdentity::Of(target_.c_str());
  ASSERT_TRUE(old.exists);
  const FileWriteResult r = WriteFileSafely(target_.c_str(), Bytes(10));
  ASSERT_TRUE(r);
  EXPECT_EQ(r.written, FileIdentity::Of(target_.c_str()));
  EXPECT_NE(r.written, old);
  EXPECT_EQ(r.written.size, 10);
  EXPECT_FALSE(FileIdentity::Of((folder_ / "none").c_str()).exists);
  EXPECT_EQ(FileIdentity::Of((folder_ / "none").c_str()), FileIdentity());
}

}  // namespace
