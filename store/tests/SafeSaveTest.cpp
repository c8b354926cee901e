// Saving a large store while the saving process is killed at several
// moments: the database file is always either the old one, byte for byte,
// or the new one, and it opens to exactly the store it was written from.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "StoreFixture.h"

namespace fs = std::filesystem;

namespace {

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fills the store with `n` tuples of short words numbered from `first`, so
// that each of two stores gives a file of its own.
void FillStore(int n, std::uint32_t first) {
  env.Empty();
  env.ternary->SetCapacity(n);
  for (int i = 0; i < n; ++i) {
    const std::uint32_t k = first + static_cast<std::uint32_t>(i);
    env.ternary->Append(tuple{token("rel"), token(0x61000000u + k), token(0x62000000u + k)});
  }
}

class SafeSaveTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "safesave-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "large.ndb";
  }
  void TearDown() override {
    fs::remove_all(folder_);
    StoreTest::TearDown();
  }

  // Starts a child that saves the store to file_, waits until it is about
  // to save, lets it run for `delay` and kills it (unless it has ended).
  void SaveKilledAfter(std::chrono::microseconds delay) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      const char go = 'g';
      if (::write(ready[1], &go, 1) != 1) ::_exit(2);
      ::_exit(env.SaveFile(file_.c_str()) ? 0 : 1);
    }
    ::close(ready[1]);
    char go = 0;
    EXPECT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(SafeSaveTest, KilledSavesLeaveAWholeFile) {
  constexpr int kTuples = 100000;
  FillStore(kTuples, 0);
  ASSERT_TRUE(env.SaveFile(file_.c_str()));
  const std::string oldFile = Contents(file_);
  FillStore(kTuples, 1);
  std::ostringstream newText;
  env.Save(newText);
  const std::string newFile = newText.str();
  ASSERT_NE(oldFile, newFile);

  int oldKept = 0;
  for (int micros : {0, 200, 1000, 3000, 10000, 30000, 100000}) {
    SCOPED_TRACE(micros);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << oldFile;
    SaveKilledAfter(std::chrono::microseconds(micros));
    const std::string now = Contents(file_);
    ASSERT_TRUE(now == oldFile || now == newFile) << "a file of " << now.size() << " bytes";
    if (now == oldFile) ++oldKept;
    // Every time, the file opens completely to one of the two stores.
    std::ifstream in(file_, std::ios::binary);
    ASSERT_TRUE(env.Open(in));
    ASSERT_EQ(env.ternary->count, kTuples);
    const std::uint32_t first = now == oldFile ? 0 : 1;
    EXPECT_EQ(env.ternary->items[0].left.value, 0x61000000u + first);
    EXPECT_EQ(env.ternary->items[kTuples - 1].right.value, 0x62000000u + first + kTuples - 1);
    FillStore(kTuples, 1);
  }
  // The test is only worth something when kills landed inside saves.
  EXPECT_GE(oldKept, 3);
}

}  // namespace
