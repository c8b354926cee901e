// Parallel: the one way the relation engine shares work with a second
// thread.
//
// Work is split into two parts whose results do not depend on which thread
// made them or when, so every result is the same whatever the mode. Work is
// shared by default on a machine with two or more cores; not in the
// sanitizer build nor when the environment variable NOREK_THREADS is "1".
// Tests switch the mode as they need.
#pragma once

#include <cstddef>
#include <functional>

namespace parallel {

enum class Mode {
  kSingle,  // every part on the calling thread
  kShared,  // large work on two threads
  kAlways,  // all work that has two parts on two threads, however small
};

// The mode of the whole program.
Mode CurrentMode();
// Sets it; not while parts run.
void SetMode(Mode mode);
// Whether work may be shared with a second thread (any mode but kSingle).
bool Enabled();

// Runs `part(0)` and `part(1)` and returns when both have ended: on two
// threads in mode kAlways, and in mode kShared when `worthIt`; else one
// after the other. An exception thrown by a part is rethrown after both
// ended (the first part's when both threw).
void RunTwo(const std::function<void(int)>& part, bool worthIt = true);

// Splits [0, n) into [0, middle) and [middle, n) at middle = n / 2 and runs
// `range(begin, end, part)` on them through RunTwo, on two threads only when
// n is at least `least`.
void ForHalves(std::size_t n, std::size_t least,
               const std::function<void(std::size_t, std::size_t, int)>& range);

}  // namespace parallel
