// The in-place key sort against std::sort: blocks below, at and far above
// the counting passes' size, keys filling few or all of their bits, and
// layouts that crowd one top digit (so a bucket is split in place again)
// or leave every key alike, on one thread and on two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "KeySort.h"
#include "Parallel.h"

namespace {

enum class Layout { kRandom, kAscending, kDescending, kOneTopDigit, kFewValues, kAllEqual };

struct Case {
  std::size_t n;
  int bits;
  Layout layout;
};

std::vector<std::uint64_t> MakeKeys(const Case& c, std::mt19937_64& rng) {
  const std::uint64_t mask = c.bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << c.bits) - 1;
  std::vector<std::uint64_t> keys(c.n);
  for (std::size_t i = 0; i < c.n; ++i) {
    std::uint64_t key = rng() & mask;
    switch (c.layout) {
      case Layout::kRandom:
        break;
      case Layout::kAscending:
        key = i & mask;
        break;
      case Layout::kDescending:
        key = (c.n - i) & mask;
        break;
      case Layout::kOneTopDigit:
        // All but a few keys share their top twelve bits.
        if (i % 100 != 0) key &= mask >> 12;
        break;
      case Layout::kFewValues:
        key = (rng() % 5) * (mask / 7);
        break;
      case Layout::kAllEqual:
        key = mask / 3;
        break;
    }
    keys[i] = key;
  }
  return keys;
}

TEST(KeySortTest, SortsAsStdSort) {
  const std::size_t local = keysort::kLocalKeys;
  const Case cases[] = {
      {0, 40, Layout::kRandom},           {1, 40, Layout::kRandom},
      {47, 20, Layout::kRandom},          {1000, 1, Layout::kRandom},
      {1000, 0, Layout::kAllEqual},       {5000, 64, Layout::kRandom},
      {local, 40, Layout::kRandom},       {local + 1, 40, Layout::kRandom},
      {local + 1, 3, Layout::kRandom},    {300000, 40, Layout::kRandom},
      {300000, 64, Layout::kRandom},      {300000, 17, Layout::kRandom},
      {300000, 40, Layout::kAscending},   {300000, 40, Layout::kDescending},
      {300000, 40, Layout::kOneTopDigit}, {300000, 36, Layout::kFewValues},
      {300000, 36, Layout::kAllEqual},    {1000000, 44, Layout::kOneTopDigit},
  };
  std::mt19937_64 rng(20261217);
  const parallel::Mode saved = parallel::CurrentMode();
  for (const Case& c : cases) {
    for (const parallel::Mode mode : {parallel::Mode::kSingle, parallel::Mode::kAlways}) {
      SCOPED_TRACE(testing::Message()
                   << "n " << c.n << ", bits " << c.bits << ", layout "
                   << static_cast<int>(c.layout) << ", mode " << static_cast<int>(mode));
      std::vector<std::uint64_t> expected = MakeKeys(c, rng);
      // No copy of no keys: an empty vector's data may be null, which
      // memcpy must not be given even for zero bytes.
      std::vector<tpair> places(c.n);
      if (c.n > 0) {
        std::memcpy(static_cast<void*>(places.data()), expected.data(), c.n * sizeof(tpair));
      }
      parallel::SetMode(mode);
      keysort::SortKeys(places.data(), c.n, c.bits);
      parallel::SetMode(saved);
      std::sort(expected.begin(), expected.end());
      std::vector<std::uint64_t> sorted(c.n);
      if (c.n > 0) std::memcpy(sorted.data(), places.data(), c.n * sizeof(tpair));
      EXPECT_TRUE(sorted == expected);
    }
  }
}

}  // namespace
