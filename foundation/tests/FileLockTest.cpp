#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileLock.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "filelock-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = fs::canonical(pattern);
    database_ = (folder_ / "data.ndb").string();
    lockFile_ = folder_ / ".data.ndb.lock";
  }
  void TearDown() override {
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  fs::path folder_;
  std::string database_;
  fs::path lockFile_;
};

// The lock file beside the file names its holder; a second lock of the same
// file, by any path to it, is told who holds it; giving the lock up removes
// the lock file and lets the other take it.
TEST_F(FileLockTest, OneHolderAtATimeWhoseIdTheOthersAreTold) {
  FileLock first;
  ASSERT_EQ(first.Acquire(database_), FileLock::State::Held);
  EXPECT_TRUE(first.Held());
  EXPECT_EQ(first.LockPath(), lockFile_.string());
  EXPECT_EQ(Contents(lockFile_), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(first.Acquire(database_), FileLock::State::Held);  // kept, not taken twice

  FileLock second;
  const std::string otherPath = (folder_ / "." / "data.ndb").string();
  EXPECT_EQ(second.Acquire(otherPath), FileLock::State::HeldElsewhere);
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(second.Holder(), ::getpid());

  first.Release();
  EXPECT_FALSE(first.Held());
  EXPECT_FALSE(fs::exists(lockFile_));
  EXPECT_EQ(second.Acquire(otherPath), FileLock::State::Held);
  EXPECT_EQ(first.Acquire(database_), FileLock::State::HeldElsewhere);
}

// The lock of a process that ended, however it ended, is free; its lock
// file is taken over and names the new holder.
TEST_F(FileLockTest, ALockLeftByAKilledProcessIsTakenOver) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    FileLock lock;
    const char held = lock.Acquire(database_) == FileLock::State::Held ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  FileLock lock;
  EXPECT_EQ(lock.Acquire(database_), FileLock::State::HeldElsewhere);
  EXPECT_EQ(lock.Holder(), child);

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(lockFile_));  // nothing could remove it
  EXPECT_EQ(lock.Acquire(database_), FileLock::State::Held);
  EXPECT_EQ(Contents(lockFile_), std::to_string(::getpid()) + "\n");
  ::close(ready[0]);
  ::close(ready[1]);
}

// A lock through a symbolic link is the lock of the file it leads to, and a
// file in a folder where no lock file can be made cannot be locked.
TEST_F(FileLockTest, LinksLeadToTheirTargetsLockAndReadOnlyFoldersHaveNone) {
  fs::create_directory(folder_ / "real");
  std::ofstream(folder_ / "real" / "data.ndb") << "data";
  fs::create_symlink(folder_ / "real" / "data.ndb", folder_ / "link.ndb");
  FileLock byLink;
  ASSERT_EQ(byLink.Acquire((folder_ / "link.ndb").string()), FileLock::State::Held);
  EXPECT_EQ(byLink.LockPath(), (folder_ / "real" / ".data.ndb.lock").string());
  FileLock direct;
  EXPECT_EQ(direct.Acquire((folder_ / "real" / "data.ndb").string()),
            FileLock::State::HeldElsewhere);

  if (::geteuid() == 0) GTEST_SKIP() << "a privileged process writes into any folder";
  fs::create_directory(folder_ / "closed");
  fs::permissions(folder_ / "closed", fs::perms::owner_read | fs::perms::owner_exec);
  FileLock closed;
  EXPECT_EQ(closed.Acquire((folder_ / "closed" / "data.ndb").string()),
            FileLock::State::Unavailable);
  EXPECT_EQ(closed.Error(), EACCES);
  EXPECT_FALSE(closed.Held());
}

}  // namespace
