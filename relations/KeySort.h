// KeySort: sorting 64-bit keys ascending within their own block, as the
// pair sort makes them in the eight bytes of each pair's place.
//
// A radix sort by the keys' highest digit first: a block larger than the
// cache is split in place into buckets by its top digit (each key moved to
// its bucket by a cycle of swaps), and every bucket that fits the cache is
// then sorted by counting passes through a scratch block of its own size.
// So a sort needs no second block as large as its keys, only a scratch of
// kLocalKeys keys per thread. Equal keys are equal values, so the order
// among them cannot show. With work sharing on (Parallel.h), the buckets
// are sorted by two threads, each taking a run of buckets holding about
// half of the keys.
#pragma once

#include <cstddef>

#include "Token.h"

namespace keysort {

// Keys sorted by counting passes alone, through a scratch block as large.
constexpr std::size_t kLocalKeys = std::size_t{1} << 16;

// Sorts the `n` keys held in the places from `keys` ascending; only their
// lowest `bits` bits (at most 64) may be set. Each place's eight bytes are
// read and written as one std::uint64_t (by memcpy, as the bytes of any
// trivially copyable object may be).
void SortKeys(tpair* keys, std::size_t n, int bits);

}  // namespace keysort
