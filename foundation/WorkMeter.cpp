/*
 * Tick lowers the shared countdown, and once it drops below zero Ask adds the units spent in the
 * stride to counted, restarts the countdown and asks the watcher. Only the thread that called
 * Install is asked, and a no throws WorkCancelled. Install resets every counter.
 */
#include "WorkMeter.h"

#include <thread>

namespace workMeter {

namespace {

WorkWatcher* watcher = nullptr;
std::thread::id owner;
std::int64_t counted = 0;  // units before the current stride
std::atomic<bool> stopAsked{false};

}  // namespace

namespace detail {

std::int64_t countdown = kStride;

void Ask() {
  // An overshoot counts too: Tick(10) with countdown at 3 leaves -7, so 4096 + 7 = 4103 units are
  // added.
  counted += kStride - countdown;
  countdown = kStride;
  if (watcher == nullptr || std::this_thread::get_id() != owner) return;
  if (watcher->GoOn(counted)) return;
  stopAsked = true;
  throw WorkCancelled{};
}

}  // namespace detail

void Check() {
  detail::countdown = 0;
  detail::Ask();
}

WorkWatcher* Install(WorkWatcher* w) {
  WorkWatcher* before = watcher;
  watcher = w;
  owner = std::this_thread::get_id();
  counted = 0;
  detail::countdown = kStride;
  stopAsked = false;
  return before;
}

std::int64_t Done() { return counted + (kStride - detail::countdown); }

bool StopAsked() { return stopAsked; }

}  // namespace workMeter
