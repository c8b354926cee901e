// Sharing work with a second thread: both parts run in every mode, the
// halves cover the range exactly, and a part's exception reaches the
// caller only after both parts ended.
#include "Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

class ParallelTest : public ::testing::TestWithParam<parallel::Mode> {
 protected:
  void SetUp() override {
    saved_ = parallel::CurrentMode();
    parallel::SetMode(GetParam());
  }
  void TearDown() override { parallel::SetMode(saved_); }

 private:
  parallel::Mode saved_ = parallel::Mode::kSingle;
};

TEST_P(ParallelTest, HalvesCoverTheRangeOnce) {
  for (const std::size_t n : {0u, 1u, 7u, 100000u}) {
    std::vector<int> seen(n, 0);
    std::atomic<int> parts{0};
    parallel::ForHalves(n, 1000, [&](std::size_t begin, std::size_t end, int part) {
      EXPECT_EQ(begin, part == 0 ? 0 : n / 2);
      EXPECT_EQ(end, part == 0 ? n / 2 : n);
      for (std::size_t i = begin; i < end; ++i) ++seen[i];
      ++parts;
    });
    EXPECT_EQ(parts, 2);
    EXPECT_EQ(seen, std::vector<int>(n, 1)) << "n = " << n;
  }
}

TEST_P(ParallelTest, AnExceptionComesAfterBothPartsEnded) {
  for (const int throwing : {0, 1}) {
    std::atomic<int> ended{0};
    EXPECT_THROW(parallel::RunTwo([&](int part) {
                   ++ended;
                   if (part == throwing) throw std::runtime_error("part failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(ended, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ParallelTest,
                         ::testing::Values(parallel::Mode::kSingle, parallel::Mode::kShared,
                                           parallel::Mode::kAlways));

}  // namespace
