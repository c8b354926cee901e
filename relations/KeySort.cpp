#include "KeySort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Parallel.h"

namespace keysort {
namespace {

static_assert(sizeof(tpair) == sizeof(std::uint64_t), "a key fills a pair's place");

// Blocks from which the buckets are sorted by two threads.
constexpr std::size_t kShareFrom = std::size_t{1} << 16;
// Blocks sorted by insertion.
constexpr std::size_t kTiny = 48;
// Widest digit of a counting pass, and the most passes 64 bits take.
constexpr int kLocalWidth = 11;
constexpr int kMostPasses = (64 + kLocalWidth - 1) / kLocalWidth;
// Widest top digit of an in-place split: its bucket heads and the cache
// lines they write stay in the cache.
constexpr int kSplitWidth = 9;

std::uint64_t Get(const tpair* keys, std::size_t i) {
  std::uint64_t key;
  std::memcpy(&key, keys + i, sizeof key);
  return key;
}
void Set(tpair* keys, std::size_t i, std::uint64_t key) {
  std::memcpy(static_cast<void*>(keys + i), &key, sizeof key);
}

void InsertionSort(tpair* keys, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) {
    const std::uint64_t key = Get(keys, i);
    std::size_t j = i;
    for (; j > 0 && Get(keys, j - 1) > key; --j) Set(keys, j, Get(keys, j - 1));
    Set(keys, j, key);
  }
}

// Sorts n <= kLocalKeys keys of `bits` bits by counting passes (lowest
// digit first) between `keys` and `scratch`, which holds n keys at least.
// The digits of every pass are counted in one read; a pass whose digit is
// the same for all keys is skipped.
void SortLocal(tpair* keys, std::size_t n, int bits, tpair* scratch) {
  if (n <= kTiny || bits == 0) {
    InsertionSort(keys, n);
    return;
  }
  const int passes = (bits + kLocalWidth - 1) / kLocalWidth;
  const int width = (bits + passes - 1) / passes;
  const std::size_t digits = std::size_t{1} << width;
  const std::uint64_t mask = digits - 1;
  std::uint32_t counts[kMostPasses][std::size_t{1} << kLocalWidth];
  for (int p = 0; p < passes; ++p) std::fill(counts[p], counts[p] + digits, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t key = Get(keys, i);
    for (int p = 0; p < passes; ++p) ++counts[p][(key >> (p * width)) & mask];
  }
  tpair* from = keys;
  tpair* to = scratch;
  for (int p = 0; p < passes; ++p) {
    const int shift = p * width;
    std::uint32_t* count = counts[p];
    if (count[(Get(from, 0) >> shift) & mask] == n) continue;
    std::uint32_t place = 0;
    for (std::size_t d = 0; d < digits; ++d) {
      const std::uint32_t here = count[d];
      count[d] = place;
      place += here;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t key = Get(from, i);
      Set(to, count[(key >> shift) & mask]++, key);
    }
    std::swap(from, to);
  }
  if (from != keys) std::memcpy(static_cast<void*>(keys), from, n * sizeof(tpair));
}

// The width of the top digit that splits n keys of `bits` bits into
// buckets of about a quarter of kLocalKeys.
int SplitWidth(std::size_t n, int bits) {
  int width = 1;
  while (width < kSplitWidth && (n >> width) > kLocalKeys / 4) ++width;
  return std::min(width, bits);
}

// Moves the n keys into buckets by their digit (key >> shift) & (digits -
// 1), bucket 0 first, each key carried to its bucket's next free place by a
// cycle of swaps. `counts` holds the keys per digit; answers the buckets'
// bounds, digits + 1 of them.
std::vector<std::size_t> Split(tpair* keys, const std::vector<std::size_t>& counts, int shift) {
  const std::size_t digits = counts.size();
  const std::uint64_t mask = digits - 1;
  std::vector<std::size_t> bounds(digits + 1);
  for (std::size_t d = 0; d < digits; ++d) bounds[d + 1] = bounds[d] + counts[d];
  std::vector<std::size_t> next(bounds.begin(), bounds.end() - 1);
  for (std::size_t d = 0; d < digits; ++d) {
    const std::size_t end = bounds[d + 1];
    while (next[d] < end) {
      std::uint64_t key = Get(keys, next[d]);
      std::size_t digit = (key >> shift) & mask;
      while (digit != d) {
        const std::uint64_t displaced = Get(keys, next[digit]);
        Set(keys, next[digit]++, key);
        key = displaced;
        digit = (key >> shift) & mask;
      }
      Set(keys, next[d]++, key);
    }
  }
  return bounds;
}

std::vector<std::size_t> CountDigits(const tpair* keys, std::size_t n, int shift, int width) {
  const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
  std::vector<std::size_t> counts(std::size_t{1} << width);
  for (std::size_t i = 0; i < n; ++i) ++counts[(Get(keys, i) >> shift) & mask];
  return counts;
}

// Sorts n keys of `bits` bits on this thread; `scratch` holds kLocalKeys.
void SortOnThisThread(tpair* keys, std::size_t n, int bits, tpair* scratch) {
  if (n <= kLocalKeys) {
    SortLocal(keys, n, bits, scratch);
    return;
  }
  if (bits == 0) return;
  const int width = SplitWidth(n, bits);
  const int shift = bits - width;
  const std::vector<std::size_t> bounds = Split(keys, CountDigits(keys, n, shift, width), shift);
  for (std::size_t d = 0; d + 1 < bounds.size(); ++d) {
    SortOnThisThread(keys + bounds[d], bounds[d + 1] - bounds[d], shift, scratch);
  }
}

}  // namespace

void SortKeys(tpair* keys, std::size_t n, int bits) {
  if (n <= kLocalKeys) {
    std::vector<tpair> scratch(n);
    SortLocal(keys, n, bits, scratch.data());
    return;
  }
  if (bits == 0) return;
  const int width = SplitWidth(n, bits);
  const int shift = bits - width;
  // The top digits are counted by halves, on two threads when shared.
  std::vector<std::size_t> halves[2];
  parallel::ForHalves(n, kShareFrom, [&](std::size_t begin, std::size_t end, int half) {
    halves[half] = CountDigits(keys + begin, end - begin, shift, width);
  });
  for (std::size_t d = 0; d < halves[0].size(); ++d) halves[0][d] += halves[1][d];
  const std::vector<std::size_t> bounds = Split(keys, halves[0], shift);
  // The buckets before `middle` hold about half of the keys.
  const std::size_t digits = bounds.size() - 1;
  std::size_t middle = 0;
  while (middle < digits && bounds[middle] < n / 2) ++middle;
  parallel::RunTwo(
      [&](int part) {
        std::vector<tpair> scratch(kLocalKeys);
        const std::size_t first = part == 0 ? 0 : middle;
        const std::size_t last = part == 0 ? middle : digits;
        for (std::size_t d = first; d < last; ++d) {
          SortOnThisThread(keys + bounds[d], bounds[d + 1] - bounds[d], shift, scratch.data());
        }
      },
      n >= kShareFrom);
}

}  // namespace keysort
