/*
 * Keeps up to eight paths in fixed global slots that a signal handler can read, and installs that
 * handler for SIGINT, SIGTERM and SIGHUP while a guard lives. Set claims a free slot by
 * compare-exchange, copies the path into it, then marks it ready; Clear frees the slot, and the
 * handler unlinks only ready slots before exiting.
 */
#include "Interruption.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace {

// The registered paths. A slot's state goes from free to taken (its path
// being written) to ready, which the handler reads, and back to free.
enum SlotState { kFree = 0, kTaken = 1, kReady = 2 };
constexpr int kSlots = 8;
char slotPath[kSlots][PATH_MAX + 64];
std::atomic<int> slotState[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveAndExit(int signal) {
  for (int i = 0; i < kSlots; ++i)
    if (slotState[i].load() == kReady) ::unlink(slotPath[i]);
  ::_exit(128 + signal);
}

}  // namespace

void RemovalOnInterrupt::Set(const std::string& path) {
  Clear();
  // A path that does not fit with its NUL registers nothing.
  if (path.size() >= sizeof slotPath[0]) return;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    // The exchange claims the slot for this object alone, so two registrations never write into
    // the same buffer.
    if (!slotState[i].compare_exchange_strong(expected, kTaken)) continue;
    std::memcpy(slotPath[i], path.c_str(), path.size() + 1);
    // Marked ready only after the copy, so the handler never unlinks a half-written path.
    slotState[i].store(kReady);
    slot_ = i;
    return;
  }
}

void RemovalOnInterrupt::Clear() {
  if (slot_ < 0) return;
  slotState[slot_].store(kFree);
  slot_ = -1;
}

InterruptGuard::InterruptGuard() {
  for (int i = 0; i < kCount; ++i) {
    struct sigaction action {};
    action.sa_handler = RemoveAndExit;
    sigemptyset(&action.sa_mask);
    // A signal found ignored is left alone and not marked installed, so the destructor restores
    // only the actions this guard replaced.
    installed_[i] = ::sigaction(kSignals[i], nullptr, &previous_[i]) == 0 &&
                    previous_[i].sa_handler != SIG_IGN &&
                    ::sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

InterruptGuard::~InterruptGuard() {
  for (int i = 0; i < kCount; ++i)
    if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
}
