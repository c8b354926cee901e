/*
 * Runs work in two parts, on a helper thread or on this one, by a process-wide mode. The mode is
 * fixed at first use from the build flag, NOREK_THREADS set to "1" and the hardware thread count,
 * and SetMode may change it later; ForHalves splits an index range for RunTwo.
 */
#include "Parallel.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

namespace parallel {
namespace {

Mode StartingMode() {
#ifdef NOREK_SINGLE_THREAD
  return Mode::kSingle;
#else
  const char* threads = std::getenv("NOREK_THREADS");
  if (threads != nullptr && std::strcmp(threads, "1") == 0) return Mode::kSingle;
  return std::thread::hardware_concurrency() >= 2 ? Mode::kShared : Mode::kSingle;
#endif
}

Mode& Current() {
  static Mode mode = StartingMode();
  return mode;
}

}  // namespace

Mode CurrentMode() { return Current(); }

void SetMode(Mode mode) { Current() = mode; }

bool Enabled() { return Current() != Mode::kSingle; }

namespace {

// Runs part(0) and part(1) on this thread; an exception of part(0) waits
// until part(1) ended.
void RunBothHere(const std::function<void(int)>& part) {
  std::exception_ptr first;
  try {
    part(0);
  } catch (...) {
    first = std::current_exception();
  }
  // Part 1 runs even after part 0 threw; its own exception is then dropped.
  if (!first) {
    part(1);
    return;
  }
  try {
    part(1);
  } catch (...) {
  }
  std::rethrow_exception(first);
}

}  // namespace

void RunTwo(const std::function<void(int)>& part, bool worthIt) {
  const Mode mode = Current();
  // Any mode other than these two starts a thread whatever worthIt says.
  if (mode == Mode::kSingle || (mode == Mode::kShared && !worthIt)) {
    RunBothHere(part);
    return;
  }
  std::exception_ptr second;
  std::thread helper;
  try {
    helper = std::thread([&part, &second] {
      try {
        part(1);
      } catch (...) {
        second = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: both parts on this one.
    RunBothHere(part);
    return;
  }
  std::exception_ptr first;
  try {
    part(0);
  } catch (...) {
    first = std::current_exception();
  }
  // Joining comes before rethrowing: the helper refers to `part` and `second`, and destroying a
  // joinable thread would terminate the program.
  helper.join();
  if (first) std::rethrow_exception(first);
  if (second) std::rethrow_exception(second);
}

void ForHalves(std::size_t n, std::size_t least,
               const std::function<void(std::size_t, std::size_t, int)>& range) {
  // For n = 5, part 0 gets [0, 2) and part 1 gets [2, 5).
  const std::size_t middle = n / 2;
  RunTwo(
      [&](int part) {
        if (part == 0) {
          range(0, middle, 0);
        } else {
          range(middle, n, 1);
        }
      },
      n >= least);
}

}  // namespace parallel
